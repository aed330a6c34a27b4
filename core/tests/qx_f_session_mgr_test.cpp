/*
 * Runs the session manager against a fake clock and a preference file in a temporary directory,
 * then checks stored keys, getters, listener calls and log lines. The fixture plays the part of a
 * process: launching builds the engine and initialises the manager, and quitting drops the
 * in-memory state while the file and the clock carry on, so a relaunch sees what the last run
 * stored. Tests move the clock, report pause or resume, often from another thread, and then run
 * frames. The check that ends a session works on its own thread and its listeners are called from
 * a frame, so those results have to be pumped for, not read straight away.
 */
#include "core/platform/qx_f_session_mgr.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/log/log_manager.h"
#include "core/pattern/singleton_registry.h"
#include "core/platform/date_time_utils.h"
#include "core/platform/qx_f_app_info.h"
#include "core/platform/qx_preferences.h"
#include "engine/app_paths.h"
#include "engine/engine.h"
#include "engine/lifecycle.h"
#include "engine/platform/preferences.h"
#include "testing/log/log_recorder.h"
#include "testing/log_capture.h"
#include "testing/temp_dir.h"
#include "testing/waiting.h"

namespace qx_f_session_mgr_test {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using QxFramework::DateTimeUtils;
using QxFramework::QxFSessionMgr;
using QxFramework::QxPreferences;

constexpr std::int64_t kT0 = 1709634030000;  // 2024-03-05 10:20:30 UTC, local time on this test's clock
constexpr std::int64_t kSecond = 1000;
constexpr std::int64_t kDay = 86400 * kSecond;
// The suffix is the local date of kT0, which equals the UTC date because the fixture sets a zero
// offset. It stays today's key for the next 49170 seconds, until midnight.
constexpr const char* kTodayCounter = "SessionKeyLoginDayCountPrefix20240305";

// The fallback text keeps a missing key distinct from a stored "0" or an empty string.
std::string Text(const char* key) {
    return QxPreferences::GetString(key, "<absent>");
}
// Joins before returning, so whatever the report does on its own thread is finished when the
// caller goes on. Work posted to the main thread still waits for a frame.
void OnOtherThread(const std::function<void()>& report) {
    std::thread(report).join();
}
// Moves the fake clock without sleeping. The shift survives Quit and Launch, which is how a test
// places a relaunch later in the day or on the next one.
void Play(std::int64_t ms) {
    DateTimeUtils::AdvanceUtcNowForTests(ms);
}

// What the session listeners saw, and on which thread.
struct Listeners {
    std::vector<std::int32_t> starts;
    std::vector<std::int64_t> ends;
    // Shared by both callbacks in call order, so one end followed by one start leaves two ids
    // here.
    std::vector<std::thread::id> threads;
    void OnStart(std::int32_t count) {
        starts.push_back(count);
        threads.push_back(std::this_thread::get_id());
    }
    void OnEnd(std::int64_t duration) {
        ends.push_back(duration);
        threads.push_back(std::this_thread::get_id());
    }
    // Registers pointers to this object, so it must stay in place while frames can still deliver
    // calls. The registrations belong to the current manager and do not carry over a relaunch.
    void AddTo(QxFSessionMgr& m) {
        m.AddSessionStartListener({this, &Listeners::OnStart});
        m.AddSessionEndListener({this, &Listeners::OnEnd});
    }
};

class QxFSessionTest : public ::testing::Test {
protected:
    // The path and the clock must be set before Launch, because Init already reads the stored
    // values and stamps the session start with the current time.
    void SetUp() override {
        engine::AppPaths::SetDataPath(dir);
        DateTimeUtils::SetUtcNowForTests(kT0);
        DateTimeUtils::SetLocalOffsetForTests(0s);
        Launch();
    }
    // Quits first, so the manager is gone before the real clock and the default data path come
    // back.
    void TearDown() override {
        Quit();
        DateTimeUtils::ResetClockForTests();
        engine::AppPaths::SetDataPath({});
    }

