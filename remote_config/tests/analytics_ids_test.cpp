// Device ids made once and kept, the attribution answer stored, and the analytics start.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/logic/boot.h"
#include "core/logic/pb/boot.h"
#include "core/platform/qx_preferences.h"
#include "engine/main_thread.h"
#include "remote_config/analytics/analytics_sdk.h"
#include "remote_config/analytics/apps_flyer_helper.h"
#include "remote_config/analytics/apps_flyer_info.h"
#include "remote_config/analytics/apps_flyer_tracker_callbacks.h"
#include "remote_config/analytics/attribution_sdk.h"
#include "remote_config/analytics/firebase_initializer.h"
#include "remote_config/analytics/ids.h"
#include "remote_config/analytics/local_sdk_file.h"
#include "remote_config/tests/analytics_support.h"
#include "state/store/action_collection.h"
#include "state/store/corvane_durnel.h"
#include "state/store/durnel_config.h"
#include "testing/files.h"

namespace {

using Infrastructure::Analytics::AnalyticsSdk;
using Infrastructure::Analytics::AnalyticsSdkStandIn;
using Infrastructure::Analytics::AppsFlyerHelper;
using Infrastructure::Analytics::AppsFlyerTrackerCallbacks;
using Infrastructure::Analytics::AttributionSdkStandIn;
using Infrastructure::Analytics::DependencyStatus;
using Infrastructure::Analytics::LocalSdkFile;
using Infrastructure::FirebaseRelated::FirebaseInitializer;
using QxFramework::CUIDType;
using QxFramework::IDsError;
using QxLib::appsflyer::AppsFlyerInfo;

// Ids, the attribution cache and the analytics start are held in statics, so they are reset both
// before and after each test. A test may therefore install its own platform or SDK without undoing
// it.
class IdsTest : public analyticstest::AnalyticsTest {
protected:
    void SetUp() override {
        AnalyticsTest::SetUp();
        ids::IDs::SetPlatformForTests(nullptr);
        AppsFlyerHelper::ResetForTests();
        FirebaseInitializer::ResetForTests();
    }
    void TearDown() override {
        AnalyticsSdk::SetForTests(nullptr);
        ids::IDs::SetPlatformForTests(nullptr);
        AppsFlyerHelper::ResetForTests();
        FirebaseInitializer::ResetForTests();
        AnalyticsTest::TearDown();
    }
    // As a new process would see the same install.
    static void NewProcess() {
        // Clears what lives in memory and leaves preferences and files alone, so an id that is the
        // same afterwards must have been read back from storage.
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
        QxFramework::QxFAppInfo::ResetForTests();
        ids::IDs::SetPlatformForTests(nullptr);
        AppsFlyerHelper::ResetForTests();
    }
};

TEST_F(IdsTest, IdsAreMadeOnceAndKeptAcrossRuns) {
    auto& ids = ids::IDs::Instance();
    ids.Init();
    // Kept by value, so it can still be compared after NewProcess has reset the singletons.
    const auto cuid = ids.GetCUIDPair();
    EXPECT_FALSE(cuid.first.first.empty());
    EXPECT_EQ(cuid.first.second, CUIDType::GAID) << "the device's advertising id";
    // No customer id was set, so the advertising id serves as the customer id too.
    EXPECT_EQ(ids.GetGAIDPair().first, cuid.first.first);
    EXPECT_EQ(cuid.second, IDsError::NOT_ERR);
    const std::string flyerId = AppsFlyerInfo::flyerId();
    EXPECT_FALSE(flyerId.empty());
    std::string instanceId;
    // The callback has run by the time the call returns, which is why the next line can check the
    // result without running a frame.
    AnalyticsSdk::Instance().GetAnalyticsInstanceId([&](std::string id) { instanceId = std::move(id); });
    EXPECT_FALSE(instanceId.empty());

    NewProcess();
    // The local `ids` does not get in the way here: a name before :: is looked up among namespaces
    // and types, not variables.
    EXPECT_EQ(ids::IDs::Instance().GetCUIDPair().first.first, cuid.first.first);
    EXPECT_EQ(AppsFlyerInfo::flyerId(), flyerId);
    std::string again;
    AnalyticsSdk::Instance().GetAnalyticsInstanceId([&](std::string id) { again = std::move(id); });
    EXPECT_EQ(again, instanceId);
}

// QxIDs is a static front that passes its calls to the component set here. It gives types and
// error codes as enumeration names in text, and an id this device lacks as an empty string with
// the code NOT_GOT.
TEST_F(IdsTest, TheComponentAnswersForQxIds) {
    QxFramework::QxIDs::SetComponent(ids::IDs::Shared());
    QxFramework::QxIDs::Init();
    EXPECT_EQ(QxFramework::QxIDs::GetCUID(), ids::IDs::Instance().GetCUIDPair().first.first);
    EXPECT_EQ(QxFramework::QxIDs::GetCUIDType(), std::string("GAID"));
    EXPECT_EQ(QxFramework::QxIDs::GetGAIDCode(), std::string("NOT_ERR"));
    EXPECT_EQ(QxFramework::QxIDs::GetIDFA(), "");
    EXPECT_EQ(QxFramework::QxIDs::GetIDFACode(), std::string("NOT_GOT"));
}

TEST_F(IdsTest, ACustomerIdSetBeforeInitIsUsedAndOneSetAfterIsNot) {
    auto& ids = ids::IDs::Instance();
    ids.SetCUID("player-1");
    ids.Init();
    // Init settles the id, so this later value is ignored without an error.
    ids.SetCUID("player-2");
    EXPECT_EQ(ids.GetCUIDPair().first.first, "player-1");
}

// Answers from its two public fields, which a test can change between calls. Types and errors are
// text, as a platform bridge would give them, and the async forms call back before they return.
class ScriptedPlatform final : public ids::IIdsPlatform {
public:
    void init() override {}
    void setCUID(const std::string&) override {}
    ids::PlatformCUID getCUID() override { return cuid; }
    ids::PlatformPair getGAID() override { return gaid; }
    void getCUIDAsync(std::function<void(const ids::PlatformCUID&)> done) override { done(cuid); }
    void getGAIDAsync(std::function<void(const ids::PlatformPair&)> done) override { done(gaid); }

