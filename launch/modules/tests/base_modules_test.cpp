#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/log/console_logger.h"
#include "core/log/file_logger.h"
#include "core/log/log_manager.h"
#include "engine/platform/url_opener.h"
#include "launch/modules/basic_launch_module.h"
#include "launch/modules/brindex_module.h"
#include "launch/modules/data_launch_modules.h"
#include "launch/modules/gdpr_launch_module.h"
#include "launch/modules/tests/modules_support.h"
#include "remote_config/ab/ab_event.h"
#include "remote_config/analytics/attribution_sdk.h"
#include "remote_config/analytics/social_sdk.h"
#include "remote_config/brindex/qx_brindex.h"
#include "remote_config/drosk/dk_loop_thread.h"
#include "remote_config/drosk/es_logger.h"
#include "remote_config/server_logs/server_log.h"
#include "testing/files.h"

namespace modulestest {
namespace {

using Basic::Consent::QxGdpr;
using Basic::Log::LogManager;
using Infrastructure::Analytics::AttributionSdkStandIn;
using Infrastructure::Analytics::SocialSdkStandIn;
using Infrastructure::Drosk::ArchCode::DKLoopThread;

// Gives fixed answers to what the base module asks of the game. No test reads these values, and
// the other tests run the module with no dependent set.
class Dependent final : public Basic::Launch::IBasicDependent {
public:
    std::int64_t GetAvailableDisk() override { return 512; }
    Logic::Dictionary GetDevCommonField() override { return {}; }
};

using BasicModuleTest = ModulesTest;

TEST_F(BasicModuleTest, StartsTheBaseServicesAndLeavesTheUploadThreadPaused) {
    Basic::Launch::BasicLaunchModule basic;
    // Set before Run, because the module hands it to the collector's logger while it runs.
    basic.BasicDependent = std::make_shared<Dependent>();
    // Taken first, so loggers that already exist do not disturb the count.
    const std::size_t before = LogManager::Instance().LoggerCount();
    Run(basic);
    EXPECT_EQ(basic.State(), LaunchState::Success);
    EXPECT_EQ(Calls(basic), 1);

    // Console, file, then the log collector's logger holding the game's dependent.
    EXPECT_EQ(LogManager::Instance().LoggerCount(), before + 3);
    EXPECT_TRUE(LogManager::Instance().HasLogger<Basic::Log::Implementation::ConsoleLogger>());
    EXPECT_TRUE(LogManager::Instance().HasLogger<Basic::Log::Implementation::FileLogger>());
    EXPECT_TRUE(LogManager::Instance().HasLogger<Infrastructure::Drosk::EsLogger>());

    // The list is exact, so it also shows that the SDK is set up but not started here.
    EXPECT_EQ(AttributionSdkStandIn::Instance().Calls(),
              (std::vector<std::string>{"SetHost  ", "InitSDK dev-key app-7"}));
    EXPECT_TRUE(AttributionSdkStandIn::Instance().Callbacks());

    EXPECT_TRUE(DKLoopThread::Instance().Started());
    // The thread is started but held back; a separate module lifts the pause, so work can queue up
    // until then.
    EXPECT_TRUE(DKLoopThread::Instance().NeedPause);
    Corvane::Launch::EnableDkThreadLoopModule enable;
    Run(enable);
    EXPECT_FALSE(DKLoopThread::Instance().NeedPause);
    EXPECT_EQ(Calls(enable), 1);
}

// The analytics start joins the SDK sinks to the SDKs and the AB actions to the upload thread.
TEST_F(BasicModuleTest, JoinsTheSdkSinksAndTheAbActionsToWhereTheyGo) {
    using Infrastructure::Brindex::ArchCode::ABTest::AbActionKit;
    using Infrastructure::ServerLogs::ServerLog;
    Basic::Launch::BasicLaunchModule basic;
    Run(basic);
    ServerLog::Log(Infrastructure::ServerLogs::AF, "level_pass_10", Logic::Dictionary{{"level", 10}});
    const auto file = engine::AppPaths::DataPath() / "attribution_sdk.log";
    EXPECT_NE(corvane::testing::ReadFile(file).find(R"(event level_pass_10 {"level":"10"})"),
              std::string::npos);
    // The cast gives null for any other recorder, so this checks the kind and not just that one is
    // set.
    EXPECT_TRUE(
        std::dynamic_pointer_cast<Infrastructure::Brindex::ArchCode::ABTest::LoopThreadAbActionRecorder>(
            AbActionKit::ActionRecorder()));
    // Both are static and would carry the joined sinks and the recorder into later tests.
    ServerLog::ResetForTests();
    AbActionKit::SetRecorder(nullptr);
}

TEST_F(BasicModuleTest, KeepsAConsoleLoggerTheHostAddedAndAddsNoSecond) {
    LogManager::Instance().AddLogger(std::make_unique<Basic::Log::Implementation::ConsoleLogger>(1));
    const std::size_t before = LogManager::Instance().LoggerCount();
    Basic::Launch::BasicLaunchModule basic;
    Run(basic);
    // The host's console logger is already part of the count, so just the file and collector
    // loggers are added: 2 instead of 3.
    EXPECT_EQ(LogManager::Instance().LoggerCount(), before + 2);
}

TEST_F(BasicModuleTest, SocialSdkIsInitialisedOnceOrOnlyActivated) {
    {
        Basic::Launch::BasicLaunchModule basic;
        Run(basic);
        auto& social = SocialSdkStandIn::Instance();
        // With an SDK that is not initialised, the module only asks for Init; activation and the
        // two flags wait for its completion.
        EXPECT_EQ(social.Calls(), std::vector<std::string>{"Init"});
        social.CompleteInit();
        EXPECT_EQ(social.Calls(),
                  (std::vector<std::string>{"Init", "ActivateApp", "SetAutoLogAppEventsEnabled false",
                                            "SetAdvertiserIDCollectionEnabled true"}));
    }
    // Begins a second launch, so the calls of the first are no longer in the list.
    NewProcess();
    SocialSdkStandIn::Instance().SetInitialized(true);
    Basic::Launch::BasicLaunchModule basic;
    Run(basic);
    // An SDK that is already initialised gets neither another Init nor the two flags.
    EXPECT_EQ(SocialSdkStandIn::Instance().Calls(), std::vector<std::string>{"ActivateApp"});
}

// Offers no audience entries; the test only checks that this very object becomes the provider.
class Audience final : public Infrastructure::Brindex::ArchCode::Brindex::IAbAudienceProvider {
public:
    std::vector<std::pair<std::string, Logic::Object>> GetCustomAudience() override { return {}; }
};

TEST_F(ModulesTest, BrindexModuleEndsWhenTheRemoteConfigurationCallsBack) {
    namespace B = Infrastructure::Brindex::ArchCode::Brindex;
    auto audience = std::make_shared<Audience>();
    Basic::Launch::BrindexModule brindex(B::QxBrindex::FacadeConfigMapper(), B::QxBrindex::FacadeCmsMapper(),
                                         audience);
    Run(brindex);
    // The module stays Ongoing until the configuration calls back, so frames run until the state
    // changes.
    ASSERT_TRUE(RunUntil([&] { return brindex.State() != LaunchState::Ongoing; }));
    EXPECT_EQ(brindex.State(), LaunchState::Success);
    EXPECT_EQ(Calls(brindex), 1);
    EXPECT_TRUE(B::QxBrindex::IsInitializeFinished());
    EXPECT_EQ(B::QxBrindex::AudienceProvider(), audience);
    // Further frames must not bring a second finish callback.
    engine.RunFrames(5);
    EXPECT_EQ(Calls(brindex), 1);
}

// One row of the consent table: the settings, country, stored grant and switch go in, and the last
// two fields are the expected outcome.
struct GdprCase {
    const char* name;
    const char* settings;        // the build settings
    const char* country;         // of the device settings
    std::optional<int> granted;  // stored on an earlier launch
    bool googleCmp;
    bool dialog;       // the consent dialog is shown
    bool consentRead;  // the consent state was decided
};

// Found by GoogleTest when it prints a parameter, so a failure shows the row's name instead of raw
// bytes.
void PrintTo(const GdprCase& c, std::ostream* os) {
    *os << c.name;
}

// Also used through TEST_F below, where no parameter is set and GetParam must not be called.
class GdprModuleTest : public ModulesTest, public ::testing::WithParamInterface<GdprCase> {};

constexpr const char* kPolicies =
    R"({"PrivacyPolicy": "https://p/privacy", "TermsOfService": "https://p/terms"})";

TEST_P(GdprModuleTest, EndsAtOnceUnlessThePlayerMustBeAsked) {
    const GdprCase& c = GetParam();
    Settings(c.settings);
    Countries(c.country);
    // An empty optional leaves the key unset, which is a different case from a stored 0.
    if (c.granted) {
        engine::Preferences::EngineStore().SetInt(QxGdpr::GrantedStateKey, *c.granted);
    }
    std::vector<std::string> asked;
    Basic::Launch::GdprLaunchModule gdpr([&](const std::string& key) {
        asked.push_back(key);
        return c.googleCmp;
    });
    Run(gdpr);
    // Passes for an empty list too, so a row may end before the switch is asked; if it is asked,
    // it must be by this key.
    for (const auto& key : asked) EXPECT_EQ(key, "google_CMP");
    EXPECT_EQ(dialogs->Shown().size(), c.dialog ? 1u : 0u);
    EXPECT_EQ(QxGdpr::CurrentState() != Basic::Consent::GdprState::Unknown, c.consentRead);
    // For a row with a dialog, Run leaves the module waiting, and the first button plus two frames
    // end it with the one callback.
    if (c.dialog) {
        EXPECT_EQ(gdpr.State(), LaunchState::Ongoing);
        EXPECT_EQ(Calls(gdpr), 0);
        dialogs->Choose(0);
        engine.RunFrames(2);
    }
    EXPECT_EQ(gdpr.State(), LaunchState::Success);
    EXPECT_EQ(Calls(gdpr), 1);
}

// With an address missing, the module ends before consent is decided. With both, DE is left to the
// ads SDK's flow when the switch is on, FR with the switch off gets the dialog, and an empty
// country is asked as well. A stored 1 or a country outside the regions ends without a dialog.
INSTANTIATE_TEST_SUITE_P(
    Cases, GdprModuleTest,
    ::testing::Values(
        GdprCase{"NoPolicyAddresses", "{}", "DE", {}, false, false, false},
        GdprCase{
            "OnlyOneAddress", R"({"PrivacyPolicy": "https://p/privacy"})", "DE", {}, false, false, false},
        GdprCase{"GdprUserWithTheAdsSdkConsentFlow", kPolicies, "DE", {}, true, false, true},
        GdprCase{"GdprUserAskedHere", kPolicies, "FR", {}, false, true, true},
        GdprCase{"NoCountryKnownAskedHere", kPolicies, "", {}, false, true, true},
        GdprCase{"GdprUserWhoAcceptedBefore", kPolicies, "DE", 1, false, false, true},
        GdprCase{"OutsideTheListedRegions", kPolicies, "US", {}, true, false, true}),
    [](const ::testing::TestParamInfo<GdprCase>& info) { return std::string(info.param.name); });

// The game as packaged asks, and the dialog's links open the pages it ships.
TEST_F(GdprModuleTest, ThePackagedSettingsAskWithLinksToThePackagedPages) {
    const char* built = std::getenv("CORVANE_CONTENT_DIR");
    ASSERT_TRUE(built && *built) << "the built content folder is not named";
    // The links are resolved against the test's content folder, so the pages have to be copied
    // there.
    fs::copy(fs::path(built) / "Legal", content / "Legal", fs::copy_options::recursive);
    Settings(corvane::testing::ReadFile(fs::path(built) / "BasicModuleConfig" / "InfrastructureConfig.json"));
    Countries("FR");
    Basic::Launch::GdprLaunchModule gdpr([](const std::string&) { return false; });
    Run(gdpr);
    engine.RunFrames(2);
    ASSERT_EQ(dialogs->Shown().size(), 1u);
    EXPECT_EQ(gdpr.State(), LaunchState::Ongoing);
    const std::string message = dialogs->Shown()[0].message;
    // The links hold absolute, normalised paths, so the expected ones are built the same way.
    const fs::path root = fs::absolute(content).lexically_normal();
    for (const char* page : {"Legal/privacy_policy.html", "Legal/terms_of_service.html"}) {
        const std::string link = "file://" + (root / page).string();
        EXPECT_NE(message.find("<a href=\"" + link + "\">"), std::string::npos) << message;
        // A link in the text is of no use if the opener refuses it, so both are checked.
        EXPECT_TRUE(engine::DesktopUrlOpener::IsAllowed(link)) << link;
    }

    dialogs->Choose(0);
    ASSERT_TRUE(RunUntil([&] { return gdpr.State() == LaunchState::Success; }));
    EXPECT_EQ(Calls(gdpr), 1);
    EXPECT_TRUE(QxGdpr::IsGranted());
}

}  // namespace
}  // namespace modulestest
