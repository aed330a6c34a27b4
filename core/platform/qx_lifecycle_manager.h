#pragma once
// Tells the game when the app moves between foreground and background.
//
//   auto& lifecycle = QxLifecycleManager::Instance();
//   lifecycle.AddApplicationToBackgroundOnCurrentThreadAction({this, &Store::SaveNow});  // at once
//   lifecycle.AddApplicationToForegroundOnMainThreadAction({this, &Home::Refresh});      // next frame
//
// Each move reaches two kinds of listeners, all taking whether the play scene was showing:
// current-thread ones run at once on the thread that reports the move (to save state before
// the process may be killed); main-thread ones run in a later frame on the main thread, as the
// list stands when that call runs. A current-thread listener that throws is logged and the
// listeners after it are skipped for that move. First reach it on the main thread.
#include <functional>
#include <memory>

#include "core/delegate.h"
#include "core/pattern/singleton.h"
#include "core/platform/combined_list.h"
#include "core/platform/lifecycle_platform_api.h"

namespace QxFramework {

class QxLifecycleManager : public QxLib::Basic::Pattern::Singleton<QxLifecycleManager> {
public:
    using Action = core::Delegate<void(bool isInGameScene)>;

    QxLifecycleManager();
    // Leaves the platform's lists.
    ~QxLifecycleManager() override;

    // Add appends (the same action may be added twice); Remove takes out its last registration
    // and does nothing when there is none.
    void AddApplicationToForegroundOnMainThreadAction(Action action);
    void RemoveApplicationToForegroundOnMainThreadAction(const Action& action);
    void AddApplicationToBackgroundOnMainThreadAction(Action action);
    void RemoveApplicationToBackgroundOnMainThreadAction(const Action& action);
    void AddApplicationToForegroundOnCurrentThreadAction(Action action);
    void RemoveApplicationToForegroundOnCurrentThreadAction(const Action& action);
    void AddApplicationToBackgroundOnCurrentThreadAction(Action action);
    void RemoveApplicationToBackgroundOnCurrentThreadAction(const Action& action);

    // Runs action(param) on a new thread of its own. An exception from the action is logged.
    static void StartActionInNewAndroidThread(std::function<void(bool)> action, bool param);

    // Where the moves come from.
    LifecyclePlatformApi& PlatformApi() { return *_platformApi; }

protected:
    void OnCreate() override;

private:
    struct Lists {
        CombinedList<void(bool)> toForegroundOnMain, toBackgroundOnMain;
        CombinedList<void(bool)> toForegroundOnCurrent, toBackgroundOnCurrent;
    };

    void OnApplicationFromBackgroundToForeground(bool isInGameScene);
    void OnApplicationFromForegroundToBackground(bool isInGameScene);
    void Move(bool toForeground, bool isInGameScene);

    std::unique_ptr<LifecyclePlatformApi> _platformApi;
    // Shared with the calls posted to the main thread.
    std::shared_ptr<Lists> lists_;
};

}  // namespace QxFramework