    // A process: an engine, the app facts and the session manager, over the preference file.
    void Launch() {
        engine::Lifecycle::ResetForTests();
        engine::Preferences::ResetForTests();
        QxFramework::QxFAppInfo::ResetForTests();
        // Added before Init so that failures while reading stored values are recorded too. Quit
        // resets the log manager with the other singletons, so each launch needs its own recorder;
        // they all append to the same lines.
        Basic::Log::LogManager::Instance().AddLogger(std::make_unique<corvane::testing::LogRecorder>(&lines));
        running.emplace();
        QxFramework::QxFAppInfo::Init();
        Mgr().Init();
    }
    // Everything in memory is dropped, as when the process dies; the end check stops with it.
    void Quit() {
        // The engine goes before the singletons, and the preference reset drops the values held in
        // memory but leaves the file for the next Launch.
        running.reset();
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
        engine::Lifecycle::ResetForTests();
        engine::Preferences::ResetForTests();
    }
    void Relaunch() {
        Quit();
        Launch();
    }
    QxFSessionMgr& Mgr() { return *QxFSessionMgr::Instance(); }
    // Runs frames until the condition holds (the end check runs on its own thread).
    bool PumpUntil(const std::function<bool()>& done) {
        // Each poll runs one frame, since listener calls posted to the main thread are delivered
        // there. Frames do not move the fake clock, so a test must play the needed time first.
        return corvane::testing::Eventually([&] {
            running->Tick(1 / 60.0);
            return done();
        });
    }
    // Returns the fatal messages in the order logged, across every launch of the test, because
    // lines is not cleared by Quit.
    std::vector<std::string> Fatal() const {
        std::vector<std::string> out;
        for (auto& l : lines)
            if (l.fatal) out.push_back(l.msg);
        return out;
    }

