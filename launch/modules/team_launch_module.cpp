#include "launch/modules/team_launch_module.h"

namespace Corvane::Launch {

engine::Routine TeamLaunchModule::DoLaunchCoroutine(Basic::Launch::LaunchModuleFinishCallback callback) {
    Begin();
    Finish(callback);
    co_return;
}

void TeamLaunchModule::AfterLaunch() {}

}  // namespace Corvane::Launch
