#pragma once
// Runs a list of launch modules in dependency order.
#include <vector>

#include "engine/routine.h"
#include "launch/framework/manager/i_launch_module.h"

namespace Basic::Launch {

class ILaunchScheduler {
public:
    virtual ~ILaunchScheduler() = default;

    // The list being run. The scheduler works on the caller's own list object, so a reordering
    // is seen by its owner too.
    virtual std::vector<LaunchModulePtr>& Modules() = 0;
    virtual void Modules(std::vector<LaunchModulePtr>& modules) = 0;
    // The scheduling routine.
    virtual engine::Routine DoStart() = 0;
    // Every module that runs on the main thread has ended.
    virtual bool IsDone() const = 0;
};

}  // namespace Basic::Launch
