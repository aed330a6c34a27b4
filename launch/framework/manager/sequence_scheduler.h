#pragma once
// Runs the launch modules one routine at a time, in list order among those whose dependencies
// have ended, after moving the modules that only start background work to the front.
//
// A module still Ongoing after the time limit (real time since it was set Ongoing) is failed
// and the launch goes on without it, so that one module that never reports cannot hold the
// launch for ever; a routine still running then is abandoned. Time a module spends waiting for
// the player (ILaunchModule::WaitsForPlayer) does not count.
#include <exception>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/log/logger.h"
#include "engine/routine.h"
#include "launch/framework/manager/i_launch_scheduler.h"

namespace Basic::Launch {

class SequenceScheduler final : public ILaunchScheduler {
public:
    using ILogger = Log::Interface::ILogger;
    // Told of every routine that throws while a module runs (the module's own launch routine or
    // one it yielded), with what it threw.
    using FailureHandler = std::function<void(const engine::Routine& routine, std::exception_ptr exception)>;

    // How a module ended, for whoever reports the launch.
    struct ModuleEnd {
        LaunchState state = LaunchState::Waiting;
        // The module's own time when it reported one, else the time since it started.
        double milliseconds = 0;
        // Why it failed; empty when it did not.
        std::string reason;
    };
    using ModuleEndedListener = std::function<void(const ILaunchModule& module, const ModuleEnd& end)>;

    static constexpr double DefaultModuleTimeLimitSeconds = 10.0;

    explicit SequenceScheduler(std::shared_ptr<ILogger> logger = nullptr);
    ~SequenceScheduler() override;
    SequenceScheduler(const SequenceScheduler&) = delete;
    SequenceScheduler& operator=(const SequenceScheduler&) = delete;

    const std::shared_ptr<ILogger>& Logger() const;
    void Logger(std::shared_ptr<ILogger> logger);

    std::vector<LaunchModulePtr>& Modules() override { return *modules_; }
    void Modules(std::vector<LaunchModulePtr>& modules) override { modules_ = &modules; }

    engine::Routine DoStart() override;
    bool IsDone() const override;
    bool IsAllDone() const;

    // Stable partition: modules that do not run on the main thread first. A null module or a
    // null dependency throws std::invalid_argument.
    void BetterArrange();
    bool HasWaitingModule() const;
    // A module is Ongoing and waits for the player (ILaunchModule::WaitsForPlayer).
    bool WaitsForPlayer() const;
    // The first ready module in list order, or null.
    ILaunchModule* NextModuleReadyToGo() const;
    // Waiting, and every dependency ended (a failed one counts).
    static bool IsModuleReadyToGo(const ILaunchModule& module);

    double ModuleTimeLimitSeconds() const { return timeLimitSeconds_; }
    // A limit that is not a positive number throws std::invalid_argument.
    void ModuleTimeLimitSeconds(double seconds);
    void OnModuleFailure(FailureHandler handler) { failureHandler_ = std::move(handler); }
    // Told once of each module that has ended, at the next pass of the scheduler or of
    // ExpireOverdueModules after it ended.
    void OnModuleEnded(ModuleEndedListener listener) { endedListener_ = std::move(listener); }

    // The module whose launch routine `routine` is, while that routine runs; null otherwise.
    ILaunchModule* ModuleOf(const engine::Routine& routine) const;
    // Fails every module that has been Ongoing for longer than the limit. The scheduling routine
    // calls it on each pass; whoever waits for the launch calls it once a frame as well, since
    // the scheduling routine ends once no module is Waiting. Then tells the ended-module
    // listener of the modules that have ended since the last pass.
    void ExpireOverdueModules();

private:
    // What a finish callback may still reach after the scheduler is gone.
    struct Shared {
        std::shared_ptr<ILogger> logger;
        // The time each module reported through its finish callback.
        std::unordered_map<const ILaunchModule*, double> reportedMilliseconds;
    };

    engine::Routine RunModule(ILaunchModule& module);
    LaunchModuleFinishCallback MakeFinishCallback() const;
    void ReportFailure(ILaunchModule& module, const engine::Routine& routine, std::exception_ptr exception);
    // True when the module has been failed for its time; fails it first when it is overdue.
    bool TimedOut(ILaunchModule& module);
    void ReportEndedModules();

    std::vector<LaunchModulePtr> ownModules_;
    std::vector<LaunchModulePtr>* modules_ = &ownModules_;
    std::shared_ptr<Shared> shared_;
    double timeLimitSeconds_ = DefaultModuleTimeLimitSeconds;
    FailureHandler failureHandler_;
    ModuleEndedListener endedListener_;
    std::unordered_map<const ILaunchModule*, std::string> failureReasons_;
    std::set<const ILaunchModule*> toldEnded_;
    // Real time at which each module was set Ongoing, or last waited for the player.
    std::unordered_map<const ILaunchModule*, double> ongoingSince_;
    std::set<const ILaunchModule*> timedOut_;
    // The back reference from a running launch routine to its module.
    std::unordered_map<const engine::Routine*, ILaunchModule*> owners_;
};

}  // namespace Basic::Launch
