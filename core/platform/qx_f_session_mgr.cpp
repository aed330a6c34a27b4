/*
 * Splits the app's running time into sessions and keeps their times and counts in the preferences.
 * Awake counts the launch, adds time that a dead process left behind, registers for foreground and
 * background moves and starts the first session. A move to background starts a timed wait on a
 * worker thread; if the app is still away when it runs out, the session ends, and the next move to
 * foreground starts another. mutex_ guards the state these threads share; reports and listener
 * snapshots are gathered under it and used after its release.
 */
#include "core/platform/qx_f_session_mgr.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <stdexcept>
#include <utility>

#include "core/log/log_manager.h"
#include "core/log/log_modules.h"
#include "core/platform/date_time_utils.h"
#include "core/platform/qx_f_app_info.h"
#include "core/platform/qx_f_constants.h"
#include "core/platform/qx_preferences.h"
#include "engine/log.h"
#include "engine/main_thread.h"
#include "engine/uuid.h"

namespace QxFramework {
namespace {

using Basic::Log::Interface::LogModules::SessionMgr;

constexpr const char* KeyTotalLoginDayCount = "SessionKeyTotalLoginDayCount";
constexpr const char* KeyColdLaunchCount = "SessionKeyColdLaunchCount";
constexpr const char* KeyFirstSessionStartTime = "first_session_start_time";
// Despite its text, the sum over all ended sessions, not the first one's time.
constexpr const char* KeyTotalTime = "first_session_total_time";
constexpr const char* KeyTodayTime = "today_session_total_time";
constexpr const char* KeySessionEndTime = "ss_pref_key_session_end_time";
constexpr const char* KeyFirstSessionEndTime = "ss_pref_key_first_session_end_time";
// Present from a move to background until the end check or the next Awake takes it away.
constexpr const char* KeyDurationNeedToReport = "session_duration_need_to_report";
constexpr const char* KeyLastExitTime = "session_application_last_exit_time";
constexpr const char* KeyFirstApplicationEndTime = "session_first_application_end_time";
// Set by a launch that finds an exit time already stored; from then on that time is frozen.
constexpr const char* KeyFirstApplicationEndTimeMarked = "first_application_end_time_marked";

constexpr const char* kToForegroundCrash = "QxLifecycleManager To Foreground Crash ";
constexpr const char* kEndCheckError = "DelayToCallSessionEndAction error";

// The end check reads the clock at least this often: a wall clock (or a test's clock) can
// jump, which a sleep until a computed deadline would not notice.
constexpr std::chrono::milliseconds kEndCheckRecheck{100};

std::int64_t Now() {
    return DateTimeUtils::GetUtcTimestamp();
}

// A stored time or duration; `fallback` when absent. An unreadable one also gives `fallback`
// and is reported: failing here would stop sessions on every launch.
std::int64_t ReadLong(const char* key, std::int64_t fallback, std::vector<std::exception_ptr>& errors) {
    try {
        if (!QxPreferences::HasKey(key)) return fallback;
        std::string text = QxPreferences::GetString(key, "0");
        std::int64_t value = 0;
        // Parsing stops at the first character that is no digit, so "12x" leaves end short of the
        // text's end and is rejected.
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (ec == std::errc() && end == text.data() + text.size() && !text.empty()) return value;
        throw std::invalid_argument(std::string(key) + " holds no decimal number: \"" + text + "\"");
    } catch (...) {
        errors.push_back(std::current_exception());
        return fallback;
    }
}

// Stored as decimal text, the form ReadLong parses.
void WriteLong(const char* key, std::int64_t value) {
    QxPreferences::SetString(key, std::to_string(value));
}

// Listeners run on the main thread: at once when already there, else in the next frame, where
// a failure has no caller to reach and is logged.
void OnMainThread(std::function<void()> call, const char* failure) {
    // A listener's exception reaches the caller only on this direct path.
    if (engine::MainThread::IsCurrent()) {
        call();
        return;
    }
    engine::MainThread::Post([call = std::move(call), failure] {
        try {
            call();
        } catch (...) {
            Basic::Log::LogManager::LogFatal(failure, std::current_exception(), SessionMgr, "P1");
        }
    });
}

}  // namespace

// Stands between the lifecycle callbacks and the manager. The callbacks share ownership of the
// gate, not of the manager, so one that arrives late finds no owner and does nothing.
struct QxFSessionMgr::Gate {
    std::mutex mutex;
    std::condition_variable idle;
    QxFSessionMgr* owner = nullptr;
    int running = 0;

