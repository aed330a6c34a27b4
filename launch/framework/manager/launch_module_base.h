#pragma once
// What every launch module keeps the same way: its state, its dependencies and the stopwatch of
// its own work. Modules derive from it and write only their routine.
#include <chrono>
#include <utility>
#include <vector>

#include "launch/framework/manager/i_launch_module.h"

namespace Basic::Launch {

class LaunchModuleBase : public ILaunchModule {
public:
    LaunchState State() const override { return state_; }
    void State(LaunchState state) override { state_ = state; }
    const std::vector<ILaunchModule*>& DependentModules() const override { return dependencies_; }
    void DependentModules(std::vector<ILaunchModule*> modules) override {
        dependencies_ = std::move(modules);
    }

protected:
    // Starts the stopwatch and sets Ongoing: the first step of every module's routine.
    void Begin() {
        started_ = std::chrono::steady_clock::now();
        state_ = LaunchState::Ongoing;
    }
    LaunchDuration Elapsed() const { return std::chrono::steady_clock::now() - started_; }
    // Sets the end state and reports the module's own time once.
    void Finish(const LaunchModuleFinishCallback& callback, LaunchState state = LaunchState::Success) {
        state_ = state;
        if (callback) callback(*this, Elapsed());
    }

private:
    LaunchState state_ = LaunchState::Waiting;
    std::vector<ILaunchModule*> dependencies_;
    std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
};

}  // namespace Basic::Launch
