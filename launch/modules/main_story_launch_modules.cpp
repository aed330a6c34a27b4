#include "launch/modules/main_story_launch_modules.h"

namespace Corvane::Launch {

engine::Routine MainStoryLaunchModule::DoLaunchCoroutine(Basic::Launch::LaunchModuleFinishCallback callback) {
    Begin();
    Finish(callback);
    co_return;
}

engine::Routine MainStoryLaunchPrepareModule::DoLaunchCoroutine(
    Basic::Launch::LaunchModuleFinishCallback callback) {
    Begin();
    Finish(callback);
    co_return;
}

void MainStoryLaunchPrepareModule::AfterLaunch() {}

}  // namespace Corvane::Launch
