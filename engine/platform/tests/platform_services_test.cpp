/*
 * Exercises device facts, lifecycle moves, connectivity, dialogs and the global random source,
 * using real system pieces such as environment variables, a signal, a pipe and a pseudo-terminal.
 * The code under test is reached largely through static calls with process-wide state, so
 * overrides, listeners, services and seeds have to be put back before the next test. Where
 * delivery is deferred, a test makes the call, checks that nothing has arrived yet, and then ticks
 * the engine or dispatches pending moves to let it through.
 */
#include <fcntl.h>
#include <stdlib.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/app_paths.h"
#include "engine/lifecycle.h"
#include "engine/main_thread.h"
#include "engine/platform/connectivity.h"
#include "engine/platform/device_info.h"
#include "engine/platform/dialogs.h"
#include "engine/random.h"
#include "engine/tests/test_support.h"
#include "testing/files.h"
#include "testing/temp_dir.h"

namespace engine::testing {
namespace {
namespace fs = std::filesystem;

// Sets an environment variable for one scope.
class ScopedEnv {
public:
    // The old value is copied into a string before the change, because the pointer from getenv may
    // stop being valid once setenv runs. A null value unsets the variable, which is not the same
    // as setting it to empty text.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    // A variable that was absent on entry is removed again instead of being left empty. Nested
    // scopes on one name unwind in reverse order, as with the two LANG scopes in the locale test.
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; callers here pass string
    // literals.
    const char* name_;
    // Stays empty when the variable was not set on entry, which tells the destructor to unset it.
    std::optional<std::string> old_;
};

// --- device facts ----------------------------------------------------------------------------

class PlatformDeviceInfo : public ::testing::Test {
protected:
    void SetUp() override { AppPaths::SetDataPath(dir); }
    // Overrides and the data path are static state and would otherwise carry over into the next
    // test.
    void TearDown() override {
        DeviceInfo::ClearOverrides();
        AppPaths::SetDataPath({});
    }
    corvane::testing::LogCapture log;
    corvane::testing::TempDir temp{"platform-test"};
    // Must be declared after temp, because members are initialised in declaration order and this
    // one reads temp's path.
    const fs::path dir = temp.Path();
};

TEST_F(PlatformDeviceInfo, AnswersFromTheSystemAndTheBuildSettings) {
    // The expected text is built from uname itself, so the test holds on whatever kernel it runs
    // on: a sysname of "Linux" and a release of "6.1" must give "Linux 6.1".
    utsname u{};
    ASSERT_EQ(::uname(&u), 0);
    EXPECT_EQ(DeviceInfo::OSVersion(), u.release);
    EXPECT_EQ(DeviceInfo::OperatingSystem(), std::string(u.sysname) + " " + u.release);
    EXPECT_FALSE(DeviceInfo::DeviceModel().empty());
    EXPECT_GT(DeviceInfo::FreeDiskSpace(), 0);
    EXPECT_GT(DeviceInfo::SystemMemorySize(), 0);
    EXPECT_EQ(DeviceInfo::AppVersion(), DeviceInfo::kAppVersion);
    EXPECT_EQ(DeviceInfo::VersionCode(), DeviceInfo::kAppVersionCode);
    EXPECT_EQ(DeviceInfo::PackageName(), DeviceInfo::kPackageName);
    EXPECT_EQ(DeviceInfo::SimCountryCode(), "");
    EXPECT_EQ(DeviceInfo::ApiLevel(), 0);
}

TEST_F(PlatformDeviceInfo, OverridesReplaceOnlyTheFieldsTheySet) {
    // The model is the control: facts leaves it unset, so the value read here must still come back
    // while the overrides are active.
    const std::string model = DeviceInfo::DeviceModel();
    DeviceFacts facts;
    facts.osVersion = "13";
    facts.simCountryCode = "FR";
    facts.freeDiskSpace = 12345;
    facts.screenWidth = 1536;
    DeviceInfo::SetOverrides(facts);
    EXPECT_EQ(DeviceInfo::OSVersion(), "13");
    EXPECT_EQ(DeviceInfo::SimCountryCode(), "FR");
    EXPECT_EQ(DeviceInfo::FreeDiskSpace(), 12345);
    EXPECT_EQ(DeviceInfo::ScreenWidth(), 1536);
    EXPECT_EQ(DeviceInfo::DeviceModel(), model);
    EXPECT_EQ(DeviceInfo::Overrides().simCountryCode, "FR");

    DeviceInfo::ClearOverrides();
    EXPECT_EQ(DeviceInfo::SimCountryCode(), "");
    // Compared with the override and not with an earlier reading, because real free space can
    // change between two calls.
    EXPECT_NE(DeviceInfo::FreeDiskSpace(), 12345);
}

TEST_F(PlatformDeviceInfo, LanguageAndCountryComeFromTheLocale) {
    struct Case {
        const char* locale;
        const char* language;
        const char* country;
    };
    // The encoding and modifier are cut off before the country is taken, so "pt_BR.UTF-8@latin"
    // gives BR. The region also picks the language name for Chinese. An unknown language still
    // yields its country, as "tlh_XX" shows, while the numeric region in "es_419" yields none.
    const Case cases[] = {
        {"de_DE.UTF-8", "German", "DE"},
        {"en_US", "English", "US"},
        {"zh_CN.UTF-8", "ChineseSimplified", "CN"},
        {"zh_TW.UTF-8", "ChineseTraditional", "TW"},
        {"zh", "Chinese", ""},
        {"pt_BR.UTF-8@latin", "Portuguese", "BR"},
        {"nb_NO.UTF-8", "Norwegian", "NO"},
        {"sr_RS", "SerboCroatian", "RS"},
        {"tlh_XX", "Unknown", "XX"},
        {"C", "Unknown", ""},
        {"POSIX", "Unknown", ""},
        {"es_419", "Spanish", ""},
    };
    // LANG holds a locale that is in none of the rows, so a row can only pass if LC_ALL wins.
    // Unsetting LC_MESSAGES keeps the host's own settings out of the fallback checks further down.
    ScopedEnv lcMessages("LC_MESSAGES", nullptr), lang("LANG", "fr_FR.UTF-8");
    for (const Case& c : cases) {
        // Lives for one pass, so each row must be read afresh from the environment and not from an
        // answer remembered from the row before.
        ScopedEnv all("LC_ALL", c.locale);
        EXPECT_EQ(DeviceInfo::Locale(), c.locale);
        EXPECT_EQ(DeviceInfo::SystemLanguage(), c.language) << c.locale;
        EXPECT_EQ(DeviceInfo::SettingsCountryCode(), c.country) << c.locale;
    }
    ScopedEnv all("LC_ALL", "");
    EXPECT_EQ(DeviceInfo::Locale(), "fr_FR.UTF-8") << "an empty LC_ALL falls back to LANG";
    // LC_ALL is still empty here and LC_MESSAGES unset, so nothing names a locale and the answer
    // is "C".
    ScopedEnv noLang("LANG", nullptr);
    EXPECT_EQ(DeviceInfo::Locale(), "C");
}

TEST_F(PlatformDeviceInfo, TheAdvertisingIdIsARandomUuidKeptInTheDataFolder) {
    const std::string id = DeviceInfo::AdvertisingId();
    // A UUID in text form is 32 hex digits and four hyphens, 36 characters. This has to be an
    // ASSERT because the lines below index into the string. The version digit opens the third
    // group, at index 8 + 1 + 4 + 1 = 14.
    ASSERT_EQ(id.size(), 36u);
    EXPECT_EQ(id[14], '4') << "a version 4 UUID";
    for (std::size_t i : {8u, 13u, 18u, 23u}) EXPECT_EQ(id[i], '-');
    EXPECT_EQ(DeviceInfo::AdvertisingId(), id);
    std::string stored;
    // Extraction stops at whitespace, so this comparison does not depend on whether the file ends
    // with a newline.
    std::ifstream(dir / DeviceInfo::kAdvertisingIdFile) >> stored;
    EXPECT_EQ(stored, id);

    // Another data folder is another install: its own id, read back from its file.
    corvane::testing::TempDir otherDir("platform-test");
    const fs::path other = otherDir.Path();
    const std::string kept = "0f8fad5b-d9cb-469f-a165-70867728950e";
    // The newline added here must not become part of the id that is returned.
    corvane::testing::WriteFile(other / DeviceInfo::kAdvertisingIdFile, kept + "\n");
    // Changing the folder must lead to a new lookup, so an id remembered for the earlier folder
    // may not be returned.
    AppPaths::SetDataPath(other);
    EXPECT_EQ(DeviceInfo::AdvertisingId(), kept);

    // A damaged file is replaced by a new id.
    corvane::testing::TempDir damagedDir("platform-test");
    const fs::path damaged = damagedDir.Path();
    corvane::testing::WriteFile(damaged / DeviceInfo::kAdvertisingIdFile, "not an id");
    AppPaths::SetDataPath(damaged);
    const std::string fresh = DeviceInfo::AdvertisingId();
    EXPECT_EQ(fresh.size(), 36u);
    EXPECT_NE(fresh, id);
    // The capture covers the whole test, so a count of one also shows that creating the first id
    // and reading the kept one gave no warning.
    EXPECT_EQ(log.Count(LogType::Warning), 1u);
    std::ifstream(damaged / DeviceInfo::kAdvertisingIdFile) >> stored;
    EXPECT_EQ(stored, fresh);
}

// --- lifecycle -------------------------------------------------------------------------------

struct PauseRecorder : Behaviour {
    // Not owned: the vector must outlive the component.
    std::vector<std::string>* trace = nullptr;
    explicit PauseRecorder(std::vector<std::string>* t) : trace(t) {}
    void OnApplicationPause(bool paused) override {
        trace->push_back(paused ? "engine.paused" : "engine.resumed");
    }
    void OnApplicationFocus(bool focused) override {
        trace->push_back(focused ? "engine.focus" : "engine.blur");
    }
};

class PlatformLifecycle : public EngineTest {
protected:
    // Reset on both sides of the test, since listeners here capture test locals by reference and
    // must not be called once the test body has ended.
    PlatformLifecycle() { Lifecycle::ResetForTests(); }
    ~PlatformLifecycle() override { Lifecycle::ResetForTests(); }
};

TEST_F(PlatformLifecycle, MovesReachListenersInOrderThenTheEngine) {
    GameObject::Create("r")->AddComponent<PauseRecorder>(&trace);
    Lifecycle::AddToBackgroundListener(
        [&](bool inGame) { trace.push_back(std::string("bg1 ") + (inGame ? "game" : "menu")); });
    Lifecycle::AddToBackgroundListener([&](bool) { trace.push_back("bg2"); });
    Lifecycle::AddToForegroundListener(
        [&](bool inGame) { trace.push_back(std::string("fg ") + (inGame ? "game" : "menu")); });
    Lifecycle::AddFocusListener([&](bool focused) { trace.push_back(focused ? "focus" : "blur"); });

    EXPECT_TRUE(Lifecycle::IsApplicationInForeground());
    Lifecycle::Pause(false);
    Lifecycle::Pause(false);  // repeats the state: ignored
    EXPECT_FALSE(Lifecycle::IsApplicationInForeground());
    EXPECT_FALSE(Lifecycle::IsPlayerRunning());
    Lifecycle::Focus(false);
    Lifecycle::Resume(true);
    Lifecycle::Focus(true);
    EXPECT_TRUE(Lifecycle::IsPlayerRunning());
    // Five calls give nine entries: three from the first Pause, none from the repeated one, and
    // two from each of the others, listener first and engine second. The flag given to Pause and
    // Resume arrives as inGame, hence "menu" and then "game". No tick is needed because the moves
    // are made on the main thread.
    EXPECT_EQ(trace, (std::vector<std::string>{"bg1 menu", "bg2", "engine.paused", "blur", "engine.blur",
                                               "fg game", "engine.resumed", "focus", "engine.focus"}));
}

TEST_F(PlatformLifecycle, ListenersAreRemovedByTokenAndAThrowingOneIsLogged) {
    // The weights tell the listeners apart: the removed one would add 1 and the last one adds 10.
    // A total of exactly 10 shows that removal worked and that the exception did not stop the
    // listeners after it.
    int calls = 0;
    auto removed = Lifecycle::AddToBackgroundListener([&](bool) { ++calls; });
    Lifecycle::AddToBackgroundListener([](bool) { throw std::runtime_error("listener broke"); });
    Lifecycle::AddToBackgroundListener([&](bool) { calls += 10; });
    Lifecycle::RemoveListener(removed);
    // A token that was not handed out here is ignored without an error.
    Lifecycle::RemoveListener(9999);
    Lifecycle::Pause();
    EXPECT_EQ(calls, 10);
    EXPECT_EQ(log.Count(LogType::Exception), 1u);
}

TEST_F(PlatformLifecycle, AMoveFromAnotherThreadReachesTheEngineOnTheMainThreadNextFrame) {
    GameObject::Create("r")->AddComponent<PauseRecorder>(&trace);
    bool listenerOnReportingThread = false;
    std::thread::id reporter;
    Lifecycle::AddToBackgroundListener([&](bool) {
        reporter = std::this_thread::get_id();
        listenerOnReportingThread = !MainThread::IsCurrent();
    });
    // Joining at once orders the thread's writes to reporter and the flag before the reads below,
    // so neither needs to be atomic.
    std::thread([] { Lifecycle::Pause(); }).join();
    EXPECT_TRUE(listenerOnReportingThread);
    EXPECT_NE(reporter, std::this_thread::get_id());
    EXPECT_TRUE(trace.empty()) << "behaviours only hear of it on the main thread";
    engine.Tick(1 / 60.0);
    EXPECT_EQ(trace, (std::vector<std::string>{"engine.paused"}));
}

TEST_F(PlatformLifecycle, QuitTellsItsListenersOnceAndAsksTheEngineToQuit) {
    int quits = 0;
    Lifecycle::AddQuitListener([&] { ++quits; });
    Lifecycle::Quit();
    // The repeated request must not reach the listener again, so the count stays at one.
    Lifecycle::Quit();
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(Lifecycle::IsQuitting());
    EXPECT_FALSE(Lifecycle::IsPlayerRunning());
    EXPECT_TRUE(engine.QuitRequested());
}

// Only raises the move and leaves the listeners to DispatchPending, because code that may allocate
// memory or take a lock must not run inside a signal handler.
extern "C" void RaisePauseFromSignal(int) {
    Lifecycle::RaiseFromSignal(Lifecycle::Move::Pause);
}

TEST_F(PlatformLifecycle, MovesRaisedBySignalsAreReportedByDispatchPending) {
    std::vector<std::string> moves;
    Lifecycle::AddToBackgroundListener([&](bool) { moves.push_back("bg"); });
    Lifecycle::AddToForegroundListener([&](bool) { moves.push_back("fg"); });
    Lifecycle::AddFocusListener([&](bool f) { moves.push_back(f ? "focus" : "blur"); });
    Lifecycle::AddQuitListener([&] { moves.push_back("quit"); });

    auto old = std::signal(SIGUSR1, RaisePauseFromSignal);
    // raise returns only after the handler has run on this thread, so the check that follows is
    // not a race. The earlier handler is put back straight away.
    std::raise(SIGUSR1);
    std::signal(SIGUSR1, old);
    EXPECT_TRUE(moves.empty()) << "nothing runs inside the signal handler";
    Lifecycle::RaiseFromSignal(Lifecycle::Move::FocusLost);
    Lifecycle::DispatchPending();
    // A focus move does not replace a pending pause: both are kept, and the pause is reported
    // first.
    EXPECT_EQ(moves, (std::vector<std::string>{"bg", "blur"}));

    Lifecycle::RaiseFromSignal(Lifecycle::Move::Pause);
    Lifecycle::RaiseFromSignal(Lifecycle::Move::Resume);  // the last one raised wins
    Lifecycle::RaiseFromSignal(Lifecycle::Move::Quit);
    // Pause was overwritten by Resume, so only "fg" is added, followed by "quit". The second
    // dispatch finds nothing pending and adds nothing.
    Lifecycle::DispatchPending();
    Lifecycle::DispatchPending();
    EXPECT_EQ(moves, (std::vector<std::string>{"bg", "blur", "fg", "quit"}));
}

// --- connectivity ----------------------------------------------------------------------------

TEST(PlatformConnectivity, TheOverrideDecidesEveryAnswerUntilCleared) {
    const struct {
        NetworkReachability value;
        bool reachable;
    } cases[] = {{NetworkReachability::NotReachable, false},
                 {NetworkReachability::ReachableViaCarrierDataNetwork, true},
                 {NetworkReachability::ReachableViaLocalAreaNetwork, true}};
    for (auto& c : cases) {
        Connectivity::SetOverride(c.value);
        EXPECT_EQ(Connectivity::Reachability(), c.value);
        EXPECT_EQ(Connectivity::IsReachable(), c.reachable);
    }
    Connectivity::ClearOverride();
    EXPECT_FALSE(Connectivity::Override().has_value());
    // The state of the host's network is unknown, so this only checks that the two answers agree
    // with each other.
    NetworkReachability system = Connectivity::Reachability();
    EXPECT_EQ(Connectivity::IsReachable(), system != NetworkReachability::NotReachable);
}

// --- dialogs ---------------------------------------------------------------------------------

using PlatformDialogs = EngineTest;

// Two buttons make 0 and 1 the valid answers; on the terminal they are typed as 1 and 2.
Dialog Consent() {
    return {"Privacy Policy Updates", "Read it.", {"CONTINUE", "LATER"}, 0};
}

TEST_F(PlatformDialogs, ScriptedAnswersArriveOnTheMainThreadInALaterFrame) {
    auto dialogs = std::make_shared<ScriptedDialogService>();
    Dialogs::SetService(dialogs);
    std::vector<int> answers;
    // Runs for every answer, so the thread check covers the queued answer as well as the one made
    // through Choose.
    auto record = [&](int button) {
        EXPECT_TRUE(MainThread::IsCurrent());
        answers.push_back(button);
    };

    dialogs->QueueAnswer(1);
    Dialogs::Show(Consent(), record);  // takes the queued answer
    Dialogs::Show(Consent(), record);  // stays open
    EXPECT_TRUE(answers.empty()) << "never inside Show";
    engine.Tick(1 / 60.0);
    EXPECT_EQ(answers, (std::vector<int>{1}));
    EXPECT_EQ(dialogs->OpenCount(), 1u);

    // Index 2 is one past the last of the two buttons.
    EXPECT_THROW(dialogs->Choose(2), std::out_of_range);
    EXPECT_EQ(dialogs->OpenCount(), 1u) << "a bad answer leaves the dialog open";
    dialogs->Choose(0);
    EXPECT_EQ(answers.size(), 1u) << "never inside Choose";
    engine.Tick(1 / 60.0);
    EXPECT_EQ(answers, (std::vector<int>{1, 0}));
    // Button 0 would be valid, but both dialogs have been answered by now, so there is nothing
    // left to choose for.
    EXPECT_THROW(dialogs->Choose(0), std::logic_error);
    ASSERT_EQ(dialogs->Shown().size(), 2u);
    EXPECT_EQ(dialogs->Shown()[0].title, "Privacy Policy Updates");
    // The service is set globally, so it is taken out again before another test shows a dialog.
    Dialogs::SetService(nullptr);
}

TEST_F(PlatformDialogs, ADialogNeedsButtonsAndAValidDefault) {
    ScriptedDialogService dialogs;
    EXPECT_THROW(dialogs.Show({"t", "m", {}, 0}, [](int) {}), std::invalid_argument);
    EXPECT_THROW(dialogs.Show({"t", "m", {"OK"}, 1}, [](int) {}), std::out_of_range);
    // A refused dialog is not recorded as shown.
    EXPECT_TRUE(dialogs.Shown().empty());
}

TEST_F(PlatformDialogs, WithoutATerminalNobodyAnswersForThePlayer) {
    int fds[2];
    // The read end of a pipe is a valid descriptor but not a terminal, which is the condition this
    // test needs.
    ASSERT_EQ(::pipe(fds), 0);
    {
        TerminalDialogService terminal(fds[0], stderr);
        // -1 cannot be a button index, so it stands for "no answer yet", and the default button 0
        // would be noticed.
        int answer = -1;
        terminal.Show(Consent(), [&](int b) { answer = b; });
        engine.RunFrames(3);
        EXPECT_EQ(answer, -1) << "not even the default button";
        EXPECT_EQ(log.Count(LogType::Warning), 1u) << "the log says it was left unanswered";
    }
    ::close(fds[0]);
    ::close(fds[1]);
}

TEST_F(PlatformDialogs, OnATerminalThePlayerTypesTheButtonsNumber) {
    // The master end plays the player's keyboard and the slave end is the terminal the service
    // reads. grantpt and unlockpt must succeed before the slave is opened. O_NOCTTY keeps either
    // end from becoming the controlling terminal of the test process.
    int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    int slave = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
    ASSERT_GE(slave, 0);
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    {
        // The inner scope destroys the service before the stream and descriptors it was given are
        // closed.
        TerminalDialogService terminal(slave, out);
        int answer = -1;
        terminal.Show(Consent(), [&](int b) { answer = b; });
        const char typed[] = "7\n2\n";  // not a button, then the second one
        // The size less one leaves out the string's terminator, so four bytes are typed.
        ASSERT_EQ(::write(master, typed, sizeof typed - 1), static_cast<ssize_t>(sizeof typed - 1));
        // The loop normally ends as soon as an answer arrives; the 30 seconds only bound a failing
        // run. It ticks while waiting because the answer is delivered through the engine's frames.
        auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (answer < 0 && std::chrono::steady_clock::now() < limit) {
            engine.Tick(1 / 60.0);
            std::this_thread::yield();
        }
        EXPECT_EQ(answer, 1);
    }
    // A stream needs repositioning between writing and reading.
    std::rewind(out);
    std::string printed;
    // c is an int so that EOF stays distinct from a byte of value 255.
    for (int c; (c = std::fgetc(out)) != EOF;) printed += static_cast<char>(c);
    EXPECT_NE(printed.find("1) CONTINUE"), std::string::npos);
    EXPECT_NE(printed.find("'7' is not one of the buttons."), std::string::npos);
    std::fclose(out);
    ::close(slave);
    ::close(master);
}

TEST(PlatformDialogRender, LinksAreShownWithTheirAddresses) {
    Dialog d{"Privacy Policy Updates",
             "read our <a href=\"https://p.example\">Privacy Policy </a>and <a "
             "href=\"https://t.example\">Terms</a>.",
             {"CONTINUE"},
             0};
    // The address follows the link's text in parentheses. The space inside "Privacy Policy
    // </a>and" ends up behind the address, so the words neither run together nor gain a double
    // space.
    EXPECT_EQ(TerminalDialogService::Render(d),
              "== Privacy Policy Updates ==\n"
              "read our Privacy Policy (https://p.example) and Terms (https://t.example).\n"
              "  1) CONTINUE");
    // Without a closing tag the markup is not treated as a link and is printed as it stands.
    d.message = "broken <a href=\"x\">link";
    EXPECT_NE(TerminalDialogService::Render(d).find("broken <a href=\"x\">link"), std::string::npos);
}

}  // namespace
}  // namespace engine::testing