    // Counts the call in under the gate's mutex but runs it without that mutex, so moves reported
    // by several threads don't block each other here.
    template <class F>
    void Enter(F&& call) {
        QxFSessionMgr* target;
        {
            std::lock_guard lock(mutex);
            if (!owner) return;
            target = owner;
            ++running;
        }
        // Leaves through a destructor so that a throwing call is counted out too; otherwise Close
        // would wait forever.
        struct Leave {
            Gate* gate;
            ~Leave() {
                std::lock_guard lock(gate->mutex);
                if (--gate->running == 0) gate->idle.notify_all();
            }
        } leave{this};
        call(*target);
    }
    // Turns new calls away, then waits for the running ones. Must not be called from inside a
    // gated call, which would wait for itself.
    void Close() {
        std::unique_lock lock(mutex);
        owner = nullptr;
        idle.wait(lock, [this] { return running == 0; });
    }
};

// Call without mutex_ held: gathering first and logging here keeps the logger out of the locked
// section.
void QxFSessionMgr::Report::Emit() const {
    for (auto& line : lines) engine::Debug::Log(line);
    for (auto& error : errors)
        Basic::Log::LogManager::LogFatal("ReadSessionTime Failed", error, SessionMgr, "P1");
}

QxFSessionMgr::QxFSessionMgr() : gate_(std::make_shared<Gate>()) {
    gate_->owner = this;
    toBackground_ = [gate = gate_](bool isInGameScene) {
        gate->Enter([&](QxFSessionMgr& m) { m.ApplicationToBackgroundOnCurrentThreadAction(isInGameScene); });
    };
    toForeground_ = [gate = gate_](bool isInGameScene) {
        gate->Enter([&](QxFSessionMgr& m) { m.ApplicationToForegroundOnCurrentThreadAction(isInGameScene); });
    };
}

// Repeats OnClean for owners that did not call it; after an earlier call the gate is closed,
// registered_ is false and the thread is joined, so little happens.
QxFSessionMgr::~QxFSessionMgr() {
    OnClean();
}

void QxFSessionMgr::Init() {}

// --- creation --------------------------------------------------------------------------------

void QxFSessionMgr::Awake() {
    QxFAppInfo::UpdateNetworkState();
    Report report;
    {
        std::lock_guard lock(mutex_);
        // Set before the session starts, because SessionColdStart stores this value as the first
        // session's start.
        _thisSessionStartTimeLong = Now();
        std::string todayKey = QxFConstants::KeyAppFocusCountToday();
        std::int32_t focusCount = QxPreferences::GetInt(todayKey, 0);
        QxPreferences::SetInt(todayKey, focusCount + 1);
        // An exit time found here comes from an earlier process, so moves to background in this
        // one must no longer overwrite it.
        if (QxPreferences::HasKey(KeyFirstApplicationEndTime))
            QxPreferences::SetInt(KeyFirstApplicationEndTimeMarked, 1);
        // No launch or focus gain has been counted today, so this is a new login day and the day's
        // play time restarts at 0.
        if (focusCount == 0) {
            QxPreferences::SetInt(KeyTotalLoginDayCount, QxPreferences::GetInt(KeyTotalLoginDayCount, 0) + 1);
            QxPreferences::SetString(KeyTodayTime, "0");
        }
        // The previous process went to the background and died before its session's end.
        if (QxPreferences::HasKey(KeyDurationNeedToReport)) {
            // With 5000 unreported and a stored total of 60000, the total becomes 65000. This must
            // precede SessionColdStart, which reads the totals as the new session's base.
            std::int64_t unreported = ReadLong(KeyDurationNeedToReport, 0, report.errors);
            WriteLong(KeyTotalTime, unreported + ReadLong(KeyTotalTime, 0, report.errors));
            // On the first launch of a day the carried time goes into the overall total only.
            if (focusCount != 0)
                WriteLong(KeyTodayTime, unreported + ReadLong(KeyTodayTime, 0, report.errors));
            _sessionDurationNotReport = unreported;
            // Removed once added, or the next launch would add the same time again.
            QxPreferences::DeleteKey(KeyDurationNeedToReport);
        }
    }
    report.Emit();
    auto& lifecycle = QxLifecycleManager::Instance();
    lifecycle.AddApplicationToBackgroundOnCurrentThreadAction(toBackground_);
    lifecycle.AddApplicationToForegroundOnCurrentThreadAction(toForeground_);
    registered_ = true;
    SessionColdStart();
}

void QxFSessionMgr::Start() {
    QxFAppInfo::UpdateNetworkState();
}

void QxFSessionMgr::OnClean() {
    // The gate closes first: after that no move can touch the manager or start the worker, so
    // unregistering and joining can follow.
    gate_->Close();
    if (registered_) {
        registered_ = false;
        auto& lifecycle = QxLifecycleManager::Instance();
        lifecycle.RemoveApplicationToBackgroundOnCurrentThreadAction(toBackground_);
        lifecycle.RemoveApplicationToForegroundOnCurrentThreadAction(toForeground_);
    }
    StopEndCheck();
}

// --- sessions --------------------------------------------------------------------------------

void QxFSessionMgr::StartSession() {
    Report report;
    std::optional<Started> started;
    {
        std::lock_guard lock(mutex_);
        started = StartSessionLocked(report);
    }
    report.Emit();
    if (started) Announce(*started);
}

// Needs mutex_ held. Gives nothing when a session is already running, so repeated starts neither
// count nor announce twice.
std::optional<QxFSessionMgr::Started> QxFSessionMgr::StartSessionLocked(Report& report) {
    if (_isSessionStarted) return std::nullopt;
    _isSessionStarted = true;
    ++_sessionStartCount;
    _sessionId = engine::NewUuid(false);
    // Only the first session of this manager counts as a cold launch; hot starts raise
    // _sessionStartCount beyond 1.
    if (_sessionStartCount == 1)
        QxPreferences::SetInt(KeyColdLaunchCount, QxPreferences::GetInt(KeyColdLaunchCount, 0) + 1);
    // These are the bases without the new session's time; EndSessionLocked and the time readings
    // add to them.
    _totalSessionTimeLong = ReadLong(KeyTotalTime, 0, report.errors);
    _todaySessionTimeLong = ReadLong(KeyTodayTime, 0, report.errors);
    report.lines.push_back(
        "SessionDebug QxFSessionMgr StartSession _sessionStartCount: " + std::to_string(_sessionStartCount) +
        ", _totalSessionTimeLong " + std::to_string(_totalSessionTimeLong) + " , _todaySessionTimeLong " +
        std::to_string(_todaySessionTimeLong));
    // The listeners are copied under the lock and called later without it, so they may use the
    // getters that lock mutex_.
    return Started{_sessionStartCount, _arrSessionStartListeners.Snapshot()};
}

void QxFSessionMgr::EndSession(std::int64_t duration) {
    Report report;
    std::optional<Ended> ended;
    {
        std::lock_guard lock(mutex_);
        ended = EndSessionLocked(duration, report);
    }
    report.Emit();
    if (ended) Announce(*ended);
}

// Needs mutex_ held. Gives nothing without a running session, so a second end can't add the
// duration again.
std::optional<QxFSessionMgr::Ended> QxFSessionMgr::EndSessionLocked(std::int64_t duration, Report& report) {
    if (!_isSessionStarted) return std::nullopt;
    report.lines.push_back("SessionDebug QxFSessionMgr EndSession: duration" + std::to_string(duration) +
                           ":");
    _isSessionStarted = false;
    _lastSessionTimeLong = duration;
    // Base plus duration, not stored value plus duration: a base of 60000 and a duration of 5000
    // store 65000.
    WriteLong(KeyTotalTime, duration + _totalSessionTimeLong);
    WriteLong(KeyTodayTime, duration + _todaySessionTimeLong);
    std::int64_t now = Now();
    // The moment the end is recorded; after an end check that is later than the move to
    // background.
    WriteLong(KeySessionEndTime, now);
    if (!QxPreferences::HasKey(KeyFirstSessionEndTime)) WriteLong(KeyFirstSessionEndTime, now);
    return Ended{duration, _arrSessionEndListeners.Snapshot()};
}

// The copy captured here keeps count and listeners alive until the posted call runs, even if the
// manager is gone by then.
void QxFSessionMgr::Announce(const Started& started) {
    OnMainThread(
        [started] {
            for (auto& listener : started.listeners) listener(started.count);
        },
        kToForegroundCrash);
}

void QxFSessionMgr::Announce(const Ended& ended) {
    OnMainThread(
        [ended] {
            for (auto& listener : ended.listeners) listener(ended.duration);
        },
        kEndCheckError);
}

void QxFSessionMgr::SessionHotStart() {
    engine::Debug::Log("SessionDebug QxFSessionMgr SessionHotStart");
    StartSession();
}

void QxFSessionMgr::SessionColdStart() {
    StartSession();
    std::lock_guard lock(mutex_);
    // Written once per device history; later launches keep the stored value.
    if (!QxPreferences::HasKey(KeyFirstSessionStartTime))
        WriteLong(KeyFirstSessionStartTime, _thisSessionStartTimeLong);
}

// --- moves between foreground and background (on the reporting thread) -----------------------

void QxFSessionMgr::ApplicationToBackgroundOnCurrentThreadAction(bool isInGameScene) {
    engine::Debug::Log(
        std::string(
            "SessionDebug QxFSessionMgr ApplicationToBackgroundOnCurrentThreadAction isInGameScene: ") +
        (isInGameScene ? "True" : "False"));
    std::lock_guard lock(mutex_);
    _isApplicationInBackground = true;
    std::int64_t now = Now();
    // Runs from the session's start, so short absences count: start at 0, away from 10000 to
    // 15000, away again at 40000 gives 40000.
    _sessionDuration = now - _thisSessionStartTimeLong;
    _lastAppToBackTime = now;
    // Saved at every move to background, since the process may be killed there; Awake then picks
    // it up.
    WriteLong(KeyDurationNeedToReport, _sessionDuration);
    WriteLong(KeyLastExitTime, now);
    // Until a later launch sets the mark, each move overwrites this, leaving the last exit of that
    // first process.
    if (!QxPreferences::HasKey(KeyFirstApplicationEndTimeMarked)) WriteLong(KeyFirstApplicationEndTime, now);
    endCheckPending_ = true;
    // The worker is created at the first move to background and serves later ones as well; after
    // StopEndCheck none is started.
    if (!endCheck_.joinable() && !stopping_) endCheck_ = std::thread([this] { EndCheckLoop(); });
    endCheckWake_.notify_all();
}

void QxFSessionMgr::ApplicationToForegroundOnCurrentThreadAction(bool) {
    Report report;
    std::optional<Started> started;
    bool hotStart = false;
    {
        std::lock_guard lock(mutex_);
        _isApplicationInBackground = false;
        // Lets the worker see the return and drop its pending check.
        endCheckWake_.notify_all();
        // True only if the end check ran while away. After a shorter absence the old session
        // simply goes on with its start time.
        if (_isApplicationInSessionEnd) {
            _isApplicationInSessionEnd = false;
            _thisSessionStartTimeLong = Now();
            hotStart = true;
            // In the same step as the flag, so that no end check or move comes in between.
            started = StartSessionLocked(report);
        }
    }
    if (hotStart) engine::Debug::Log("SessionDebug QxFSessionMgr SessionHotStart");
    report.Emit();
    if (started) Announce(*started);
}

// --- the end check ---------------------------------------------------------------------------

void QxFSessionMgr::EndCheckLoop() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (!endCheckPending_) {
            endCheckWake_.wait(lock);
            continue;
        }
        if (!_isApplicationInBackground) {
            endCheckPending_ = false;
            continue;
        }
        // Measured from the latest move to background: a newer move restarts the wait.
        std::int64_t waited = Now() - _lastAppToBackTime;
        if (waited < _sessionIntervalFromToBackground) {
            auto left = std::chrono::milliseconds(_sessionIntervalFromToBackground - waited);
            // With an interval of 30000 ms, 1000 ms waited gives a sleep of 100 ms, and 29950 ms
            // waited gives one of 50 ms.
            endCheckWake_.wait_for(lock, std::min(left, kEndCheckRecheck));
            continue;
        }
        // Cleared before the work, so a failure is logged once instead of being retried in a loop.
        endCheckPending_ = false;
        Report report;
        std::optional<Ended> ended;
        std::exception_ptr failure;
        try {
            // The duration is about to enter the totals, so the next launch must not find it as
            // unreported.
            QxPreferences::DeleteKey(KeyDurationNeedToReport);
            _isApplicationInSessionEnd = true;
            // Uses the duration taken at the move to background, so the wait itself is not counted
            // as play time.
            ended = EndSessionLocked(_sessionDuration, report);
        } catch (...) {
            failure = std::current_exception();
        }
        // Reporting and announcing run unlocked; a move that arrives meanwhile sets
        // endCheckPending_, which the loop sees after locking again.
        lock.unlock();
        report.Emit();
        if (failure) Basic::Log::LogManager::LogFatal(kEndCheckError, failure, SessionMgr, "P1");
        if (ended) Announce(*ended);
        lock.lock();
    }
}

