// The SDK sinks of the analytics fan-out: which masks reach them, and the forms their SDKs get.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "core/logic/object.h"
#include "core/pattern/singleton_registry.h"
#include "remote_config/analytics/social_sdk.h"
#include "remote_config/server_logs/es_app_common_fields.h"
#include "remote_config/server_logs/server_log.h"
#include "remote_config/server_logs/server_log_helper.h"

namespace {

using Infrastructure::ServerLogs::AppsFlyerLog;
using Infrastructure::ServerLogs::FacebookLog;
using Infrastructure::ServerLogs::FirebaseLog;
using Infrastructure::ServerLogs::ServerLog;
using Infrastructure::ServerLogs::ServerLogHelper;
using Logic::Dictionary;

// Replaces the three SDK calls with callbacks that each add one line of text to a shared list, so
// one comparison checks which SDKs were called, in what order and with what.
class SinksTest : public ::testing::Test {
protected:
    void SetUp() override {
        Reset();
        // The callbacks hold this fixture's address, so they are usable only while the fixture
        // lives; the next test's SetUp puts its own in their place.
        AppsFlyerLog::SetSendEvent([this](const std::string& name, const AppsFlyerLog::TextParams& values) {
            std::string line = "af " + name;
            for (const auto& [k, v] : values) line += " " + k + "=" + v;
            calls.push_back(line);
        });
        // Only the name is kept here; the typed parameters are checked by the FirebaseParameters
        // test.
        FirebaseLog::SetLogEvent([this](const std::string& name, const std::vector<FirebaseLog::Parameter>&) {
            calls.push_back("fb " + name);
        });
        FacebookLog::SetLogAppEvent([this](const std::string& name, float value, const Dictionary&) {
            // The cast keeps the expected text short: 7.0 becomes "7" rather than "7.000000".
            calls.push_back("social " + name + " " + std::to_string(static_cast<int>(value)));
        });
    }
    void TearDown() override { Reset(); }
    static void Reset() {
        ServerLog::ResetForTests();
        Infrastructure::ServerLogs::Platforms::EsAppCommonFields::ResetForTests();
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
    }
    std::vector<std::string> calls;
};

struct MaskCase {
    const char* name;
    int mask;
    // Whether the social SDK reports itself as started before the events are logged.
    bool socialUp;
    std::vector<std::string> calls;
};

void PrintTo(const MaskCase& c, std::ostream* os) {
    *os << c.name;
}

class SinkMask : public SinksTest, public ::testing::WithParamInterface<MaskCase> {};

// Logs one event without a value and one with it under the same mask. The social sink takes only
// the second, which is why its case expects a single line.
TEST_P(SinkMask, EachSdkGetsOnlyTheEventsOfItsFlag) {
    Infrastructure::Analytics::SocialSdkStandIn::Instance().SetInitialized(GetParam().socialUp);
    Dictionary param{{"sku", "coins"}, {"n", 3}};
    ServerLog::Log(GetParam().mask, "iap_revenue", param);
    Dictionary valued{{"sku", "coins"}};
    ServerLog::Log(GetParam().mask, "purchase", 7.0f, valued);
    // Compares the whole list, so an extra, missing or reordered call fails too.
    EXPECT_EQ(calls, GetParam().calls);
}

// Starts with a blank because it is appended to a line that already ends in a parameter. The empty
// case list becomes empty text after its equals sign.
const std::string kCommon =
    " ab_case_id_list= ua_media=af_initializing ua_campaign=af_initializing ua_adset=af_initializing";

// The masks are sums of flags: 6 is 2 for the log collector plus 4 for the attribution SDK. With 2
// alone no SDK is called, yet in 6 that flag adds the common fields to what the attribution SDK
// gets.
INSTANTIATE_TEST_SUITE_P(
    Masks, SinkMask,
    ::testing::Values(MaskCase{"none", 0, true, {}}, MaskCase{"es_only", 2, true, {}},
                      MaskCase{"af", 4, false, {"af iap_revenue sku=coins n=3", "af purchase sku=coins"}},
                      MaskCase{"es_and_af_carry_the_common_fields",
                               6,
                               false,
                               {"af iap_revenue sku=coins n=3" + kCommon, "af purchase sku=coins" + kCommon}},
                      // The analytics SDK never starts on this platform: its events are dropped.
                      MaskCase{"firebase_before_its_start", 8, true, {}},
                      MaskCase{"social_needs_the_value_form_and_the_sdk_up", 16, true, {"social purchase 7"}},
                      MaskCase{"social_sdk_down", 16, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The entry named "value" is turned into a double even when given as text, while numbers and flags
// under other names become text.
TEST(FirebaseParameters, ValueIsANumberAndTheRestText) {
    const auto params =
        FirebaseLog::ParametersOf(Dictionary{{"value", "12.5"}, {"level", 4}, {"flag", true}});
    // Stops the test on a wrong count, since the lines below index into the list.
    ASSERT_EQ(params.size(), 3u);
    EXPECT_EQ(std::get<double>(params[0].value), 12.5);
    EXPECT_EQ(std::get<std::string>(params[1].value), "4");
    EXPECT_EQ(params[2].name, "flag");
    EXPECT_TRUE(std::holds_alternative<std::string>(params[2].value));
    // The whole text must be a number: "1.5x" gives 0, not 1.5, and so does empty text.
    for (const char* text : {"abc", "", "1.5x"})
        EXPECT_EQ(std::get<double>(FirebaseLog::ParametersOf(Dictionary{{"value", text}})[0].value), 0)
            << text;
}

TEST(ServerLogHelperText, ListsParamsReadably) {
    EXPECT_EQ(ServerLogHelper::GetParamContent(nullptr), "NO Params!");
    const Dictionary empty;
    EXPECT_EQ(ServerLogHelper::GetParamContent(&empty), "NO Params!");
    // A list is joined with commas, a null leaves nothing after the equals sign, and the last line
    // ends with a line break like the others.
    const Dictionary param{{"cases", Logic::List{"a1", "b2"}}, {"level", 3}, {"none", nullptr}};
    EXPECT_EQ(ServerLogHelper::GetParamContent(&param), "cases = a1,b2\nlevel = 3\nnone = \n");
}

}  // namespace
