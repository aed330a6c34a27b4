#pragma once
// The launch module that sets up the routes of the root router (LogicBootstrap): Init, then the
// bootstrap routine to its end.
#include <string>

#include "engine/routine.h"
#include "launch/framework/manager/launch_module_base.h"

namespace Corvane::Launch {

class LogicBootstrapLaunchModule final : public Basic::Launch::LaunchModuleBase {
public:
    std::string Uid() const override { return "LogicBootstrap"; }
    bool RunOnMainThread() const override { return true; }
    engine::Routine DoLaunchCoroutine(Basic::Launch::LaunchModuleFinishCallback callback) override;
};

}  // namespace Corvane::Launch
