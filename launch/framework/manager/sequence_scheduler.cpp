/*
 * Each pass of the DoStart loop fails overdue modules, then yields RunModule for the first ready
 * one, or sleeps until something wakes it. Module state is the signal between the parts: finish
 * callbacks, time-outs and thrown exceptions all show up as an ended state, which is what frees
 * the dependents. RunModule steps a module's routines by hand and leaves once they are finished or
 * out of time. Start times, failure reasons and reported times are kept in maps keyed by module
 * address and are joined only when the ended-module listener is told.
 */
#include "launch/framework/manager/sequence_scheduler.h"

#include <cmath>
#include <stdexcept>
#include <utility>

#include "core/routines/ruvel_coroutine.h"
#include "engine/log.h"
#include "engine/platform/dialogs.h"
#include "engine/time.h"
#include "engine/woken_wait.h"
#include "launch/framework/manager/launch_log.h"
#include "launch/framework/manager/launch_text.h"

namespace Basic::Launch {
namespace {

std::string Frame() {
    return std::to_string(engine::Time::FrameCount());
}

// Real time less the time a dialog box held the main thread: a player reading the consent
// dialog holds every module, not only the one that asked.
double LaunchClock() {
    // With 12 s of real time and 5 s spent in dialogs this gives 7, so start times and the limit
    // must both be measured on this clock.
    return engine::Time::RealtimeSinceStartup() - engine::Dialogs::BlockedSeconds();
}

}  // namespace

SequenceScheduler::SequenceScheduler(std::shared_ptr<ILogger> logger) : shared_(std::make_shared<Shared>()) {
    shared_->logger = std::move(logger);
}

SequenceScheduler::~SequenceScheduler() = default;

const std::shared_ptr<SequenceScheduler::ILogger>& SequenceScheduler::Logger() const {
    return shared_->logger;
}

void SequenceScheduler::Logger(std::shared_ptr<ILogger> logger) {
    shared_->logger = std::move(logger);
}

void SequenceScheduler::ModuleTimeLimitSeconds(double seconds) {
    // The negated comparison also catches NaN, for which every comparison is false. Infinity would
    // pass it and needs its own test.
    if (!(seconds > 0) || std::isinf(seconds))
        throw std::invalid_argument(
            "SequenceScheduler: the module time limit must be a positive number of seconds");
    timeLimitSeconds_ = seconds;
}

engine::Routine SequenceScheduler::DoStart() {
    BetterArrange();
    for (;;) {
        // Comes before the choice of a module, so dependents of one that is failed here can start
        // in the same pass.
        ExpireOverdueModules();
        if (!HasWaitingModule()) co_return;
        ILaunchModule* next = NextModuleReadyToGo();
        if (!next) {
            // Modules end from their services' callbacks and from other routines, often after
            // this routine's turn: woken by the finish callback, the next one starts in the same
            // frame.
            auto ready = std::make_shared<engine::WaitUntilWoken>([this] {
                // The limit has to be checked inside the wait as well: this loop makes no pass
                // while it sleeps, and a module that never reports would hold its dependents.
                ExpireOverdueModules();
                return !HasWaitingModule() || NextModuleReadyToGo() != nullptr;
            });
            co_yield std::move(ready);
            continue;
        }
        next->State(LaunchState::Ongoing);
        // TimedOut ignores a module without an entry here, so the time must be stored before the
        // routine first runs.
        ongoingSince_[next] = LaunchClock();
        if (const auto& logger = shared_->logger)
            logger->LogInfo("Launch - " + next->Uid() + " 在第" + Frame() + "帧初始化开始");
        // Control comes back when the module's routine is over, which need not mean that the
        // module has ended: one that reports from a later callback stays Ongoing while the next
        // ready module starts.
        co_yield RunModule(*next);
        // Whoever waits for the launch looks again in this frame.
        engine::WaitUntilWoken::WakeWaiting();
    }
}

// Modules off the main thread are left out, so this can be true while they are still Ongoing;
// IsAllDone counts them too.
bool SequenceScheduler::IsDone() const {
    for (const auto& module : *modules_)
        if (module && module->RunOnMainThread() && !IsEnded(module->State())) return false;
    return true;
}

bool SequenceScheduler::IsAllDone() const {
    for (const auto& module : *modules_)
        if (module && !IsEnded(module->State())) return false;
    return true;
}

void SequenceScheduler::BetterArrange() {
    // The whole list is checked before anything moves, so a throw leaves it as it was.
    for (const auto& module : *modules_) {
        if (!module) throw std::invalid_argument("Launch - the module list holds a null module");
        for (const ILaunchModule* dependency : module->DependentModules())
            if (!dependency)
                throw std::invalid_argument("Launch - module " + module->Uid() + " depends on a null module");
    }
    std::vector<LaunchModulePtr> arranged;
    arranged.reserve(modules_->size());
    // Two passes keep the list order within each group: main A, background B, main C, background D
    // becomes B, D, A, C.
    for (const auto& module : *modules_)
        if (!module->RunOnMainThread()) arranged.push_back(module);
    for (const auto& module : *modules_)
        if (module->RunOnMainThread()) arranged.push_back(module);
    // The vector is refilled in place because modules_ may point at the caller's own list.
    modules_->clear();
    modules_->insert(modules_->end(), arranged.begin(), arranged.end());
}

bool SequenceScheduler::HasWaitingModule() const {
    for (const auto& module : *modules_)
        if (module && module->State() == LaunchState::Waiting) return true;
    return false;
}

bool SequenceScheduler::WaitsForPlayer() const {
    for (const auto& module : *modules_)
        if (module && module->State() == LaunchState::Ongoing && module->WaitsForPlayer()) return true;
    return false;
}

ILaunchModule* SequenceScheduler::NextModuleReadyToGo() const {
    for (const auto& module : *modules_)
        if (module && IsModuleReadyToGo(*module)) return module.get();
    return nullptr;
}

bool SequenceScheduler::IsModuleReadyToGo(const ILaunchModule& module) {
    if (module.State() != LaunchState::Waiting) return false;
    for (const ILaunchModule* dependency : module.DependentModules())
        if (!dependency || !IsEnded(dependency->State())) return false;
    return true;
}

ILaunchModule* SequenceScheduler::ModuleOf(const engine::Routine& routine) const {
    // Only a module's outermost routine is registered, so a routine nested in it gives null.
    auto found = owners_.find(&routine);
    return found == owners_.end() ? nullptr : found->second;
}

void SequenceScheduler::ExpireOverdueModules() {
    // TimedOut is called for its effect. Reporting comes afterwards, so a module failed here is
    // reported in the same call.
    for (const auto& module : *modules_)
        if (module && module->State() == LaunchState::Ongoing) TimedOut(*module);
    ReportEndedModules();
}

void SequenceScheduler::ReportEndedModules() {
    // Nothing is marked as told without a listener, so one set later still hears of modules that
    // have already ended.
    if (!endedListener_) return;
    for (const auto& module : *modules_) {
        if (!module || !IsEnded(module->State()) || toldEnded_.count(module.get())) continue;
        // Marked before the call, so a listener that throws or calls back into the scheduler is
        // not told twice.
        toldEnded_.insert(module.get());
        ModuleEnd end;
        end.state = module->State();
        if (auto reported = shared_->reportedMilliseconds.find(module.get());
            reported != shared_->reportedMilliseconds.end()) {
            end.milliseconds = reported->second;
        } else if (auto since = ongoingSince_.find(module.get()); since != ongoingSince_.end()) {
            // Fallback for a module that ended without reporting, for example by time-out: 2.5 s
            // since its stored start gives 2500. With neither entry the time stays 0.
            end.milliseconds = (LaunchClock() - since->second) * 1000.0;
        }
        if (end.state == LaunchState::Fail) {
            auto reason = failureReasons_.find(module.get());
            end.reason = reason != failureReasons_.end() ? reason->second : "failed without saying why";
        }
        try {
            endedListener_(*module, end);
        } catch (...) {
            // A report that fails must not stop the launch.
        }
    }
}

bool SequenceScheduler::TimedOut(ILaunchModule& module) {
    // The verdict is final: a module that changes its state after its time-out is still treated as
    // timed out, so its routine is not resumed.
    if (timedOut_.count(&module)) return true;
    auto since = ongoingSince_.find(&module);
    if (since == ongoingSince_.end() || module.State() != LaunchState::Ongoing) return false;
    const double now = LaunchClock();
    // The consent dialog may stay open as long as the player likes; the limit counts from the answer.
    if (module.WaitsForPlayer()) {
        // Moves the start along with the wait: with a limit of 10 s and an answer at 25 s, the
        // module fails at 35 s at the earliest.
        since->second = now;
        return false;
    }
    if (now - since->second < timeLimitSeconds_) return false;
    timedOut_.insert(&module);
    module.State(LaunchState::Fail);
    // The state is already Fail here, so a woken scheduling routine finds the dependents ready.
    engine::WaitUntilWoken::WakeWaiting();
    failureReasons_[&module] = "timed out after " + FormatNumber(timeLimitSeconds_) + " s";
    if (const auto& logger = shared_->logger)
        logger->LogFatal(
            "Launch - module " + module.Uid() + " timed out after " + FormatNumber(timeLimitSeconds_) + " s",
            "Launch", nullptr, "P0");
    return true;
}

LaunchModuleFinishCallback SequenceScheduler::MakeFinishCallback() const {
    // Weak: a module may report after the launch, and its scheduler, are long gone.
    std::weak_ptr<Shared> shared = shared_;
    return [shared](ILaunchModule& module, LaunchDuration elapsed) {
        const double milliseconds = elapsed.count();
        // The module sets its end state in the same step, before the scheduler looks again.
        engine::WaitUntilWoken::WakeWaiting();
        // Needs nothing from the scheduler, so a report that arrives after its end is still
        // recorded here.
        LaunchLog::LogModule(module.Uid(), LaunchLog::TruncateMilliseconds(milliseconds));
        auto alive = shared.lock();
        if (alive) alive->reportedMilliseconds[&module] = milliseconds;
        if (alive && alive->logger)
            alive->logger->LogInfo("Launch - " + module.Uid() + " 在第" + Frame() + "帧初始化完成, 模块耗时" +
                                   FormatNumber(milliseconds) + "毫秒");
    };
}

void SequenceScheduler::ReportFailure(ILaunchModule& module, const engine::Routine& routine,
                                      std::exception_ptr exception) {
    // An exception from the module's own launch routine replaces an earlier reason, while one from
    // a nested routine is kept only if no reason is stored yet.
    if (ModuleOf(routine) == &module || !failureReasons_.count(&module))
        failureReasons_[&module] = "threw: " + engine::Debug::Describe(exception);
    if (failureHandler_) {
        try {
            failureHandler_(routine, exception);
        } catch (...) {
            // A failing report must not leave the module running.
        }
    }
    // Whatever the handler did, a launch routine that threw has ended its module.
    if (ModuleOf(routine) == &module && module.State() == LaunchState::Ongoing)
        module.State(LaunchState::Fail);
}

engine::Routine SequenceScheduler::RunModule(ILaunchModule& module) {
    engine::Routine launch;
    std::exception_ptr refused;
    try {
        launch = module.DoLaunchCoroutine(MakeFinishCallback());
    } catch (...) {
        // A module can throw before it returns a routine. The exception is kept until the empty
        // routine is registered below, because ReportFailure recognises the module's own routine
        // through owners_.
        refused = std::current_exception();
    }
    RuvelCoroutine::RoutineStack stack(std::move(launch));
    const engine::Routine* root = &stack.Top();
    owners_[root] = &module;
    if (refused) {
        ReportFailure(module, *root, refused);
        // Empties the stack, so the loop is skipped and only the clean-up at the end runs.
        stack.Pop();
    }
    // The module's routine is stepped here rather than yielded, so that it can be abandoned when
    // its module runs out of time.
    while (!stack.Empty() && !TimedOut(module)) {
        engine::Routine& top = stack.Top();
        bool yielded = false;
        std::exception_ptr failure;
        try {
            yielded = top.MoveNext();
        } catch (...) {
            failure = std::current_exception();
        }
        // Must come before the pop, since the report still refers to the routine.
        if (failure) ReportFailure(module, top, failure);
        if (failure || !yielded) {
            // The routine that yielded this one resumes without a frame in between. A nested
            // routine that threw therefore does not fail the module by itself.
            stack.Pop();
            continue;
        }
        // A yielded routine goes on top of the stack and takes its first step at once, in the same
        // frame.
        if (stack.PushNested()) continue;
        if (auto wait = top.CurrentWait()) {
            while (wait->KeepWaiting() && !TimedOut(module)) co_yield engine::NextFrame;
        } else if (top.CurrentKind() == engine::Routine::YieldKind::Continue) {
            co_yield engine::Continue;
        } else {
            co_yield engine::NextFrame;
        }
    }
    // The routine may be popped by now, so root serves only as a key and must not be dereferenced.
    owners_.erase(root);
}

}  // namespace Basic::Launch
