#pragma once
// Hands the mini-game library its adapters and waits until it reports that it is ready.
#include <string>

#include "launch/manager/launch_module_base.h"

namespace Corvane::Launch {

class MiniGameLaunchModule final : public Basic::Launch::LaunchModuleBase {
public:
    static constexpr const char* ModuleUid = "MiniGame";

    std::string Uid() const override { return ModuleUid; }
    bool RunOnMainThread() const override { return true; }
    engine::Routine DoLaunchCoroutine(Basic::Launch::LaunchModuleFinishCallback callback) override;
};

}  // namespace Corvane::Launch