    ids::PlatformCUID cuid{{"g-1", "GAID"}, "NOT_ERR"};
    ids::PlatformPair gaid{"g-1", "NOT_ERR"};
};

class GaidAnswer final : public ids::IGAIDCallback {
public:
    using IGAIDCallback::OnComplete;
    // Overriding one overload would hide the base's others of the same name, hence the using
    // declaration above it.
    void OnComplete(const std::string& id, IDsError error) override {
        got = id;
        code = error;
    }
    std::string got;
    // Starts at a value the test does not expect, so a callback that never came would fail the
    // check.
    IDsError code = IDsError::NOT_INIT;
};

TEST_F(IdsTest, PlatformAnswersAreReadByEnumerationName) {
    auto platform = std::make_shared<ScriptedPlatform>();
    ids::IDs::SetPlatformForTests(platform);
    auto& ids = ids::IDs::Instance();
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(ids.GetCUIDPair(), (ids::CUIDResult{{"g-1", CUIDType::GAID}, IDsError::NOT_ERR}));
    auto answer = std::make_shared<GaidAnswer>();
    ids.GetGAIDAsync(answer);
    EXPECT_EQ(answer->got, "g-1");
    EXPECT_EQ(answer->code, IDsError::NOT_ERR);

    // The fixture's ids object stays the same, so the throw also shows that the platform is asked
    // again on each call and its earlier answer is not reused.
    platform->cuid.first.second = "IMEI";
    EXPECT_THROW(ids.GetCUIDPair(), std::invalid_argument) << "an unknown type name";
    platform->gaid.second = "BROKEN";
    EXPECT_THROW(ids.GetGAIDPair(), std::invalid_argument) << "an unknown error name";
}

// The callback texts are applied in order to one cache, and the three strings are what the getters
// should give after the last of them.
struct ConversionCase {
    const char* name;
    std::vector<std::string> callbacks;
    std::string mediaSource, campaignId, agency;
};

std::ostream& operator<<(std::ostream& out, const ConversionCase& c) {
    return out << c.name;
}

class ConversionTest : public IdsTest, public ::testing::WithParamInterface<ConversionCase> {};

// The fixture empties the cache first, so a case sees its own callbacks alone. Later callbacks
// merge into earlier ones: after agency ag-1 with source ads, a second text with source other and
// a null agency gives other and still ag-1. Without a media source the getter answers organic.
TEST_P(ConversionTest, FieldsFollowTheMergedCache) {
    for (const auto& text : GetParam().callbacks) AppsFlyerHelper::UpdateCache(text);
    EXPECT_EQ(AppsFlyerHelper::MediaSource(), GetParam().mediaSource);
    EXPECT_EQ(AppsFlyerHelper::CampaignId(), GetParam().campaignId);
    EXPECT_EQ(AppsFlyerHelper::Agency(), GetParam().agency);
}

INSTANTIATE_TEST_SUITE_P(
    Callbacks, ConversionTest,
    ::testing::Values(
        ConversionCase{"NoMediaSourceIsOrganic", {R"({"campaign":"c"})"}, "organic", "", ""},
        ConversionCase{
            "CampaignIdFallsBackToAfCId", {R"({"media_source":"ads","af_c_id":"77"})"}, "ads", "77", ""},
        ConversionCase{"CampaignIdWins", {R"({"campaign_id":"5","af_c_id":"77"})"}, "organic", "5", ""},
        ConversionCase{
            "SecondCallbackKeepsAgency",
            {R"({"agency":"ag-1","media_source":"ads"})", R"({"media_source":"other","agency":null})"},
            "other",
            "",
            "ag-1"},
        ConversionCase{
            "UnparsableTextChangesNothing", {R"({"agency":"ag-1"})", "{not json"}, "organic", "", "ag-1"},
        ConversionCase{"NumbersReadAsText", {R"({"campaign_id":42})"}, "organic", "42", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(IdsTest, InstallTimeIsReadInTheDeviceTimeZone) {
    // Fixes the zone, since the text carries none and the expected value would otherwise depend on
    // the machine.
    QxFramework::DateTimeUtils::SetLocalOffsetForTests(std::chrono::hours(2));
    AppsFlyerHelper::UpdateCache(R"({"install_time":"2026-03-10 14:00:00.250"})");
    EXPECT_EQ(AppsFlyerHelper::InstallTimeInMs(), kT0 + 250) << "14:00 at UTC+2 is 12:00 UTC";
    // The T and Z form is turned down although it names a real time. A text that does not fit
    // leaves the stored time as it was, rather than clearing it.
    AppsFlyerHelper::UpdateCache(R"({"install_time":"2026-03-10T14:00:00Z"})");
    EXPECT_EQ(AppsFlyerHelper::InstallTimeInMs(), kT0 + 250) << "another pattern keeps the value";
    AppsFlyerHelper::UpdateCache(R"({"install_time":"2026-02-30 14:00:00.000"})");
    EXPECT_EQ(AppsFlyerHelper::InstallTimeInMs(), kT0 + 250) << "no such day";
}

TEST_F(IdsTest, ConversionDataIsStoredForTheCommonFields) {
    // The value before any conversion data has come. The first answer replaces it, with organic if
    // it names no media source.
    EXPECT_EQ(AppsFlyerInfo::media_source(), "af_initializing");
    int conversions = 0;
    struct Counter {
        int* count;
        void Hit() { ++*count; }
    } counter{&conversions};
    auto* callbacks = AppsFlyerTrackerCallbacks::Instance();
    // A callback is an object and a method. Removing it further down takes the same pair.
    callbacks->AddConversionCallback({&counter, &Counter::Hit});

    // Called on the main thread, so the effects can be checked at once; the test with a second
    // thread below has to run a frame first.
    callbacks->onConversionDataSuccess(R"({"campaign":"spring","adset":"a-1"})");
    EXPECT_EQ(AppsFlyerInfo::media_source(), "organic");
    EXPECT_EQ(AppsFlyerInfo::campaign(), "spring");
    EXPECT_EQ(AppsFlyerInfo::adset(), "a-1");
    EXPECT_EQ(AppsFlyerHelper::Campaign(), "spring") << "the cache is refreshed too";

    callbacks->onConversionDataSuccess(R"({"media_source":"ads","campaign":"","adset":""})");
    EXPECT_EQ(AppsFlyerInfo::media_source(), "ads");
    EXPECT_EQ(AppsFlyerInfo::campaign(), "spring") << "an empty value keeps the stored one";
    EXPECT_EQ(AppsFlyerInfo::adset(), "a-1");
    EXPECT_EQ(conversions, 2);

    callbacks->RemoveConversionCallback({&counter, &Counter::Hit});
    // The data is still handled, but the removed callback is not called, so the count stays at 2.
    callbacks->onConversionDataSuccess("{}");
    EXPECT_EQ(conversions, 2);
    // Looks past AppsFlyerInfo into the preferences, to show that the value is stored and not just
    // cached.
    EXPECT_EQ(QxFramework::QxPreferences::GetString("AppsFlyerInfo_campaign"), "spring");
}

// The user-group update the store's action makes, and on which thread it ran.
struct GroupUpdate {
    std::string campaign;
    bool onMainThread;
};

// Replaces the store's actions with one that records its call. The list is shared, so the test can
// read it whatever the lifetime of the action collection.
class GroupActions final : public Infrastructure::Durnel::Action::Actions::ActionCollection {
public:
    explicit GroupActions(std::shared_ptr<std::vector<GroupUpdate>> seen) : seen_(std::move(seen)) {}
    void Init() override {
        // The lambda copies the shared pointer instead of capturing `this`, and asks for the
        // current thread inside the action, where the update really happens.
        Register("update_user_group", std::function<void(std::string, std::int32_t)>(
                                          [seen = seen_](std::string campaign, std::int32_t) {
                                              seen->push_back({campaign, engine::MainThread::IsCurrent()});
                                          }));
    }

private:
    std::shared_ptr<std::vector<GroupUpdate>> seen_;
};

// The SDK delivers on a thread of its own: the stored values and the player's user group change
// on the main thread, at the next frame.
TEST_F(IdsTest, ConversionDataFromAnotherThreadIsHandledOnTheMainThread) {
    Corvane::ServerData::Durnel::SetupProtoHierarchy();
    Infrastructure::Durnel::Config config;
    config.PersistentFilePath = (temp.Path() / "root.buf").string();
    config.RootAttrType = Corvane::ServerData::Durnel::RootAttrType();
    auto updates = std::make_shared<std::vector<GroupUpdate>>();
    config.ActionCollectionType = [updates] { return std::make_unique<GroupActions>(updates); };
    // A local store, declared after `updates`, so it is destroyed first and is gone before
    // TearDown resets the singletons.
    Corvane::ServerData::Durnel store;
    store.Init(std::move(config), nullptr);
    // The user group is changed through a store action, so without a ready store the checks below
    // would say nothing about threads.
    ASSERT_TRUE(Corvane::ServerData::Durnel::InitFinished());

    auto* callbacks = AppsFlyerTrackerCallbacks::Instance();
    std::thread sdk([callbacks] {
        callbacks->onConversionDataSuccess(R"({"media_source":"ads","campaign":"autumn","adset":"b-2"})");
    });
    // Joining first means everything the SDK's thread does is finished. The empty list then shows
    // that the work was handed over, not that it was still on its way.
    sdk.join();
    EXPECT_TRUE(updates->empty()) << "not on the SDK's thread";
    EXPECT_EQ(AppsFlyerInfo::media_source(), "af_initializing");
    // One frame is enough to run the handed-over work, both the stored values and the store
    // action.
    engine.RunFrames(1);
    ASSERT_EQ(updates->size(), 1u);
    EXPECT_EQ((*updates)[0].campaign, "autumn");
    EXPECT_TRUE((*updates)[0].onMainThread);
    EXPECT_EQ(AppsFlyerInfo::media_source(), "ads");
    EXPECT_EQ(AppsFlyerInfo::campaign(), "autumn");
}

TEST_F(IdsTest, TheAttributionFileNeverHoldsTheDeveloperKey) {
    auto& sdk = AttributionSdkStandIn::Instance();
    // The file keeps the key's length in place of its text: the key has 14 characters, which gives
    // the <14 chars> looked for below. The app id is written as it is.
    sdk.InitSDK("secret-dev-key", "app-7", nullptr);
    sdk.LogEvent("level_pass_10", {});
    const std::string text = corvane::testing::ReadFile(temp.Path() / LocalSdkFile::Attribution);
    EXPECT_EQ(text.find("secret-dev-key"), std::string::npos);
    EXPECT_NE(text.find("InitSDK <14 chars> app-7\n"), std::string::npos) << text;
    EXPECT_NE(text.find("event level_pass_10 {}\n"), std::string::npos) << text;
}

// Holds on to the dependency callback so that the test decides when and how the check ends. Two of
// the settings throw, to show that a failing setting does not stop the start, while the instance
// id is answered at once.
class ScriptedAnalytics final : public Infrastructure::Analytics::IAnalyticsSdk {
public:
    void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override {
        check = std::move(done);
    }
    void SetAnalyticsCollectionEnabled(bool) override { throw std::runtime_error("collection"); }
    void SetUserId(const std::string& id) override { userId = id; }
    void SetCrashUserId(const std::string&) override { throw std::runtime_error("crash"); }
    void SetCrashCollectionEnabled(bool) override {}
    void ReportUncaughtExceptionsAsFatal(bool) override {}
    void GetAnalyticsInstanceId(std::function<void(std::string)> done) override { done("inst-9"); }
    void LogEvent(const std::string&, const Logic::Dictionary&) override {}

    std::function<void(DependencyStatus)> check;
    std::string userId;
};

TEST_F(IdsTest, AnalyticsStartsWhenItsDependenciesCheckOut) {
    // The boot object is rebuilt before it is fetched, so the listener is added to a fresh one.
    Logic::Boot::ResetForTests();
    Logic::Boot::OnInit();
    auto boot = Logic::Pb::IBoot::GetInstance();
    std::vector<std::string> emitted;
    struct Listener {
        std::vector<std::string>* seen;
        void On(const std::shared_ptr<Logic::Pb::IContext>&, const std::string&, const Logic::Object& data) {
            const auto* d = data.As<Logic::Dictionary>();
            const auto* id = d ? d->Find("firebaseInstanceId") : nullptr;
            // A missing or non-text id is recorded as ?, so a malformed event fails the comparison
            // at the end instead of crashing in the listener.
            seen->push_back(id && id->As<std::string>() ? *id->As<std::string>() : "?");
        }
    } listener{&emitted};
    boot->On(FirebaseInitializer::EventConfigIdChange, {&listener, &Listener::On});

    ScriptedAnalytics sdk;
    // Takes a plain pointer to a local object; the fixture's TearDown puts null back.
    AnalyticsSdk::SetForTests(&sdk);
    FirebaseInitializer::InitFirebase();
    EXPECT_FALSE(FirebaseInitializer::FirebaseAvailable()) << "the check completes later";
    // Runs the stored callback by hand, as the SDK would on completing its check.
    sdk.check(DependencyStatus::UnavailableMissing);
    EXPECT_FALSE(FirebaseInitializer::FirebaseAvailable());

    // A failed check does not block another start. This call asks for the dependencies again and
    // so stores a new callback, which then receives Available.
    FirebaseInitializer::InitFirebase();
    sdk.check(DependencyStatus::Available);
    EXPECT_TRUE(FirebaseInitializer::FirebaseAvailable()) << "errors of the settings are swallowed";
    EXPECT_EQ(FirebaseInitializer::GetAppInstanceID(), "") << "the id is taken on the main thread";
    // Even though the scripted SDK gives the id at once, it is taken up in a later frame, and the
    // event goes out with it.
    engine.RunFrames(2);
    EXPECT_EQ(FirebaseInitializer::GetAppInstanceID(), "inst-9");
    // Exactly one event: the failed first start must not have announced an id.
    EXPECT_EQ(emitted, std::vector<std::string>{"inst-9"});
    // The listener and its list are locals, so it is detached here, and the test's own handle on
    // the boot object is dropped before the reset.
    boot->Off(FirebaseInitializer::EventConfigIdChange, {&listener, &Listener::On});
    boot.reset();
    Logic::Boot::ResetForTests();
}

}  // namespace