void QxFSessionMgr::StopEndCheck() {
    {
        // Set under the lock, so the worker can't miss it between testing stopping_ and going to
        // sleep.
        std::lock_guard lock(mutex_);
        stopping_ = true;
        endCheckWake_.notify_all();
    }
    // A thread can't join itself, hence the id test.
    if (endCheck_.joinable() && endCheck_.get_id() != std::this_thread::get_id()) endCheck_.join();
}

// --- focus (main thread) ---------------------------------------------------------------------

void QxFSessionMgr::OnApplicationFocus(bool hasFocus) {
    if (hasFocus) {
        // Shares its daily counter with Awake: a launch makes it 1, so a gain the same day makes
        // it 2 and adds no login day, while the first gain after midnight finds 0 and does.
        std::lock_guard lock(mutex_);
        std::string todayKey = QxFConstants::KeyAppFocusCountToday();
        std::int32_t focusCount = QxPreferences::GetInt(todayKey, 0);
        QxPreferences::SetInt(todayKey, focusCount + 1);
        if (focusCount == 0) {
            QxPreferences::SetInt(KeyTotalLoginDayCount, QxPreferences::GetInt(KeyTotalLoginDayCount, 0) + 1);
            QxPreferences::SetString(KeyTodayTime, "0");
        }
    }
    for (auto& listener : _arrAppFocusChangeListeners.Snapshot()) {
        // Caught one by one, so that a failing listener doesn't keep the rest from being told.
        try {
            listener(hasFocus);
        } catch (...) {
            Basic::Log::LogManager::LogFatal("Focus callback error.", std::current_exception(), SessionMgr,
                                             "P1");
        }
    }
}

