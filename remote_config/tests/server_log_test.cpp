// The analytics fan-out: which sinks see which events, and the common fields the log
// collector's events carry.
#include "remote_config/server_logs/server_log.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "core/logic/object.h"
#include "core/logic/value.h"
#include "core/pattern/singleton_registry.h"
#include "launch/framework/analytics_sink.h"
#include "remote_config/server_logs/es_app_common_fields.h"
#include "remote_config/server_logs/i_es_common_fields_provider.h"
#include "remote_config/server_logs/i_server_log.h"

namespace {

using Infrastructure::ServerLogs::IServerLog;
using Infrastructure::ServerLogs::ServerLog;
using Infrastructure::ServerLogs::Platforms::EsAppCommonFields;
using Infrastructure::ServerLogs::Platforms::IEsCommonFieldsProvider;
using Logic::Dictionary;
using Logic::Object;

// Keeps the dictionary's own order, so comparing the result checks the order of the keys as well
// as their presence.
std::vector<std::string> Keys(const Dictionary& d) {
    std::vector<std::string> keys;
    for (const auto& e : d) keys.push_back(e.key);
    return keys;
}

// One call as a sink saw it. The keys are copied during the call, so later changes to the
// dictionary do not show here.
struct Seen {
    int mask = 0;
    std::string name;
    std::vector<std::string> keys;
};

// The fan-out owns the sink, so the record goes to a list owned by the test. That list is gone by
// the time TearDown resets the fan-out, so the sink must not touch it in a destructor.
class RecordingSink final : public IServerLog {
public:
    explicit RecordingSink(std::vector<Seen>* seen) : seen_(seen) {}
    void DoLog(int platform, const std::string& eventName, Dictionary& param) override {
        seen_->push_back({platform, eventName, Keys(param)});
    }
    // Records a call with a value like one without; the value itself is dropped.
    void DoLog(int platform, const std::string& eventName, float, Dictionary& param) override {
        DoLog(platform, eventName, param);
    }

private:
    std::vector<Seen>* seen_;
};

// Returns whatever fields it was built with, so a test can register two providers of the same
// class that differ in content.
class FixedFields final : public IEsCommonFieldsProvider {
public:
    explicit FixedFields(Dictionary fields) : fields_(std::move(fields)) {}
    Dictionary EsCommonFields() override { return fields_; }

private:
    Dictionary fields_;
};

// Has a class of its own because providers are told apart by class, not by what they return.
class OtherFields final : public IEsCommonFieldsProvider {
public:
    Dictionary EsCommonFields() override { return Dictionary{{"level", 7}}; }
};

class ServerLogTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    // Sinks, providers and singletons outlive a single test, so they are cleared both before and
    // after each one.
    static void Reset() {
        ServerLog::ResetForTests();
        EsAppCommonFields::ResetForTests();
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
    }
};

const std::vector<std::string> kAppFields = {"ab_case_id_list", "ua_media", "ua_campaign", "ua_adset"};

struct MaskCase {
    const char* name;
    int mask;
    bool commonFields;
};

void PrintTo(const MaskCase& c, std::ostream* os) {
    *os << c.name;
}

class ServerLogMask : public ServerLogTest, public ::testing::WithParamInterface<MaskCase> {};

// The sink gets the event whatever the mask, even 0, so choosing by flag is left to each sink. The
// mask decides only whether the common fields are added.
TEST_P(ServerLogMask, EverySinkSeesTheEventAndOnlyEsAddsTheCommonFields) {
    std::vector<Seen> seen;
    ServerLog::AddLogger(std::make_unique<RecordingSink>(&seen));
    // The caller brings its own ua_media to show what happens on a clash: the common field takes
    // over the value, but the key stays in first place and the missing keys follow after "value".
    Dictionary param{{"ua_media", "mine"}, {"value", 3}};
    ServerLog::Log(GetParam().mask, "level_end", param);

    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].mask, GetParam().mask);
    EXPECT_EQ(seen[0].name, "level_end");
    std::vector<std::string> expected = {"ua_media", "value"};
    if (GetParam().commonFields)
        expected = {"ua_media", "value", "ab_case_id_list", "ua_campaign", "ua_adset"};
    EXPECT_EQ(seen[0].keys, expected);
    EXPECT_EQ(Keys(param), expected);  // the caller's own dictionary holds them too
    EXPECT_EQ(*param.Get("ua_media").As<std::string>(), GetParam().commonFields ? "af_initializing" : "mine");
}

