#pragma once
// The launch scene's splash: shown while the game starts, replaced by the stored loading theme
// when an earlier run left one on the device, hidden once that is settled.
#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/routine.h"

namespace Corvane::Launch {

class CorvaneLaunchManager;

class LaunchSplashScript : public engine::Behaviour {
public:
    // The splash object, hidden at the end.
    engine::GameObject* splash = nullptr;

    // Ends when the splash work is done.
    engine::Routine Splash();
};

class SplashCache {
public:
    static void ClearSplashCache() {}
};

// Puts the splash on the launch object and hands it to the manager.
void AddLaunchSplash(CorvaneLaunchManager& manager);

}  // namespace Corvane::Launch
