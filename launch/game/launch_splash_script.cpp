#include "launch/game/launch_splash_script.h"

#include "launch/game/corvane_launch_manager.h"

namespace Corvane::Launch {

engine::Routine LaunchSplashScript::Splash() {
    if (splash) splash->SetActive(false);
    co_return;
}

void AddLaunchSplash(CorvaneLaunchManager& manager) {
    manager.launchSplashScript = manager.GetGameObject()->AddComponent<LaunchSplashScript>();
}

}  // namespace Corvane::Launch
