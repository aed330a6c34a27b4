#pragma once
// The launch-module contract: a module is made Waiting, the scheduler sets it Ongoing and runs
// its launch routine, and the module itself sets Success (or the launch manager Fail) and calls
// its finish callback once. A module whose work ends later on its own lets its routine end at
// once and finishes from that later callback, on the main thread.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/routine.h"

namespace Basic::Launch {

enum class LaunchState : std::int32_t { Waiting = 0, Ongoing = 1, Success = 2, Fail = 3 };

inline bool IsEnded(LaunchState state) {
    return state == LaunchState::Success || state == LaunchState::Fail;
}

class ILaunchModule;

// The module's own elapsed time, in fractional milliseconds.
using LaunchDuration = std::chrono::duration<double, std::milli>;
using LaunchModuleFinishCallback = std::function<void(ILaunchModule& module, LaunchDuration elapsed)>;

class ILaunchModule {
public:
    virtual ~ILaunchModule() = default;

    virtual std::string Uid() const = 0;
    virtual bool RunOnMainThread() const = 0;
    virtual LaunchState State() const = 0;
    virtual void State(LaunchState state) = 0;
    // The modules that must have ended before this one starts (they are owned by the module
    // list, not by this module); empty when none.
    virtual const std::vector<ILaunchModule*>& DependentModules() const = 0;
    virtual void DependentModules(std::vector<ILaunchModule*> modules) = 0;
    virtual engine::Routine DoLaunchCoroutine(LaunchModuleFinishCallback callback) = 0;
    // True while the module waits for the player (a dialog only the player can answer): the
    // launch's time limit does not run meanwhile.
    virtual bool WaitsForPlayer() const { return false; }
};

using LaunchModulePtr = std::shared_ptr<ILaunchModule>;

}  // namespace Basic::Launch
