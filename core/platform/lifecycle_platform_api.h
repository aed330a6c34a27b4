#pragma once
// Where the app's moves between foreground and background come from: the platform reports
// each move, with whether the play scene was showing, to the listeners added here.
#include "core/delegate.h"

namespace QxFramework {

class LifecyclePlatformApi {
public:
    using ObserverCallBack = core::Delegate<void(bool isInGameScene)>;

    virtual ~LifecyclePlatformApi() = default;

    // Starts listening to the platform.
    virtual void Init() = 0;
    virtual void AddApplicationFromBackgroundToForegroundListener(ObserverCallBack listener) = 0;
    virtual void RemoveApplicationFromBackgroundToForegroundListener(const ObserverCallBack& listener) = 0;
    virtual void AddApplicationFromForegroundToBackgroundListener(ObserverCallBack listener) = 0;
    virtual void RemoveApplicationFromForegroundToBackgroundListener(const ObserverCallBack& listener) = 0;
    virtual bool IsApplicationInForeground() = 0;
    virtual bool IsPlayerRunning() = 0;
};

}  // namespace QxFramework
