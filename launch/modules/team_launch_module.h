#pragma once
// Hands the teams library its host services at launch and tells them when the launch has ended.
#include <string>

#include "launch/manager/i_after_launch.h"
#include "launch/manager/launch_module_base.h"

namespace Corvane::Launch {

class TeamLaunchModule final : public Basic::Launch::LaunchModuleBase, public Basic::Launch::IAfterLaunch {
public:
    static constexpr const char* ModuleUid = "TeamModule";

    std::string Uid() const override { return ModuleUid; }
    bool RunOnMainThread() const override { return true; }
    engine::Routine DoLaunchCoroutine(Basic::Launch::LaunchModuleFinishCallback callback) override;
    void AfterLaunch() override;
};

}  // namespace Corvane::Launch
