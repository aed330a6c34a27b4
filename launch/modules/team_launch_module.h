#pragma once
// Hands the teams library its host services at launch and tells them when the launch has ended.
#include <memory>
#include <string>

#include "launch/framework/manager/i_after_launch.h"
#include "launch/framework/manager/launch_module_base.h"
#include "launch/modules/corvane_service.h"

namespace Corvane::Launch {

class TeamLaunchModule final : public Basic::Launch::LaunchModuleBase, public Basic::Launch::IAfterLaunch {
public:
    static constexpr const char* ModuleUid = "TeamModule";

    std::string Uid() const override { return ModuleUid; }
    bool RunOnMainThread() const override { return true; }
    engine::Routine DoLaunchCoroutine(Basic::Launch::LaunchModuleFinishCallback callback) override;
    void AfterLaunch() override;

    // The service handed to teams; null before the routine ran.
    const std::shared_ptr<CorvaneService>& Service() const { return _corvaneService; }

private:
    std::shared_ptr<CorvaneService> _corvaneService;
};

}  // namespace Corvane::Launch