// --- readings --------------------------------------------------------------------------------

std::string QxFSessionMgr::GetSessionId() const {
    std::lock_guard lock(mutex_);
    return _sessionId;
}

std::int64_t QxFSessionMgr::GetCurrentSessionStartTime() const {
    std::lock_guard lock(mutex_);
    return _thisSessionStartTimeLong;
}

// Follows the clock from the latest session start, also while the app is in the background.
std::int64_t QxFSessionMgr::GetCurrentSessionTime() const {
    std::lock_guard lock(mutex_);
    return Now() - _thisSessionStartTimeLong;
}

std::int64_t QxFSessionMgr::GetTotalSessionTime() const {
    std::lock_guard lock(mutex_);
    // Started at 1000, now 6000, with a base of 60000: 65000.
    return Now() - _thisSessionStartTimeLong + _totalSessionTimeLong;
}

std::int64_t QxFSessionMgr::GetTodaySessionTime() const {
    std::lock_guard lock(mutex_);
    return Now() - _thisSessionStartTimeLong + _todaySessionTimeLong;
}

std::int64_t QxFSessionMgr::GetLastSessionTime() const {
    std::lock_guard lock(mutex_);
    return _lastSessionTimeLong;
}

std::int64_t QxFSessionMgr::GetFirstSessionStartTime() const {
    Report report;
    std::int64_t value;
    {
        std::lock_guard lock(mutex_);
        // Falls back to the current start time while nothing is stored, as for listeners called
        // during the very first cold start.
        value = ReadLong(KeyFirstSessionStartTime, _thisSessionStartTimeLong, report.errors);
    }
    report.Emit();
    return value;
}

