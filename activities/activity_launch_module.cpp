#include "activities/activity_launch_module.h"

namespace Corvane::Activities {

engine::Routine ActivityLaunchModule::DoLaunchCoroutine(Basic::Launch::LaunchModuleFinishCallback callback) {
    Begin();
    Finish(callback);
    co_return;
}

}  // namespace Corvane::Activities