    // Declared before dir, whose initialiser asks it for the path.
    corvane::testing::TempDir temp{"qx-session"};
    const fs::path dir = temp.Path();
    corvane::testing::LogCapture log;
    // The recorders hold a pointer to this vector, so it has to outlive the log manager they are
    // added to.
    std::vector<corvane::testing::LoggedLine> lines;
    std::optional<engine::Engine> running;
};

// Accepts exactly 32 lower-case hex digits; a dashed or upper-case form fails.
bool IsSessionId(const std::string& id) {
    if (id.size() != 32) return false;
    for (char c : id)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

TEST_F(QxFSessionTest, TheColdStartCountsTheLaunchAndTheFirstLaunchOfEachDay) {
    EXPECT_TRUE(IsSessionId(Mgr().GetSessionId())) << Mgr().GetSessionId();
    EXPECT_EQ(QxPreferences::GetInt("SessionKeyColdLaunchCount"), 1);
    // The day total grows on the first launch of a date, while the dated counter grows on each
    // launch. After two launches on one day they read 1 and 2.
    EXPECT_EQ(QxPreferences::GetInt("SessionKeyTotalLoginDayCount"), 1);
    EXPECT_EQ(QxPreferences::GetInt(kTodayCounter), 1);
    EXPECT_EQ(Text("today_session_total_time"), "0");
    EXPECT_EQ(Text("first_session_start_time"), std::to_string(kT0));
    EXPECT_EQ(Mgr().GetCurrentSessionStartTime(), kT0);
    bool logged = false;
    // Other messages may surround the expected one, so any match among the entries is enough.
    for (auto& e : log.Entries())
        logged |= e.message ==
                  "SessionDebug QxFSessionMgr StartSession _sessionStartCount: 1, _totalSessionTimeLong 0 , "
                  "_todaySessionTimeLong 0";
    EXPECT_TRUE(logged);

    Play(3600 * kSecond);
    Relaunch();  // later that day
    EXPECT_EQ(QxPreferences::GetInt("SessionKeyColdLaunchCount"), 2);
    EXPECT_EQ(QxPreferences::GetInt("SessionKeyTotalLoginDayCount"), 1);
    EXPECT_EQ(QxPreferences::GetInt(kTodayCounter), 2);
    EXPECT_EQ(Mgr().GetFirstSessionStartTime(), kT0);
    EXPECT_EQ(Mgr().GetCurrentSessionStartTime(), kT0 + 3600 * kSecond);

    // The clock is now one day and one hour past kT0, on 2024-03-06, so a new dated counter starts
    // at 1 and the day total goes to 2.
    Play(kDay);
    Relaunch();  // the next day
    EXPECT_EQ(QxPreferences::GetInt("SessionKeyTotalLoginDayCount"), 2);
    EXPECT_EQ(QxPreferences::GetInt("SessionKeyLoginDayCountPrefix20240306"), 1);
}

TEST_F(QxFSessionTest, AShortAbsenceContinuesTheSession) {
    Listeners seen;
    seen.AddTo(Mgr());
    std::string id = Mgr().GetSessionId();
    Play(30 * kSecond);
    OnOtherThread([] { engine::Lifecycle::Pause(); });
    // The duration is stored on the reporting thread before Pause returns, with no frame run. If
    // the process dies in the background, this value is what the next launch can still count.
    EXPECT_EQ(Text("session_duration_need_to_report"), "30000");
    EXPECT_EQ(Text("session_application_last_exit_time"), std::to_string(kT0 + 30 * kSecond));
    // Five seconds stay below the default ten-second limit, so the return belongs to the same
    // session.
    Play(5 * kSecond);
    OnOtherThread([] { engine::Lifecycle::Resume(); });
    // Gives a wrongly posted start or end call the chance to arrive before the lists are checked
    // for being empty.
    running->RunFrames(10);
    EXPECT_TRUE(seen.starts.empty());
    EXPECT_TRUE(seen.ends.empty());
    EXPECT_EQ(Mgr().GetSessionId(), id);
    EXPECT_EQ(Mgr().GetCurrentSessionTime(), 35 * kSecond);  // the absence counts
}

TEST_F(QxFSessionTest, TenSecondsInTheBackgroundEndTheSessionAndTheReturnStartsANewOne) {
    Listeners seen;
    seen.AddTo(Mgr());
    std::string firstId = Mgr().GetSessionId();
    Play(30 * kSecond);
    OnOtherThread([] { engine::Lifecycle::Pause(); });
    Play(12 * kSecond);
    ASSERT_TRUE(PumpUntil([&] { return !seen.ends.empty(); }));
    // The reported duration stops at the move to the background: 30 s, not 42 s. The end time
    // below is when the session was closed, 30 + 12 = 42 s after kT0.
    EXPECT_EQ(seen.ends, std::vector<std::int64_t>{30 * kSecond});
    EXPECT_EQ(Mgr().GetLastSessionTime(), 30 * kSecond);
    EXPECT_EQ(Text("first_session_total_time"), "30000");
    EXPECT_EQ(Text("today_session_total_time"), "30000");
    EXPECT_EQ(Mgr().GetLastSessionEndTimeLong(), kT0 + 42 * kSecond);
    EXPECT_EQ(Mgr().GetFirstSessionEndTimeLong(), kT0 + 42 * kSecond);
    // Once the session is counted the pending value must go, or the next launch would add the same
    // 30 s again.
    EXPECT_FALSE(QxPreferences::HasKey("session_duration_need_to_report"));

    OnOtherThread([] { engine::Lifecycle::Resume(); });
    ASSERT_TRUE(PumpUntil([&] { return !seen.starts.empty(); }));
    // The launch itself started session 1 before the listener was added, so the first count seen
    // here is 2.
    EXPECT_EQ(seen.starts, std::vector<std::int32_t>{2});
    // Pause and Resume were both reported from other threads, yet the end and the start reach
    // their listeners on the thread that runs the frames.
    EXPECT_EQ(seen.threads,
              (std::vector<std::thread::id>{std::this_thread::get_id(), std::this_thread::get_id()}));
    EXPECT_NE(Mgr().GetSessionId(), firstId);
    EXPECT_TRUE(IsSessionId(Mgr().GetSessionId()));
    // A new session within the same process is not a cold launch.
    EXPECT_EQ(QxPreferences::GetInt("SessionKeyColdLaunchCount"), 1);
    EXPECT_EQ(Mgr().GetCurrentSessionStartTime(), kT0 + 42 * kSecond);
    Play(10 * kSecond);
    // Finished sessions plus the running one: 30 + 10 = 40 s. The 12 s in the background belong to
    // neither.
    EXPECT_EQ(Mgr().GetTotalSessionTime(), 40 * kSecond);
    EXPECT_EQ(Mgr().GetTodaySessionTime(), 40 * kSecond);
    EXPECT_EQ(Mgr().GetFirstSessionEndTimeLong(), kT0 + 42 * kSecond);
}

TEST_F(QxFSessionTest, OnlyTheLatestMoveToTheBackgroundStartsTheWaitThatEndsTheSession) {
    Listeners seen;
    seen.AddTo(Mgr());
    engine::Lifecycle::Pause();  // at 0 s
    Play(4 * kSecond);
    engine::Lifecycle::Resume();
    Play(4 * kSecond);
    engine::Lifecycle::Pause();  // at 8 s
    Play(4 * kSecond);           // 12 s: the first wait would be over
    running->RunFrames(3);
    // Brings the clock to 17.999 s, one millisecond short of ten seconds after the pause at 8 s.
    Play(6 * kSecond - 1);
    running->RunFrames(3);
    EXPECT_TRUE(seen.ends.empty());
    Play(1);  // 18 s
    ASSERT_TRUE(PumpUntil([&] { return !seen.ends.empty(); }));
    // The duration runs from the session start to the last pause, 8 s, and so includes the short
    // absence between 0 s and 4 s.
    EXPECT_EQ(seen.ends, std::vector<std::int64_t>{8 * kSecond});
    EXPECT_EQ(Mgr().GetLastSessionEndTimeLong(), kT0 + 18 * kSecond);
}

TEST_F(QxFSessionTest, ADurationLeftByAProcessKilledInTheBackgroundIsCountedAtTheNextLaunch) {
    // The child gets a copy of the clock and the manager but shares the preference file, so what
    // it stores is visible here while its clock moves are not.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // An exception must not unwind into the test framework inside the child. Exit codes 3 and
        // 4 tell a failure from the intended kill, which runs no destructors or exit handlers, so
        // just what Pause wrote to disk remains.
        try {
            Play(20 * kSecond);
            engine::Lifecycle::Pause();
            Play(3 * kSecond);
        } catch (...) {
            ::_exit(3);
        }
        ::kill(::getpid(), SIGKILL);
        ::_exit(4);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;

    Play(23 * kSecond);                                 // this process's clock did not move with the child's
    EXPECT_EQ(Mgr().GetFirstApplicationExitTime(), 0);  // still the first run here
    // Reloads the file, finds the child's pending 20000 and adds it to both totals, as the launch
    // falls on the same day.
    Relaunch();
    EXPECT_EQ(Text("first_session_total_time"), "20000");
    EXPECT_EQ(Text("today_session_total_time"), "20000");
    EXPECT_EQ(Mgr().GetSupplementarySessionEndDuration(), 20 * kSecond);
    EXPECT_FALSE(QxPreferences::HasKey("session_duration_need_to_report"));
    EXPECT_EQ(Mgr().GetTotalSessionTime(), 20 * kSecond);
    EXPECT_EQ(Mgr().GetFirstApplicationExitTime(), kT0 + 20 * kSecond);
    EXPECT_EQ(Mgr().GetLastApplicationToBackground(), kT0 + 20 * kSecond);
}

TEST_F(QxFSessionTest, AnUnrecordedDurationCountsForTodayOnlyWhenTheNextLaunchIsTheSameDay) {
    struct Case {
        std::int64_t relaunchAfter;
        const char* today;
    };
    // The clock is not set back between cases, so the second starts 24 s after the first. What
    // matters is whether the relaunch crosses midnight: one second later does not, one day later
    // does.
    for (Case c : {Case{kSecond, "20000"}, Case{kDay, "0"}}) {
        // An empty store followed by a relaunch makes the case a first run again, with totals
        // starting from zero.
        QxPreferences::DeleteAll();
        Relaunch();
        Play(20 * kSecond);
        engine::Lifecycle::Pause();
        Play(3 * kSecond);
        // Just 3 s have passed in the background, so the 20 s are still pending when the process
        // goes away.
        Quit();  // before the end check
        Play(c.relaunchAfter);
        Launch();
        EXPECT_EQ(Text("first_session_total_time"), "20000") << c.relaunchAfter;
        EXPECT_EQ(Text("today_session_total_time"), c.today) << c.relaunchAfter;
        EXPECT_EQ(Mgr().GetSupplementarySessionEndDuration(), 20 * kSecond);
    }
}

TEST_F(QxFSessionTest, TheFirstApplicationExitTimeIsTheFirstRunsLastMoveToTheBackground) {
    // Pauses fall at 10 s and 20 s of the first run. The later one replaces the earlier, and the
    // getter stays 0 until the next launch.
    Play(10 * kSecond);
    engine::Lifecycle::Pause();
    engine::Lifecycle::Resume();
    Play(10 * kSecond);
    engine::Lifecycle::Pause();
    EXPECT_EQ(Mgr().GetFirstApplicationExitTime(), 0);
    Relaunch();
    EXPECT_EQ(Mgr().GetFirstApplicationExitTime(), kT0 + 20 * kSecond);
    Play(10 * kSecond);
    engine::Lifecycle::Pause();
    // The pause at 30 s belongs to the second run, so it moves the last background time but leaves
    // the first run's value at 20 s.
    EXPECT_EQ(Mgr().GetFirstApplicationExitTime(), kT0 + 20 * kSecond);
    EXPECT_EQ(Mgr().GetLastApplicationToBackground(), kT0 + 30 * kSecond);
}

TEST_F(QxFSessionTest, FocusGainsCountTheDayOnceAndEveryFocusListenerRuns) {
    std::vector<bool> seen;
    // Registered first, so the second listener being called shows that a failure does not stop the
    // rest. Two focus changes give two log lines.
    Mgr().AddApplicationFocusChangeListener([](bool) { throw std::runtime_error("focus listener failed"); });
    Mgr().AddApplicationFocusChangeListener([&](bool focus) { seen.push_back(focus); });
    running->SetApplicationFocus(false);
    running->SetApplicationFocus(true);
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
    EXPECT_EQ(Fatal(), (std::vector<std::string>{"SessionMgr - Focus callback error.",
                                                 "SessionMgr - Focus callback error."}));
    // The launch counted 1 and the regained focus 2; losing focus added nothing.
    EXPECT_EQ(QxPreferences::GetInt(kTodayCounter), 2);
    EXPECT_EQ(QxPreferences::GetInt("SessionKeyTotalLoginDayCount"), 1);

    Play(30 * kSecond);
    // A non-zero value makes the reset visible when the date changes.
    QxPreferences::SetString("today_session_total_time", "5000");
    Play(kDay);
    running->SetApplicationFocus(true);  // the first focus of a new day
    EXPECT_EQ(QxPreferences::GetInt("SessionKeyTotalLoginDayCount"), 2);
    EXPECT_EQ(QxPreferences::GetInt("SessionKeyLoginDayCountPrefix20240306"), 1);
    EXPECT_EQ(Text("today_session_total_time"), "0");
}

TEST_F(QxFSessionTest, ListenerFailuresAreLoggedAndLeaveTheSessionsGoingOn) {
    // A current-thread listener added after the session manager fails; the manager's own ran.
    auto& lifecycle = QxFramework::QxLifecycleManager::Instance();
    // The manager registered its own listener during Init, ahead of this one, so the pending
    // duration is stored before the exception ends the round.
    lifecycle.AddApplicationToBackgroundOnCurrentThreadAction(
        [](bool) { throw std::runtime_error("bg failed"); });
    Listeners after;
    // Both throwing listeners go in ahead of the recording ones, which are therefore skipped.
    Mgr().AddSessionEndListener([](std::int64_t) { throw std::runtime_error("end failed"); });
    Mgr().AddSessionStartListener([](std::int32_t) { throw std::runtime_error("start failed"); });
    after.AddTo(Mgr());

    Play(30 * kSecond);
    OnOtherThread([] { engine::Lifecycle::Pause(); });
    EXPECT_EQ(Text("session_duration_need_to_report"), "30000");
    Play(10 * kSecond);
    // The first message comes at once from the pause, the second from the end check after ten
    // seconds.
    ASSERT_TRUE(PumpUntil([&] { return Fatal().size() == 2; }));
    OnOtherThread([] { engine::Lifecycle::Resume(); });
    // A failing start listener is logged under the foreground message, whose trailing space is
    // part of the expected text.
    ASSERT_TRUE(PumpUntil([&] { return Fatal().size() == 3; }));
    EXPECT_EQ(Fatal(), (std::vector<std::string>{"SessionMgr - QxLifecycleManager To Background Crash",
                                                 "SessionMgr - DelayToCallSessionEndAction error",
                                                 "SessionMgr - QxLifecycleManager To Foreground Crash "}));
    EXPECT_TRUE(after.ends.empty());  // skipped after the failing listener
    EXPECT_TRUE(after.starts.empty());
    // The session is still counted and the next one still begins, at 30 + 10 = 40 s, although
    // listeners failed on both occasions.
    EXPECT_EQ(Text("first_session_total_time"), "30000");
    EXPECT_TRUE(IsSessionId(Mgr().GetSessionId()));
    EXPECT_EQ(Mgr().GetCurrentSessionStartTime(), kT0 + 40 * kSecond);
}

TEST_F(QxFSessionTest, AnUnreadableStoredTotalIsLoggedAndCountsAsNone) {
    // One unreadable and one valid total show that each is read on its own: the first falls back
    // to 0 and the second keeps its 12 s.
    QxPreferences::SetString("first_session_total_time", "lots");
    QxPreferences::SetString("today_session_total_time", "12000");
    Relaunch();
    EXPECT_EQ(Fatal(), std::vector<std::string>{"SessionMgr - ReadSessionTime Failed"});
    EXPECT_EQ(Mgr().GetTotalSessionTime(), 0);
    EXPECT_EQ(Mgr().GetTodaySessionTime(), 12 * kSecond);
    Play(5 * kSecond);
    // Ends the session directly, without the background wait. The given 5000 is added to both
    // totals: 0 + 5000 and 12000 + 5000 = 17000.
    Mgr().EndSession(5 * kSecond);
    EXPECT_EQ(Text("first_session_total_time"), "5000");
    EXPECT_EQ(Text("today_session_total_time"), "17000");
}

TEST_F(QxFSessionTest, TheBackgroundTimeThatEndsASessionCanBeChanged) {
    Listeners seen;
    seen.AddTo(Mgr());
    // The limit is in milliseconds and is set before the pause whose wait it governs. With the
    // default limit, the 2 s played below would not end the session.
    Mgr().SetTimeFromBackToBackgroundToSessionEnd(2000);
    Play(7 * kSecond);
    engine::Lifecycle::Pause();
    Play(2 * kSecond);
    ASSERT_TRUE(PumpUntil([&] { return !seen.ends.empty(); }));
    EXPECT_EQ(seen.ends, std::vector<std::int64_t>{7 * kSecond});
    bool logged = false;
    for (auto& e : log.Entries())
        logged |= e.message == "SessionDebug QxFSessionMgr EndSession: duration7000:";
    EXPECT_TRUE(logged);
}

}  // namespace qx_f_session_mgr_test
