/*
 * Yields on the bootstrap routine between Begin and Finish, so the launch stays ongoing over its
 * frames and the callback comes only afterwards.
 */
#include "launch/routes/logic_bootstrap_launch_module.h"

#include <utility>

#include "core/routines/ruvel_coroutine.h"
#include "launch/routes/logic_bootstrap.h"

namespace Corvane::Launch {

engine::Routine LogicBootstrapLaunchModule::DoLaunchCoroutine(
    Basic::Launch::LaunchModuleFinishCallback callback) {
    Begin();
    LogicBootstrap::Init();
    co_yield RuvelCoroutine::Wait(LogicBootstrap::OnBootstrap());
    Finish(callback);
}

}  // namespace Corvane::Launch
