#pragma once
// The first own code of the game: an engine behaviour of the launch scene whose start runs the
// launch routine (before-launch hook, splash, module graph, the modules in dependency order,
// after-launch hook). The game derives its manager from it and fills the hooks.
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "core/log/logger.h"
#include "engine/behaviour.h"
#include "engine/routine.h"
#include "launch/manager/i_launch_module.h"
#include "launch/manager/i_launch_scheduler.h"
#include "launch/manager/sequence_scheduler.h"

namespace Basic::Launch {

class LaunchManager : public engine::Behaviour {
public:
    using ILogger = Log::Interface::ILogger;

    LaunchManager();
    ~LaunchManager() override;

    // Every module has ended in this process. Read once a frame by the developer tools.
    static bool AllDone();
    // Tests only: as a new process would have it.
    static void ResetAllDoneForTests();

    // May be null: then nothing is written.
    const std::shared_ptr<ILogger>& Logger() const { return logger_; }
    void Logger(std::shared_ptr<ILogger> logger) { logger_ = std::move(logger); }

    std::vector<LaunchModulePtr>& Modules() { return modules_; }

    // How long a module may stay Ongoing (real time) before it is failed and the launch goes on.
    // A limit that is not a positive number throws std::invalid_argument.
    double ModuleTimeLimitSeconds() const { return moduleTimeLimitSeconds_; }
    void ModuleTimeLimitSeconds(double seconds);

    // Told once of each module as it ends (state, time, reason of a failure).
    void OnModuleEnded(SequenceScheduler::ModuleEndedListener listener) {
        moduleEnded_ = std::move(listener);
    }

    // Starts the scheduling routine on this behaviour, failures going to OnModuleFailure.
    void StartScheduler(ILaunchScheduler& scheduler);

protected:
    void Start() override;

    virtual void BeforeLaunch() {}
    virtual void SetupLaunchModulesAndTheirDependency() {}
    virtual engine::Routine ShowSplash();
    virtual void AfterLaunch() {}

    // A routine that threw while the launch ran: its module (when it is a module's launch
    // routine) fails, and the failure is logged.
    void OnModuleFailure(const engine::Routine& routine, std::exception_ptr exception);

private:
    engine::Routine LaunchRoutine();
    void LogFatalLine(const std::string& message, std::exception_ptr exception);

    std::shared_ptr<ILogger> logger_;
    std::vector<LaunchModulePtr> modules_;
    double moduleTimeLimitSeconds_ = SequenceScheduler::DefaultModuleTimeLimitSeconds;
    std::unique_ptr<SequenceScheduler> scheduler_;
    SequenceScheduler::ModuleEndedListener moduleEnded_;
};

}  // namespace Basic::Launch
