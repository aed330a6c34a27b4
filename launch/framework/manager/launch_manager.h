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
#include "engine/frame_pacer.h"
#include "engine/routine.h"
#include "launch/framework/manager/i_launch_module.h"
#include "launch/framework/manager/i_launch_scheduler.h"
#include "launch/framework/manager/sequence_scheduler.h"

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

    // The launch's frames run back to back, not at the target frame rate (on unless turned off
    // before the launch starts), so the launch takes the frames it needs and not their pace. The
    // pace comes back when the launch has ended (or, for a manager that goes on to another scene,
    // when it is gone), while a module waits for the player, and while no module has started or
    // ended for StalledLaunchSeconds of real time: a launch that waits on the network for that
    // long would only spin.
    bool UnpacedLaunch() const { return unpacedLaunch_; }
    void UnpacedLaunch(bool unpaced) { unpacedLaunch_ = unpaced; }
    static constexpr double StalledLaunchSeconds = 2.0;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    virtual void BeforeLaunch() {}
    virtual void SetupLaunchModulesAndTheirDependency() {}
    virtual engine::Routine ShowSplash();
    virtual void AfterLaunch() {}
    // True for a manager whose after-launch hook goes on to another scene, which replaces the
    // launch scene a few frames later: its frames stay unpaced until it is destroyed with it.
    virtual bool LeavesTheLaunchScene() const { return false; }

    // A routine that threw while the launch ran: its module (when it is a module's launch
    // routine) fails, and the failure is logged.
    void OnModuleFailure(const engine::Routine& routine, std::exception_ptr exception);

private:
    engine::Routine LaunchRoutine();
    void LogFatalLine(const std::string& message, std::exception_ptr exception);
    void UpdatePacing();

    std::shared_ptr<ILogger> logger_;
    std::vector<LaunchModulePtr> modules_;
    double moduleTimeLimitSeconds_ = SequenceScheduler::DefaultModuleTimeLimitSeconds;
    std::unique_ptr<SequenceScheduler> scheduler_;
    SequenceScheduler::ModuleEndedListener moduleEnded_;
    bool unpacedLaunch_ = true;
    // From the start until the routine has ended, or until this manager is gone (see above).
    bool launchRunning_ = false;
    engine::UnpacedFrames unpaced_;
    // How far the modules have got (each one started counts once, each one ended once more), and
    // the real time at which that last changed or a module last waited for the player.
    std::size_t progress_ = 0;
    double movedAt_ = 0;
};

}  // namespace Basic::Launch
