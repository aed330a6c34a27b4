/*
 * Passes each foreground or background move reported by the platform observer on to the registered
 * listeners. OnCreate subscribes two handlers that both end in Move, which first queues the
 * main-thread list and then runs the current-thread list before returning to the reporter. The
 * lists sit behind a shared pointer, so a queued call can still read them after the manager is
 * gone. A separate helper runs a single action on a detached thread.
 */
#include "core/platform/qx_lifecycle_manager.h"

#include <exception>
#include <thread>
#include <utility>

#include "core/log/log_manager.h"
#include "core/log/log_modules.h"
#include "core/platform/engine_lifecycle_observer.h"
#include "engine/log.h"
#include "engine/main_thread.h"

namespace QxFramework {

QxLifecycleManager::QxLifecycleManager()
    : _platformApi(std::make_unique<EngineLifecycleObserver>()), lists_(std::make_shared<Lists>()) {}

QxLifecycleManager::~QxLifecycleManager() {
    // The delegates are built anew here, so they must name the same object and methods as those
    // added in OnCreate for the removal to find them.
    _platformApi->RemoveApplicationFromBackgroundToForegroundListener(
        {this, &QxLifecycleManager::OnApplicationFromBackgroundToForeground});
    _platformApi->RemoveApplicationFromForegroundToBackgroundListener(
        {this, &QxLifecycleManager::OnApplicationFromForegroundToBackground});
}

void QxLifecycleManager::OnCreate() {
    _platformApi->Init();
    _platformApi->AddApplicationFromBackgroundToForegroundListener(
        {this, &QxLifecycleManager::OnApplicationFromBackgroundToForeground});
    _platformApi->AddApplicationFromForegroundToBackgroundListener(
        {this, &QxLifecycleManager::OnApplicationFromForegroundToBackground});
}

void QxLifecycleManager::AddApplicationToForegroundOnMainThreadAction(Action action) {
    lists_->toForegroundOnMain.Add(std::move(action));
}
void QxLifecycleManager::RemoveApplicationToForegroundOnMainThreadAction(const Action& action) {
    lists_->toForegroundOnMain.Remove(action);
}
void QxLifecycleManager::AddApplicationToBackgroundOnMainThreadAction(Action action) {
    lists_->toBackgroundOnMain.Add(std::move(action));
}
void QxLifecycleManager::RemoveApplicationToBackgroundOnMainThreadAction(const Action& action) {
    lists_->toBackgroundOnMain.Remove(action);
}
void QxLifecycleManager::AddApplicationToForegroundOnCurrentThreadAction(Action action) {
    lists_->toForegroundOnCurrent.Add(std::move(action));
}
void QxLifecycleManager::RemoveApplicationToForegroundOnCurrentThreadAction(const Action& action) {
    lists_->toForegroundOnCurrent.Remove(action);
}
void QxLifecycleManager::AddApplicationToBackgroundOnCurrentThreadAction(Action action) {
    lists_->toBackgroundOnCurrent.Add(std::move(action));
}
void QxLifecycleManager::RemoveApplicationToBackgroundOnCurrentThreadAction(const Action& action) {
    lists_->toBackgroundOnCurrent.Remove(action);
}

void QxLifecycleManager::OnApplicationFromBackgroundToForeground(bool isInGameScene) {
    Move(true, isInGameScene);
}
void QxLifecycleManager::OnApplicationFromForegroundToBackground(bool isInGameScene) {
    Move(false, isInGameScene);
}

void QxLifecycleManager::Move(bool toForeground, bool isInGameScene) {
    // The list is chosen as a pointer to member, so that the queued call can apply it to its own
    // shared Lists instead of holding a reference into the manager.
    auto onMain = toForeground ? &Lists::toForegroundOnMain : &Lists::toBackgroundOnMain;
    // Emptiness is tested at the time of the move. A listener added before the next frame hears of
    // this move only if the list already had another one.
    if (!((*lists_).*onMain).Empty()) {
        engine::MainThread::Post([lists = lists_, onMain, isInGameScene] {
            for (auto& action : ((*lists).*onMain).Snapshot()) action(isInGameScene);
        });
    }
    auto& onCurrent = toForeground ? lists_->toForegroundOnCurrent : lists_->toBackgroundOnCurrent;
    // The main-thread call is already queued, so a throw here does not cost those listeners the
    // move. The catch also keeps the exception from reaching the platform observer.
    try {
        for (auto& action : onCurrent.Snapshot()) action(isInGameScene);
    } catch (...) {
        Basic::Log::LogManager::LogFatal(toForeground ? "QxLifecycleManager To Foreground Crash "
                                                      : "QxLifecycleManager To Background Crash",
                                         std::current_exception(),
                                         Basic::Log::Interface::LogModules::SessionMgr, "P1");
    }
}

void QxLifecycleManager::StartActionInNewAndroidThread(std::function<void(bool)> action, bool param) {
    if (!action) return;
    // The thread is detached and cannot be joined, so whatever the action refers to must outlive
    // it. The try covers only the action: if the thread cannot be created, std::system_error
    // reaches the caller.
    std::thread([action = std::move(action), param] {
        // An escaping exception would end the process.
        try {
            action(param);
        } catch (...) {
            engine::Debug::LogException(std::current_exception(), "StartActionInNewAndroidThread");
        }
    }).detach();
}

}  // namespace QxFramework
