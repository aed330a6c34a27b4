#pragma once
// The first launch module: identifiers, app facts, the error log's loggers, the analytics and
// attribution SDKs, the log-upload thread (left paused), the session manager and the
// one-second tick, all in its first step.
#include <memory>
#include <string>

#include "launch/framework/infrastructure/i_basic_dependent.h"
#include "launch/framework/manager/launch_module_base.h"

namespace Basic::Launch {

class BasicLaunchModule final : public LaunchModuleBase {
public:
    static constexpr const char* ModuleUid = "Basic";

    std::string Uid() const override { return ModuleUid; }
    bool RunOnMainThread() const override { return true; }
    engine::Routine DoLaunchCoroutine(LaunchModuleFinishCallback callback) override;

    // Set by the game before launch; handed to the log-collector logger.
    std::shared_ptr<IBasicDependent> BasicDependent;

private:
    static void AddLoggers();
    void InitAnalytics();
    static void InitSocialSdk();
};

}  // namespace Basic::Launch
