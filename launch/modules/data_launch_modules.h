#pragma once
// The small modules between the base modules and the feature modules: the log-upload thread
// let run, the stored data upgraded, the join point of configuration and player state, and the
// bonus manager started. Each ends in its first step.
#include <string>

#include "launch/framework/manager/launch_module_base.h"

namespace Corvane::Launch {

using Basic::Launch::LaunchModuleFinishCallback;

class EnableDkThreadLoopModule final : public Basic::Launch::LaunchModuleBase {
public:
    static constexpr const char* ModuleUid = "EnableDkThreadLoopModule";

    std::string Uid() const override { return ModuleUid; }
    bool RunOnMainThread() const override { return true; }
    engine::Routine DoLaunchCoroutine(LaunchModuleFinishCallback callback) override;
};

class UpgradeLaunchModule final : public Basic::Launch::LaunchModuleBase {
public:
    static constexpr const char* ModuleUid = "Upgrade";

    std::string Uid() const override { return ModuleUid; }
    bool RunOnMainThread() const override { return true; }
    engine::Routine DoLaunchCoroutine(LaunchModuleFinishCallback callback) override;

    // The player-state upgrade, over the activity records' ranking bots: on the first launch of
    // an install it only records the versions.
    static void DoUpgrade();
};

class ConfigAndDurnelReadyLaunchModule final : public Basic::Launch::LaunchModuleBase {
public:
    static constexpr const char* ModuleUid = "ConfigAndDurnelReady";

    std::string Uid() const override { return ModuleUid; }
    bool RunOnMainThread() const override { return true; }
    engine::Routine DoLaunchCoroutine(LaunchModuleFinishCallback callback) override;
};

class BonusSystemLaunchModule final : public Basic::Launch::LaunchModuleBase {
public:
    static constexpr const char* ModuleUid = "BonusSystem";

    std::string Uid() const override { return ModuleUid; }
    bool RunOnMainThread() const override { return true; }
    engine::Routine DoLaunchCoroutine(LaunchModuleFinishCallback callback) override;
};

}  // namespace Corvane::Launch