// The common fields are expected exactly where the mask contains 2: in 2, in 6 (2+4) and in 30
// (2+4+8+16).
INSTANTIATE_TEST_SUITE_P(Masks, ServerLogMask,
                         ::testing::Values(MaskCase{"es", 2, true}, MaskCase{"af", 4, false},
                                           MaskCase{"es_af", 6, true}, MaskCase{"firebase", 8, false},
                                           MaskCase{"facebook", 16, false}, MaskCase{"none", 0, false},
                                           MaskCase{"all", 30, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// An event logged before the first sink is added is dropped, not kept for later, so just the
// second one is seen. It passes through the same step that adds the common fields.
TEST_F(ServerLogTest, LaunchLayerEventsReachTheSinksOnceTheFanOutIsInUse) {
    std::vector<Seen> seen;
    Corvane::AnalyticsSink::Log(2, "launch_total_time", {});  // nothing listens yet
    ServerLog::AddLogger(std::make_unique<RecordingSink>(&seen));
    Corvane::AnalyticsSink::Log(2, "launch_module_time", Dictionary{{"module", "Brindex"}});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].name, "launch_module_time");
    EXPECT_EQ(seen[0].keys,
              (std::vector<std::string>{"module", "ab_case_id_list", "ua_media", "ua_campaign", "ua_adset"}));
}

// Covers both rules of the provider list: a second provider of a registered class is ignored, and
// among different classes the later one wins a shared key.
TEST_F(ServerLogTest, OneProviderPerClassAndLaterProvidersWin) {
    EsAppCommonFields::RegisterProvider(std::make_unique<FixedFields>(Dictionary{{"qn_user_id", "first"}}));
    EsAppCommonFields::RegisterProvider(std::make_unique<FixedFields>(Dictionary{{"qn_user_id", "second"}}));
    // A null provider is accepted and adds nothing.
    EsAppCommonFields::RegisterProvider(nullptr);
    // A text under a key that the app's fields also use; it is replaced by the empty list.
    Dictionary param{{"ab_case_id_list", "caller's"}};
    EsAppCommonFields::GetParamAfterAddAppCommonFields(param);
    EXPECT_EQ(Keys(param), (std::vector<std::string>{"ab_case_id_list", "ua_media", "ua_campaign", "ua_adset",
                                                     "qn_user_id"}));
    EXPECT_EQ(*param.Get("qn_user_id").As<std::string>(), "first");
    EXPECT_EQ(Logic::Value::ToJson(param.Get("ab_case_id_list")), "[]");  // no AB test applied

    // Another class is another provider; a key it shares with the app's fields replaces them.
    class UaOverride final : public IEsCommonFieldsProvider {
    public:
        Dictionary EsCommonFields() override { return Dictionary{{"ua_adset", "set-9"}}; }
    };
    EsAppCommonFields::RegisterProvider(std::make_unique<OtherFields>());
    EsAppCommonFields::RegisterProvider(std::make_unique<UaOverride>());
    // The providers registered above are still in place, so this result builds on them: qn_user_id
    // comes before level, in order of registration. ua_adset keeps its early position although its
    // value now comes from the last provider.
    Dictionary again;
    EsAppCommonFields::GetParamAfterAddAppCommonFields(again);
    EXPECT_EQ(Keys(again), (std::vector<std::string>{"ab_case_id_list", "ua_media", "ua_campaign", "ua_adset",
                                                     "qn_user_id", "level"}));
    EXPECT_EQ(*again.Get("ua_adset").As<std::string>(), "set-9");
}

}  // namespace
