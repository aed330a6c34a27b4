#pragma once
// The story mode's two launch modules: the one that hands the story library its host adapters,
// and the one that waits (a bounded time) for the story resources of a cold start.
#include <string>

#include "launch/framework/manager/i_after_launch.h"
#include "launch/framework/manager/launch_module_base.h"

namespace Corvane::Launch {

class MainStoryLaunchModule final : public Basic::Launch::LaunchModuleBase {
public:
    static constexpr const char* ModuleUid = "MainStory";
    static constexpr const char* StorySwitchKey = "story_switch";

    std::string Uid() const override { return ModuleUid; }
    bool RunOnMainThread() const override { return true; }
    engine::Routine DoLaunchCoroutine(Basic::Launch::LaunchModuleFinishCallback callback) override;
};

class MainStoryLaunchPrepareModule final : public Basic::Launch::LaunchModuleBase,
                                           public Basic::Launch::IAfterLaunch {
public:
    static constexpr const char* ModuleUid = "MainStoryLaunchPrepareModule";
    static constexpr float PrepareStoryTimeout = 6;

    std::string Uid() const override { return ModuleUid; }
    bool RunOnMainThread() const override { return true; }
    engine::Routine DoLaunchCoroutine(Basic::Launch::LaunchModuleFinishCallback callback) override;
    // Starts the story event.
    void AfterLaunch() override;
};

}  // namespace Corvane::Launch
