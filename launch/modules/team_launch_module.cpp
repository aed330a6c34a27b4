/*
 * Creates the teams service, initializes the team module with it and the two configuration
 * adapters, and finishes at once. The service is kept so it can be told when the launch ends.
 */
#include "launch/modules/team_launch_module.h"

#include "launch/modules/team_config.h"
#include "teams/team_module.h"

namespace Corvane::Launch {

engine::Routine TeamLaunchModule::DoLaunchCoroutine(Basic::Launch::LaunchModuleFinishCallback callback) {
    Begin();
    _corvaneService = std::make_shared<CorvaneService>();
    Teams::TeamModule::Initialize(_corvaneService, std::make_shared<ConfigClient>(),
                                  std::make_shared<ConfigServer>());
    Finish(callback);
    co_return;
}

// Does nothing if the launch step never ran, since the service is created there.
void TeamLaunchModule::AfterLaunch() {
    if (_corvaneService) _corvaneService->OnLaunchFinished();
}

}  // namespace Corvane::Launch