// Gives 0 for an absent or unreadable value; it uses no member, so it takes no lock.
std::int64_t QxFSessionMgr::ReadStoredTime(const char* key) {
    Report report;
    std::int64_t value = ReadLong(key, 0, report.errors);
    report.Emit();
    return value;
}

std::int64_t QxFSessionMgr::GetLastSessionEndTimeLong() const {
    return ReadStoredTime(KeySessionEndTime);
}

std::int64_t QxFSessionMgr::GetFirstSessionEndTimeLong() const {
    return ReadStoredTime(KeyFirstSessionEndTime);
}

std::int64_t QxFSessionMgr::GetLastApplicationToBackground() const {
    return ReadStoredTime(KeyLastExitTime);
}

std::int64_t QxFSessionMgr::GetFirstApplicationExitTime() const {
    // Stays 0 throughout the first process that stores an exit, because its value may still
    // change.
    if (!QxPreferences::HasKey(KeyFirstApplicationEndTimeMarked)) return 0;
    return ReadStoredTime(KeyFirstApplicationEndTime);
}

// The time Awake took over from a previous process; unlike the stored key it remains readable for
// this manager's lifetime.
std::int64_t QxFSessionMgr::GetSupplementarySessionEndDuration() const {
    std::lock_guard lock(mutex_);
    return _sessionDurationNotReport;
}

