#pragma once
// The launch step of the activities. There are no activity systems yet, so it has nothing to
// start and ends at once.
#include <string>

#include "launch/manager/launch_module_base.h"

namespace Corvane::Activities {

class ActivityLaunchModule final : public Basic::Launch::LaunchModuleBase {
public:
    static constexpr const char* ModuleUid = "Activity";

    std::string Uid() const override { return ModuleUid; }
    bool RunOnMainThread() const override { return true; }
    engine::Routine DoLaunchCoroutine(Basic::Launch::LaunchModuleFinishCallback callback) override;
};

}  // namespace Corvane::Activities
