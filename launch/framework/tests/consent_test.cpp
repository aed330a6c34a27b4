/*
 * Drives the consent flow from country codes and stored answers to a state, a dialog and listener
 * calls, and checks all three. The fixture swaps in a scripted dialog service and a temporary data
 * folder, and imitates a new launch by clearing memory while the files stay. A test sets the
 * country codes, calls Init, raises the dialog through Ask and answers it through Press. Listener
 * calls collect in transitions and dialog answers in answers, so a test empties them before the
 * phase it wants to check. Countries and stored values must be in place before Init, since they
 * decide the region and state it arrives at.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/log/log_manager.h"
#include "core/platform/qx_f_app_info.h"
#include "core/platform/qx_preferences.h"
#include "engine/app_paths.h"
#include "engine/engine.h"
#include "engine/platform/device_info.h"
#include "engine/platform/dialogs.h"
#include "engine/platform/preferences.h"
#include "launch/framework/consent/qx_gdpr.h"
#include "launch/framework/infrastructure/infrastructure_config_mgr.h"
#include "testing/files.h"
#include "testing/log/log_recorder.h"
#include "testing/log_capture.h"
#include "testing/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using Basic::Consent::GdprState;
using Basic::Consent::GdprStateListener;
using Basic::Consent::QxGdpr;
using Transition = std::pair<GdprState, GdprState>;
using Transitions = std::vector<Transition>;

constexpr GdprState kAccepted = GdprState::Accepted;
constexpr GdprState kDeclined = GdprState::Declined;
constexpr GdprState kToBeConfirmed = GdprState::ToBeConfirmed;
constexpr GdprState kUnknown = GdprState::Unknown;

class ConsentTest : public ::testing::Test {
protected:
    // The data path points at the temporary folder before anything touches a store. The listener
    // is registered after NewProcess, because a fresh process starts without listeners.
    void SetUp() override {
        engine::AppPaths::SetDataPath(dir_.Path());
        NewProcess();
        engine::Dialogs::SetService(dialogs);
        QxGdpr::AddListener(recordTransitions);
    }
    // Overrides and the dialog service are process-wide, so they are put back here or they would
    // leak into the next test. The data path goes last, so that the reset in NewProcess still runs
    // against the temporary folder.
    void TearDown() override {
        engine::Dialogs::SetService(nullptr);
        engine::DeviceInfo::ClearOverrides();
        NewProcess();
        engine::AppPaths::SetDataPath({});
    }

    // Forgets everything a process keeps in memory; the files stay.
    void NewProcess() {
        QxGdpr::ResetForTests();
        QxFramework::QxFAppInfo::ResetForTests();
        QxFramework::QxPreferences::SetPlatformApiForTests(nullptr);
        engine::Preferences::ResetForTests();
        // Answers, the country overrides and the list of shown dialogs are left alone here. Tests
        // that start a second process clear answers themselves and count dialogs against what was
        // shown before.
        transitions.clear();
    }
    // Both codes are set on each call, so an empty string takes the place of a code from an
    // earlier case.
    static void Countries(const std::string& settings, const std::string& sim) {
        engine::DeviceFacts facts;
        facts.settingsCountryCode = settings;
        facts.simCountryCode = sim;
        engine::DeviceInfo::SetOverrides(facts);
    }
    static std::optional<std::int32_t> Stored(const char* key) {
        // Read from the file, as the next launch would.
        engine::Preferences onDisk(engine::Preferences::EngineStore().File());
        // An absent key must stay distinct from a stored 0: a first launch has no answer at all,
        // while 0 is a value that setGranted can write.
        if (!onDisk.HasKey(key)) return std::nullopt;
        return onDisk.GetInt(key);
    }
    // Shows the dialog and records every answer handed to onAccept.
    void Ask() {
        // The callback appends instead of setting a flag, so an answer delivered twice shows up as
        // a vector of two.
        QxGdpr::ShowGPDRAlert("https://p.example/privacy", "https://p.example/terms",
                              [this](bool accepted) { answers.push_back(accepted); });
    }
    // Picks the first button, the only one the dialog has, and then runs two frames so that the
    // choice has been handled before the test looks at state and answers.
    void Press() {
        dialogs->Choose(0);
        engine.RunFrames(2);
    }

    corvane::testing::LogCapture log;
    engine::Engine engine;
    corvane::testing::TempDir dir_{"consent"};
    // Shared with the dialog layer, while the test keeps its own pointer to press buttons and to
    // count shown and open dialogs.
    std::shared_ptr<engine::ScriptedDialogService> dialogs =
        std::make_shared<engine::ScriptedDialogService>();
    Transitions transitions;
    std::vector<bool> answers;
    // Appends to transitions, so the order of changes is checked as well as their content. It is a
    // member so that tests can register it again after NewProcess.
    GdprStateListener recordTransitions{
        [this](GdprState from, GdprState to) { transitions.emplace_back(from, to); }};
};

TEST_F(ConsentTest, LaunchDecidesRegionAndStateAndTheDialogRecordsTheAcceptance) {
    struct Case {
        const char* name;
        // An empty optional means the key is never written, as on a first launch. User is the
        // region stored earlier, granted the raw answer.
        std::optional<std::int32_t> storedUser, storedGranted;
        const char* settings;
        const char* sim;
        // 1 marks a player inside the listed countries or one whose country is unknown, -1 a
        // player outside them.
        std::int32_t region;  // stored after Init
        GdprState state;      // after Init
        Transitions atInit;
        bool dialog;  // the dialog is shown
        Transitions atAnswer;
    };
    // When the stored region still holds, a stored answer comes back silently: region 1 with
    // answer 2 in France gives Declined and no transition, and the dialog is shown again. When the
    // region changes, the state is announced from Unknown: region 1 with answer 0 now in the US
    // gives region -1, Accepted and no dialog.
    const std::vector<Case> cases{
        {"first launch in Germany",
         {},
         {},
         "DE",
         "",
         1,
         kToBeConfirmed,
         {{kUnknown, kToBeConfirmed}},
         true,
         {{kToBeConfirmed, kAccepted}}},
        {"first launch in the United States",
         {},
         {},
         "US",
         "",
         -1,
         kAccepted,
         {{kUnknown, kAccepted}},
         false,
         {}},
        {"settings country in lower case",
         {},
         {},
         "de",
         "",
         1,
         kToBeConfirmed,
         {{kUnknown, kToBeConfirmed}},
         true,
         {{kToBeConfirmed, kAccepted}}},
        {"SIM country decides when the settings are not listed",
         {},
         {},
         "us",
         "FR",
         1,
         kToBeConfirmed,
         {{kUnknown, kToBeConfirmed}},
         true,
         {{kToBeConfirmed, kAccepted}}},
        {"SIM country in lower case",
         {},
         {},
         "",
         "gb",
         1,
         kToBeConfirmed,
         {{kUnknown, kToBeConfirmed}},
         true,
         {{kToBeConfirmed, kAccepted}}},
        // Where it cannot be told, the player is asked.
        {"no country at all",
         {},
         {},
         "",
         "",
         1,
         kToBeConfirmed,
         {{kUnknown, kToBeConfirmed}},
         true,
         {{kToBeConfirmed, kAccepted}}},
        {"Brazil is listed",
         {},
         {},
         "BR",
         "US",
         1,
         kToBeConfirmed,
         {{kUnknown, kToBeConfirmed}},
         true,
         {{kToBeConfirmed, kAccepted}}},
        {"accepted on an earlier launch", 1, 1, "DE", "", 1, kAccepted, {}, false, {}},
        {"moved abroad", 1, 0, "US", "", -1, kAccepted, {{kUnknown, kAccepted}}, false, {}},
        {"came back without an answer",
         -1,
         0,
         "DE",
         "",
         1,
         kToBeConfirmed,
         {{kUnknown, kToBeConfirmed}},
         true,
         {{kToBeConfirmed, kAccepted}}},
        {"declined earlier", 1, 2, "FR", "", 1, kDeclined, {}, true, {{kDeclined, kAccepted}}},
        {"declined earlier, now outside", 1, 2, "JP", "", -1, kAccepted, {{kUnknown, kAccepted}}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewProcess();
        // NewProcess dropped the listeners, so without this line the expected transitions would
        // never be recorded.
        QxGdpr::AddListener(recordTransitions);
        answers.clear();
        // The preferences file outlives NewProcess, so the values of the previous case must be
        // removed before this one seeds its own.
        engine::Preferences::EngineStore().DeleteAll();
        if (c.storedUser) engine::Preferences::EngineStore().SetInt(QxGdpr::GdprUserStateKey, *c.storedUser);
        if (c.storedGranted)
            engine::Preferences::EngineStore().SetInt(QxGdpr::GrantedStateKey, *c.storedGranted);
        Countries(c.settings, c.sim);
        // The service keeps its list of shown dialogs through the whole loop, so the check below
        // uses the difference.
        std::size_t shownBefore = dialogs->Shown().size();

        QxGdpr::Init();
        EXPECT_EQ(QxGdpr::CurrentState(), c.state);
        EXPECT_EQ(QxGdpr::IsGDPRUser(), c.region == 1);
        EXPECT_EQ(QxGdpr::IsGranted(), c.state == kAccepted);
        // The status code is the raw stored answer, 0 when there is none, and not the state. For a
        // player who declined and now is in Japan it stays 2 while the state is Accepted.
        EXPECT_EQ(QxGdpr::getGdprStatusCode(), c.storedGranted.value_or(0));
        EXPECT_EQ(Stored(QxGdpr::GdprUserStateKey), c.region);
        EXPECT_EQ(transitions, c.atInit);

        transitions.clear();
        Ask();
        EXPECT_EQ(dialogs->Shown().size() - shownBefore, c.dialog ? 1u : 0u);
        if (c.dialog) {
            // Frames pass without a press, which shows that neither time nor opening the dialog
            // counts as consent.
            engine.RunFrames(3);
            EXPECT_TRUE(answers.empty()) << "nothing before the button";
            EXPECT_EQ(QxGdpr::CurrentState(), c.state);
            Press();
            EXPECT_EQ(Stored(QxGdpr::GrantedStateKey), 1);
            EXPECT_EQ(QxGdpr::getGdprStatusCode(), 1);
        } else {
            // Without a dialog the callback still gets true, but nothing is written. A first
            // launch in the US leaves the key absent, and a stored 2 stays 2, so the old answer is
            // there again if the player returns.
            EXPECT_EQ(Stored(QxGdpr::GrantedStateKey), c.storedGranted);
        }
        EXPECT_EQ(answers, std::vector<bool>{true});
        EXPECT_EQ(QxGdpr::CurrentState(), kAccepted);
        EXPECT_EQ(transitions, c.atAnswer);
        EXPECT_EQ(dialogs->OpenCount(), 0u);
    }
    // The two values belong to the engine's own store, not to the game's preferences.
    EXPECT_FALSE(QxFramework::QxPreferences::HasKey(QxGdpr::GdprUserStateKey));
    EXPECT_FALSE(QxFramework::QxPreferences::HasKey(QxGdpr::GrantedStateKey));
}

TEST_F(ConsentTest, AnAcceptanceLastsAcrossLaunches) {
    Countries("DE", "");
    QxGdpr::Init();
    Ask();
    Press();
    ASSERT_EQ(answers, std::vector<bool>{true});

    // The country overrides survive this call, so the second Init sees Germany again and has only
    // the stored answer to go by.
    NewProcess();
    QxGdpr::AddListener(recordTransitions);
    answers.clear();
    QxGdpr::Init();
    EXPECT_TRUE(QxGdpr::IsGranted());
    EXPECT_TRUE(transitions.empty());
    Ask();
    EXPECT_EQ(answers, std::vector<bool>{true});
    // The single dialog is the one from the first launch; the second Ask answered straight from
    // the stored acceptance.
    EXPECT_EQ(dialogs->Shown().size(), 1u);
}

TEST_F(ConsentTest, RecordedAnswersFollowTheStateTable) {
    Countries("IT", "");
    QxGdpr::Init();
    // Drops the change from Unknown that Init reported, so that the steps see only their own.
    transitions.clear();
    struct Step {
        std::int32_t granted;
        GdprState state;
        Transitions told;
    };
    // The steps run in order, each starting from the state the previous one left. 1 means
    // accepted, 0 means still to be confirmed, and the other values here, 2 and -5, mean declined.
    // Listeners hear of a change of state and not of a change of value: going from 2 to -5 is
    // stored but not told.
    const std::vector<Step> steps{
        {2, kDeclined, {{kToBeConfirmed, kDeclined}}},
        {2, kDeclined, {}},   // the same answer again changes nothing
        {-5, kDeclined, {}},  // another declining value: stored, same state, nobody told
        {1, kAccepted, {{kDeclined, kAccepted}}},
        {0, kToBeConfirmed, {{kAccepted, kToBeConfirmed}}},
        {0, kToBeConfirmed, {}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.granted);
        transitions.clear();
        QxGdpr::setGranted(s.granted);
        EXPECT_EQ(QxGdpr::CurrentState(), s.state);
        EXPECT_EQ(QxGdpr::getGdprStatusCode(), s.granted);
        EXPECT_EQ(Stored(QxGdpr::GrantedStateKey), s.granted);
        EXPECT_EQ(transitions, s.told);
    }
}

TEST_F(ConsentTest, BeforeInitTheStateIsUnknownAndTheDialogIsShown) {
    EXPECT_EQ(QxGdpr::CurrentState(), kUnknown);
    EXPECT_FALSE(QxGdpr::IsGranted());
    EXPECT_FALSE(QxGdpr::IsGDPRUser());
    Ask();
    // Unknown does not count as accepted, so a call made too early still asks the player.
    EXPECT_EQ(dialogs->OpenCount(), 1u);
    Press();
    // No region yet: the answer is kept, the state waits for the region.
    EXPECT_EQ(QxGdpr::CurrentState(), kUnknown);
    EXPECT_EQ(Stored(QxGdpr::GrantedStateKey), 1);
    EXPECT_EQ(answers, std::vector<bool>{true});
}

TEST_F(ConsentTest, DialogShowsTheExactTextsWithBothAddresses) {
    Countries("AT", "");
    QxGdpr::Init();
    Ask();
    ASSERT_EQ(dialogs->Shown().size(), 1u);
    const engine::Dialog shown = dialogs->Shown()[0];
    EXPECT_EQ(shown.title, "Privacy Policy Updates");
    EXPECT_EQ(shown.buttons, std::vector<std::string>{"CONTINUE"});
    // The escaped bytes are the UTF-8 form of the curly apostrophe. A hex escape takes in every
    // hex digit that follows, which works here because the next letters are v and s. The two
    // spaces at the end belong to the expected text.
    EXPECT_EQ(
        shown.message,
        "We\xE2\x80\x99ve embraced a few changes in our Privacy Policy to make it even easier to understand "
        "what data we collect, how it\xE2\x80\x99s processed and the controls you have. You can find more "
        "details about our updates for new European data protection laws (GDPR) by reading our "
        "<a href=\"https://p.example/privacy\">Privacy Policy </a>and "
        "<a href=\"https://p.example/terms\">Terms of Service</a>. By continuing, you are confirming that "
        "you are over the age of 16 or under guidance of the holder of your parental responsibility and "
        "agree to our revisions.  ");
    // An address is put in as it is, even one that looks like a placeholder.
    EXPECT_NE(QxGdpr::AlertText("{1}", "T").find("href=\"{1}\""), std::string::npos);
}

TEST_F(ConsentTest, DebugDialogUsesTheConfiguredAddressesAndRecordsNothing) {
    const fs::path content = dir_ / "content";
    corvane::testing::WriteFile(
        content / "BasicModuleConfig" / "InfrastructureConfig.json",
        R"({"PrivacyPolicy": "https://cfg/privacy", "TermsOfService": "https://cfg/terms"})");
    engine::AppPaths::SetContentPath(content);
    // The manager keeps its first load, so it is reset after the content path changes; otherwise
    // Init could keep settings from elsewhere.
    Basic::Infrastructure::InfrastructureConfigMgr::ResetForTests();
    Basic::Infrastructure::InfrastructureConfigMgr::Instance().Init();

    Countries("PL", "");
    QxGdpr::Init();
    transitions.clear();
    QxGdpr::DebugShowAlter();
    ASSERT_EQ(dialogs->Shown().size(), 1u);
    EXPECT_EQ(dialogs->Shown()[0].message, QxGdpr::AlertText("https://cfg/privacy", "https://cfg/terms"));
    Press();
    EXPECT_EQ(QxGdpr::CurrentState(), kToBeConfirmed);
    // Even after the button is pressed nothing is stored, so opening the debug dialog cannot give
    // consent for the player.
    EXPECT_EQ(Stored(QxGdpr::GrantedStateKey), std::nullopt);
    EXPECT_TRUE(transitions.empty());

    // The fixture knows nothing of the content path or this manager, so the test puts both back
    // itself.
    Basic::Infrastructure::InfrastructureConfigMgr::ResetForTests();
    engine::AppPaths::SetContentPath({});
}

// A listener bound to an object and a method, which gives RemoveListener something to compare; two
// watchers share the method and differ only in the object.
struct Watcher {
    Transitions seen;
    void OnChange(GdprState from, GdprState to) { seen.emplace_back(from, to); }
};

TEST_F(ConsentTest, ListenersAreRemovedByIdentityAndOneThatThrowsStopsNothing) {
    // The recorder writes through this pointer, so the loggers are cleared at the end of the test,
    // before the vector goes away.
    std::vector<corvane::testing::LoggedLine> lines;
    Basic::Log::LogManager::Instance().AddLogger(std::make_unique<corvane::testing::LogRecorder>(&lines));

    Watcher kept, removed;
    // Registered ahead of kept, so kept receives its calls only if the exception does not end the
    // round of notifications.
    QxGdpr::AddListener(
        GdprStateListener([](GdprState, GdprState) { throw std::runtime_error("listener broke"); }));
    QxGdpr::AddListener(GdprStateListener(&kept, &Watcher::OnChange));
    QxGdpr::AddListener(GdprStateListener(&removed, &Watcher::OnChange));
    // A newly built listener with the same object and method matches the one added above, while
    // kept, with the same method on another object, stays.
    QxGdpr::RemoveListener(GdprStateListener(&removed, &Watcher::OnChange));

    Countries("NL", "");
    QxGdpr::Init();
    Ask();
    Press();
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(kept.seen, (Transitions{{kUnknown, kToBeConfirmed}, {kToBeConfirmed, kAccepted}}));
    EXPECT_EQ(transitions, kept.seen);  // added first, told first
    EXPECT_TRUE(removed.seen.empty());
    std::vector<corvane::testing::LoggedLine> reports;
    // Other modules may log as well, so only lines that mention QxGdpr are counted as reports of
    // the failing listener.
    for (auto& line : lines) {
        if (line.msg.find("QxGdpr") != std::string::npos) reports.push_back(line);
    }
    ASSERT_EQ(reports.size(), 2u);  // one per change
    EXPECT_TRUE(reports[0].fatal);
    EXPECT_EQ(corvane::testing::WhatOf(reports[0].exception), "listener broke");
    EXPECT_EQ(reports[0].module, std::optional<std::string>("Launch"));

    Basic::Log::LogManager::Instance().ClearLogger();
}

}  // namespace