TEST(GlobalRandomTest, RepeatsFromASeedStaysInRangeAndTakesAnInjectedSource) {
    engine::Random::InitState(7);
    std::vector<std::int32_t> first;
    // The upper bound is exclusive, so these draws may give -3 to 3 but not 4.
    for (int i = 0; i < 50; ++i) first.push_back(engine::Random::Range(-3, 4));
    engine::Random::InitState(7);
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(engine::Random::Range(-3, 4), first[static_cast<std::size_t>(i)]);
        EXPECT_GE(first[static_cast<std::size_t>(i)], -3);
        EXPECT_LT(first[static_cast<std::size_t>(i)], 4);
    }
    // An empty range gives its lower bound.
    EXPECT_EQ(engine::Random::Range(5, 5), 5);
    // The source receives the bounds and its result is used directly: 10 - 1 = 9.
    engine::Random::SetSource([](std::int32_t, std::int32_t max) { return max - 1; });
    EXPECT_EQ(engine::Random::Range(0, 10), 9);
    // Here the source answers 10 + 3 = 13, outside the range from 2 up to 10, and the call falls
    // back to the lower bound, 2.
    engine::Random::SetSource([](std::int32_t, std::int32_t max) { return max + 3; });
    EXPECT_EQ(engine::Random::Range(2, 10), 2);
    // The source and seed are global, so the injected source is removed and the generator reseeded
    // for whatever runs next.
    engine::Random::SetSource(nullptr);
    engine::Random::InitState(1);
}