void QxFSessionMgr::SetTimeFromBackToBackgroundToSessionEnd(std::int32_t interval) {
    std::lock_guard lock(mutex_);
    _sessionIntervalFromToBackground = interval;
    // Wakes a wait in progress so that it is measured against the new interval.
    endCheckWake_.notify_all();
}

// --- listeners -------------------------------------------------------------------------------

void QxFSessionMgr::AddSessionStartListener(SessionStartListener listener) {
    _arrSessionStartListeners.Add(std::move(listener));
}
void QxFSessionMgr::RemoveSessionStartListener(const SessionStartListener& listener) {
    _arrSessionStartListeners.Remove(listener);
}
void QxFSessionMgr::AddSessionEndListener(SessionEndListener listener) {
    _arrSessionEndListeners.Add(std::move(listener));
}
void QxFSessionMgr::RemoveSessionEndListener(const SessionEndListener& listener) {
    _arrSessionEndListeners.Remove(listener);
}
void QxFSessionMgr::AddApplicationFocusChangeListener(ApplicationFocusChanged listener) {
    _arrAppFocusChangeListeners.Add(std::move(listener));
}
void QxFSessionMgr::RemoveApplicationFocusChangeListener(const ApplicationFocusChanged& listener) {
    _arrAppFocusChangeListeners.Remove(listener);
}

}  // namespace QxFramework
