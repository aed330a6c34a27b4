/*
 * Passes the engine's foreground and background moves on to two listener lists. The lists exist
 * from construction, so listeners may be added before Init, but no move reaches them until Init
 * has registered the two engine callbacks. The state queries go straight to the engine and need no
 * Init.
 */
#include "core/platform/engine_lifecycle_observer.h"

#include <utility>

namespace QxFramework {

EngineLifecycleObserver::EngineLifecycleObserver() : lists_(std::make_shared<Lists>()) {}

EngineLifecycleObserver::~EngineLifecycleObserver() {
    engine::Lifecycle::RemoveListener(foregroundToken_);
    engine::Lifecycle::RemoveListener(backgroundToken_);
}

void EngineLifecycleObserver::Init() {
    // A nonzero token marks a finished registration; a second one would call each listener twice
    // per move.
    if (foregroundToken_ != 0) return;
    // Captures the list pointer and not `this`, so the callback never touches the observer's own
    // members.
    foregroundToken_ = engine::Lifecycle::AddToForegroundListener([lists = lists_](bool isInGameScene) {
        for (auto& listener : lists->toForeground.Snapshot()) listener(isInGameScene);
    });
    backgroundToken_ = engine::Lifecycle::AddToBackgroundListener([lists = lists_](bool isInGameScene) {
        for (auto& listener : lists->toBackground.Snapshot()) listener(isInGameScene);
    });
}

void EngineLifecycleObserver::AddApplicationFromBackgroundToForegroundListener(ObserverCallBack listener) {
    lists_->toForeground.Add(std::move(listener));
}
void EngineLifecycleObserver::RemoveApplicationFromBackgroundToForegroundListener(
    const ObserverCallBack& listener) {
    lists_->toForeground.Remove(listener);
}
void EngineLifecycleObserver::AddApplicationFromForegroundToBackgroundListener(ObserverCallBack listener) {
    lists_->toBackground.Add(std::move(listener));
}
void EngineLifecycleObserver::RemoveApplicationFromForegroundToBackgroundListener(
    const ObserverCallBack& listener) {
    lists_->toBackground.Remove(listener);
}

bool EngineLifecycleObserver::IsApplicationInForeground() {
    return engine::Lifecycle::IsApplicationInForeground();
}
bool EngineLifecycleObserver::IsPlayerRunning() {
    return engine::Lifecycle::IsPlayerRunning();
}

}  // namespace QxFramework
