// The fan-out as the game starts it: the SDK sinks reach the SDKs' local files, and the common
// fields carry the stored install attribution.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "core/logic/value.h"
#include "remote_config/analytics/apps_flyer_info.h"
#include "remote_config/analytics/firebase_initializer.h"
#include "remote_config/analytics/local_sdk_file.h"
#include "remote_config/analytics/social_sdk.h"
#include "remote_config/server_logs/es_app_common_fields.h"
#include "remote_config/server_logs/server_log.h"
#include "remote_config/tests/analytics_support.h"
#include "testing/files.h"

namespace {

using Infrastructure::Analytics::LocalSdkFile;
using Infrastructure::FirebaseRelated::FirebaseInitializer;
using Infrastructure::ServerLogs::ServerLog;
using Infrastructure::ServerLogs::Platforms::EsAppCommonFields;
using QxLib::appsflyer::AppsFlyerInfo;

// Brings the fan-out up in game order on top of the base fixture: sinks connected, analytics SDK
// started, social SDK marked as up. Each test then reads back what the SDKs wrote under the
// fixture's temp directory.
class SdkFilesTest : public analyticstest::AnalyticsTest {
protected:
    void SetUp() override {
        AnalyticsTest::SetUp();
        ServerLog::ConnectSdks();
        FirebaseInitializer::InitFirebase();
        Infrastructure::Analytics::SocialSdkStandIn::Instance().SetInitialized(true);
    }
    void TearDown() override {
        // The start made in SetUp is undone before the base fixture takes its own state down, the
        // reverse of the set-up order.
        FirebaseInitializer::ResetForTests();
        AnalyticsTest::TearDown();
    }
    // A file that was never written reads as empty text. A search that expects a line then fails,
    // while a search that expects no event passes.
    std::string ReadSdkFile(const char* name) const {
        const auto path = temp.Path() / name;
        return std::filesystem::exists(path) ? corvane::testing::ReadFile(path) : std::string();
    }
};

struct SdkCase {
    const char* name;
    int mask;
    const char* file;
    // Text that must appear somewhere in the file; the rest of the file is not compared.
    const char* line;
};

void PrintTo(const SdkCase& c, std::ostream* os) {
    *os << c.name;
}

class SdkFile : public SdkFilesTest, public ::testing::WithParamInterface<SdkCase> {};

// Logs one event with one flag, then looks into all three files, so that a sink which ignores its
// flag fails the case as well as one that writes nothing.
TEST_P(SdkFile, AFlaggedEventIsAppendedToThatSdksFileOnly) {
    Logic::Dictionary param{{"sku", "coins"}, {"value", "2.5"}};
    // The value argument, 3.0, differs from the "value" entry, 2.5, so the written line tells
    // which of the two an SDK was given: only the social line holds 3.0, as valueToSum.
    ServerLog::Log(GetParam().mask, "iap_revenue", 3.0f, param);
    for (const char* file : {LocalSdkFile::Attribution, LocalSdkFile::AnalyticsSdk, LocalSdkFile::Social}) {
        const bool wanted = std::string(file) == GetParam().file;
        const std::string text = ReadSdkFile(file);
        if (wanted) {
            EXPECT_NE(text.find(GetParam().line), std::string::npos) << file << ":\n" << text;
        } else {
            // Looks for the bare event name, so the event fails here in whatever form it was
            // written.
            EXPECT_EQ(text.find("iap_revenue"), std::string::npos) << file << ":\n" << text;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sinks, SdkFile,
    ::testing::Values(SdkCase{"attribution_gets_texts", Infrastructure::ServerLogs::AF,
                              LocalSdkFile::Attribution,
                              R"(event iap_revenue {"sku":"coins","value":"2.5"})"},
                      SdkCase{"analytics_gets_value_as_a_number", Infrastructure::ServerLogs::Firebase,
                              LocalSdkFile::AnalyticsSdk, R"(event iap_revenue {"sku":"coins","value":2.5})"},
                      SdkCase{"social_gets_the_value_to_sum", Infrastructure::ServerLogs::Facebook,
                              LocalSdkFile::Social,
                              R"(event iap_revenue {"sku":"coins","value":"2.5","valueToSum":3.0})"}),
    [](const auto& info) { return std::string(info.param.name); });

// The fields are read at each call: with nothing stored the three ua_ fields hold
// "af_initializing", and after the setters the next call gives the new texts. The JSON comparison
// fixes the key order too.
TEST_F(SdkFilesTest, CommonFieldsCarryTheStoredAttribution) {
    Logic::Dictionary before;
    EsAppCommonFields::GetParamAfterAddAppCommonFields(before);
    EXPECT_EQ(Logic::Value::ToJson(Logic::Object(before)),
              R"({"ab_case_id_list":[],"ua_media":"af_initializing","ua_campaign":"af_initializing",)"
              R"("ua_adset":"af_initializing"})");

    AppsFlyerInfo::set_media_source("organic");
    AppsFlyerInfo::set_campaign("spring");
    AppsFlyerInfo::set_adset("a-1");
    // A fresh dictionary, so nothing in the second result can be left over from the first call.
    Logic::Dictionary after;
    EsAppCommonFields::GetParamAfterAddAppCommonFields(after);
    EXPECT_EQ(Logic::Value::ToJson(Logic::Object(after)),
              R"({"ab_case_id_list":[],"ua_media":"organic","ua_campaign":"spring","ua_adset":"a-1"})");
}

}  // namespace
