#pragma once
// Play sessions. A session starts with the game and again when the player comes back after a
// long enough absence; it ends once the app has stayed in the background for 10 seconds. The
// durations add up to a total and a per-day time kept in the preferences, beside launch
// counters and first and last times. Times are UTC Unix ms of DateTimeUtils' clock; durations
// are ms.
//
//   auto* sessions = QxFSessionMgr::Instance();   // main thread: the cold start
//   sessions->Init();
//   sessions->AddSessionEndListener({this, &Reporter::OnSessionEnd});
//
// Moves between foreground and background arrive on the reporting thread (as current-thread
// listeners of QxLifecycleManager); the end check waits on a thread of the manager's own.
// Start, end and focus listeners always run on the main thread: start and end listeners at
// once when the session starts or ends there, else posted to the next frame. A start or end
// listener that throws skips the ones after it (logged when it ran in a posted call); a focus
// listener that throws is logged and the next one runs. If the process dies in the background
// before the end check, the session's duration is added to the totals at the next launch.
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/delegate.h"
#include "core/pattern/mono_singleton.h"
#include "core/platform/combined_list.h"
#include "core/platform/qx_lifecycle_manager.h"

namespace QxFramework {

class QxFSessionMgr : public QxLib::Basic::Pattern::MonoSingleton<QxFSessionMgr> {
public:
    using SessionStartListener = core::Delegate<void(std::int32_t sessionStartCount)>;
    using SessionEndListener = core::Delegate<void(std::int64_t duration)>;
    using ApplicationFocusChanged = core::Delegate<void(bool hasFocus)>;

    QxFSessionMgr();
    ~QxFSessionMgr() override;

    // Nothing: Instance() has made the manager.
    void Init();

    // 32 lower-case hex digits, new at each session start.
    std::string GetSessionId() const;
    std::int64_t GetCurrentSessionStartTime() const;
    // Since the current session started.
    std::int64_t GetCurrentSessionTime() const;
    // The current session's time added to the ended sessions' total / today's total.
    std::int64_t GetTotalSessionTime() const;
    std::int64_t GetTodaySessionTime() const;
    // The duration of the last session ended in this process; 0 before.
    std::int64_t GetLastSessionTime() const;
    // The first session's start on this device.
    std::int64_t GetFirstSessionStartTime() const;
    std::int64_t GetLastSessionEndTimeLong() const;
    std::int64_t GetFirstSessionEndTimeLong() const;
    // The latest move to background.
    std::int64_t GetLastApplicationToBackground() const;
    // The last move to background of the first process run; 0 during that run.
    std::int64_t GetFirstApplicationExitTime() const;
    // What this launch added to the totals for a session whose end the previous process did
    // not record.
    std::int64_t GetSupplementarySessionEndDuration() const;
    // The background time that ends a session, in ms (10000).
    void SetTimeFromBackToBackgroundToSessionEnd(std::int32_t interval);

    // A listener may be added twice; removing takes out its last registration.
    void AddSessionStartListener(SessionStartListener listener);
    void RemoveSessionStartListener(const SessionStartListener& listener);
    void AddSessionEndListener(SessionEndListener listener);
    void RemoveSessionEndListener(const SessionEndListener& listener);
    void AddApplicationFocusChangeListener(ApplicationFocusChanged listener);
    void RemoveApplicationFocusChangeListener(const ApplicationFocusChanged& listener);

    // Starts a session unless one is running.
    void StartSession();
    // Ends the running session with its duration, if one is running.
    void EndSession(std::int64_t duration);
    void SessionHotStart();
    // StartSession, and the first session's start when none is stored yet.
    void SessionColdStart();

protected:
    void Awake() override;
    void Start() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnClean() override;

private:
    // Console lines and failures gathered under the lock and written after it, so that a
    // logger may read the session manager.
    struct Report {
        std::vector<std::string> lines;
        std::vector<std::exception_ptr> errors;
        void Emit() const;
    };
    struct Started {
        std::int32_t count;
        std::vector<SessionStartListener> listeners;
    };
    struct Ended {
        std::int64_t duration;
        std::vector<SessionEndListener> listeners;
    };
    // Lets the lifecycle handlers reach the manager only while it lives; its end waits for
    // handlers still running on the reporting thread.
    struct Gate;

    void ApplicationToBackgroundOnCurrentThreadAction(bool isInGameScene);
    void ApplicationToForegroundOnCurrentThreadAction(bool isInGameScene);
    // A stored time read outside the lock, its failure reported at once.
    static std::int64_t ReadStoredTime(const char* key);
    std::optional<Started> StartSessionLocked(Report& report);
    std::optional<Ended> EndSessionLocked(std::int64_t duration, Report& report);
    static void Announce(const Started& started);
    static void Announce(const Ended& ended);
    void EndCheckLoop();
    void StopEndCheck();

    mutable std::mutex mutex_;
    std::int64_t _totalSessionTimeLong = 0;
    std::int64_t _todaySessionTimeLong = 0;
    std::int64_t _thisSessionStartTimeLong = 0;
    std::int64_t _lastSessionTimeLong = 0;
    std::string _sessionId;
    std::int32_t _sessionStartCount = 0;
    std::int32_t _sessionIntervalFromToBackground = 10000;
    std::int64_t _lastAppToBackTime = 0;
    bool _isApplicationInBackground = false;
    bool _isApplicationInSessionEnd = false;
    std::int64_t _sessionDuration = 0;
    std::int64_t _sessionDurationNotReport = 0;
    CombinedList<void(std::int32_t)> _arrSessionStartListeners;
    CombinedList<void(std::int64_t)> _arrSessionEndListeners;
    CombinedList<void(bool)> _arrAppFocusChangeListeners;
    bool _isSessionStarted = false;

    // The end check: one thread for the manager's life, woken at each move to background.
    std::thread endCheck_;
    std::condition_variable endCheckWake_;
    bool endCheckPending_ = false;
    bool stopping_ = false;

    std::shared_ptr<Gate> gate_;
    QxLifecycleManager::Action toBackground_;
    QxLifecycleManager::Action toForeground_;
    bool registered_ = false;
};

}  // namespace QxFramework
