#pragma once
// The lifecycle moves of this build: reported by the app (window events, signals) or by tests
// through engine::Lifecycle, on the reporting thread.
#include <memory>

#include "core/platform/combined_list.h"
#include "core/platform/lifecycle_platform_api.h"
#include "engine/lifecycle.h"

namespace QxFramework {

class EngineLifecycleObserver final : public LifecyclePlatformApi {
public:
    EngineLifecycleObserver();
    // Stops listening to the engine.
    ~EngineLifecycleObserver() override;
    EngineLifecycleObserver(const EngineLifecycleObserver&) = delete;
    EngineLifecycleObserver& operator=(const EngineLifecycleObserver&) = delete;

    // Listens to the engine's moves; again: nothing.
    void Init() override;
    void AddApplicationFromBackgroundToForegroundListener(ObserverCallBack listener) override;
    void RemoveApplicationFromBackgroundToForegroundListener(const ObserverCallBack& listener) override;
    void AddApplicationFromForegroundToBackgroundListener(ObserverCallBack listener) override;
    void RemoveApplicationFromForegroundToBackgroundListener(const ObserverCallBack& listener) override;
    bool IsApplicationInForeground() override;
    bool IsPlayerRunning() override;

private:
    struct Lists {
        CombinedList<void(bool)> toForeground, toBackground;
    };
    // Shared with the engine's listeners, which may still be running on the reporting thread
    // while this observer goes away.
    std::shared_ptr<Lists> lists_;
    engine::Lifecycle::Token foregroundToken_ = 0;
    engine::Lifecycle::Token backgroundToken_ = 0;
};

}  // namespace QxFramework
