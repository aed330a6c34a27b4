#include "launch/modules/mini_game_launch_module.h"

namespace Corvane::Launch {

engine::Routine MiniGameLaunchModule::DoLaunchCoroutine(Basic::Launch::LaunchModuleFinishCallback callback) {
    Begin();
    Finish(callback);
    co_return;
}

}  // namespace Corvane::Launch
