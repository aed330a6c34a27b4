/*
 * Drives the queue through one current step at a time. Resume() opens a run, Execute() takes the
 * front step, and its completion, timers or exception all come back through
 * FinishExecutingFlowAndContinue(), which accepts only the step that is still current. That check
 * lets several endings race: the first one moves the queue on and the rest are ignored. In the
 * background the ending is stored and replayed on return. InvokeComplete() closes the run, reached
 * from an empty queue or from Abort().
 */
#include "home/popup_stack/flow/flow_executor.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "core/event_bus/event_bus.h"
#include "core/log/log_manager.h"
#include "core/platform/coroutine_util.h"
#include "core/platform/qx_lifecycle_manager.h"
#include "engine/log.h"

namespace Infrastructure::Flow {

// self_ lets delayed callbacks hold the executor weakly: it dies with the executor, and their
// lock() then fails.
FlowExecutor::FlowExecutor() : self_(std::make_shared<FlowExecutor*>(this)) {
    auto& lifecycle = QxFramework::QxLifecycleManager::Instance();
    lifecycle.AddApplicationToBackgroundOnMainThreadAction({this, &FlowExecutor::OnToBackground});
    lifecycle.AddApplicationToForegroundOnMainThreadAction({this, &FlowExecutor::OnToForeground});
}

// The delegates are built again from the same object and method to match those added in the
// constructor. Without the removal the lifecycle manager would call a destroyed executor.
FlowExecutor::~FlowExecutor() {
    auto& lifecycle = QxFramework::QxLifecycleManager::Instance();
    lifecycle.RemoveApplicationToBackgroundOnMainThreadAction({this, &FlowExecutor::OnToBackground});
    lifecycle.RemoveApplicationToForegroundOnMainThreadAction({this, &FlowExecutor::OnToForeground});
}

FlowExecutor& FlowExecutor::SetLogTag(std::string tag) {
    logTag_ = std::move(tag);
    return *this;
}

FlowExecutor& FlowExecutor::SetInteractionAction(std::function<void()> enable,
                                                 std::function<void()> disable) {
    enableInteractionAction_ = std::move(enable);
    disableInteractionAction_ = std::move(disable);
    return *this;
}

FlowExecutor& FlowExecutor::AppendFlow(StepPtr step) {
    if (step) pendingFlows_.push_back(std::move(step));
    return *this;
}

// With an empty queue the run ends within this call, with reason Complete.
FlowExecutor& FlowExecutor::Resume() {
    if (state_ == State::Executing) return *this;
    Basic::EventBus::EventBus::Trigger(FLowConst::NotificationFlowStart);
    state_ = State::Executing;
    Execute();
    return *this;
}

void FlowExecutor::Abort() {
    if (state_ != State::Executing) return;
    // Done before the callbacks, so they find the executor Idle, with no current step and an empty
    // queue.
    Reset();
    InvokeComplete(FlowEndReason::Abort);
}

void FlowExecutor::Reset() {
    // Must come before the step is dropped, since the current step is the only record that input
    // was blocked.
    if (executingFlow_ && executingFlow_->DisableInteraction)
        Guarded(enableInteractionAction_, "enable interaction");
    executingFlow_.reset();
    pendingFlows_.clear();
    waitCompleteFlowAction_.reset();
    state_ = State::Idle;
}

// Both ends are weak, so a timer that outlives the step or the executor does nothing.
std::function<void()> FlowExecutor::Later(std::weak_ptr<FlowAction> step, ContinueType type) {
    std::weak_ptr<FlowExecutor*> self = self_;
    return [self, step = std::move(step), type] {
        auto executor = self.lock();
        auto current = step.lock();
        if (executor && current) (*executor)->FinishExecutingFlowAndContinue(current, type);
    };
}

void FlowExecutor::Execute() {
    if (state_ != State::Executing || executingFlow_) return;
    if (pendingFlows_.empty()) {
        InvokeComplete(FlowEndReason::Complete);
        return;
    }
    StepPtr step = pendingFlows_.front();
    pendingFlows_.pop_front();
    // Set before Start runs, because a step may complete inside its own start callback and would
    // be ignored if it were not yet current.
    executingFlow_ = step;

    step->AddCompleteAction(FlowAction::CompleteAction(Later(step, ContinueType::FlowComplete)));
    // Time-out and delay are independent timers, and the shorter one decides: a time-out of 10 and
    // a delay of 0.5 move on after half a second. Zero or less sets no timer.
    if (step->TimeoutForNextAction > 0)
        QxFramework::CoroutineUtil::DispatchAfter(
            step->TimeoutForNextAction, FlowAction::CompleteAction(Later(step, ContinueType::FlowTimeout)));
    if (step->DurationForNextAction > 0)
        QxFramework::CoroutineUtil::DispatchAfter(
            step->DurationForNextAction,
            FlowAction::CompleteAction(Later(step, ContinueType::DurationForNext)));

    if (step->DisableInteraction) Guarded(disableInteractionAction_, "disable interaction");
    try {
        if (step->Start) step->Start(*step);
    } catch (...) {
        Basic::Log::LogManager::LogFatal("Flow执行异常: " + step->Name, std::current_exception(), "Flow",
                                         "P1");
        // Ends the whole run with Abort, not just this step. If the step had already completed
        // before it threw, it is no longer current and the call is ignored.
        FinishExecutingFlowAndContinue(step, ContinueType::CatchException);
    }
}

void FlowExecutor::FinishExecutingFlowAndContinue(const StepPtr& step, ContinueType type) {
    if (!step || step != executingFlow_) return;
    if (isPaused_) {
        // The step stays current and any input block stays on until the app returns. If another
        // ending arrives meanwhile, its type replaces the stored one.
        waitCompleteFlowAction_ = step;
        waitCompleteFlowContinueType_ = type;
        return;
    }
    waitCompleteFlowAction_.reset();
    if (step->DisableInteraction) Guarded(enableInteractionAction_, "enable interaction");
    // Cleared before going on: Execute() returns at once while a step is current, and Reset()
    // would unblock input a second time.
    executingFlow_.reset();
    if (type == ContinueType::CatchException)
        Abort();
    else
        Execute();
}

void FlowExecutor::InvokeComplete(FlowEndReason reason) {
    // Copied so that a callback can add or remove callbacks while the list is walked.
    const auto plain = completeActions_;
    for (const auto& action : plain) Guarded([&action] { action(); }, "flow end callback");
    const auto withReason = completeWithReasonActions_;
    for (const auto& action : withReason) Guarded([&action, reason] { action(reason); }, "flow end callback");
    state_ = State::Idle;
    Basic::EventBus::EventBus::Trigger(FLowConst::NotificationFlowFinish);
}

// A missing callback is allowed, and an exception is logged here so that it cannot break off the
// hand-over between steps.
void FlowExecutor::Guarded(const std::function<void()>& callback, const char* what) const {
    if (!callback) return;
    try {
        callback();
    } catch (...) {
        engine::Debug::LogException(std::current_exception(), "FlowExecutor " + logTag_ + " " + what);
    }
}

void FlowExecutor::OnToBackground(bool) {
    isPaused_ = true;
}

void FlowExecutor::OnToForeground(bool) {
    // Has to be cleared first, or the replayed ending would only be stored again.
    isPaused_ = false;
    StepPtr step = waitCompleteFlowAction_.lock();
    waitCompleteFlowAction_.reset();
    if (step) FinishExecutingFlowAndContinue(step, waitCompleteFlowContinueType_);
}

// An empty or already known callback is ignored, so each one runs once per run.
FlowExecutor& FlowExecutor::AddCompleteAction(CompleteAction action) {
    if (action &&
        std::find(completeActions_.begin(), completeActions_.end(), action) == completeActions_.end())
        completeActions_.push_back(std::move(action));
    return *this;
}

FlowExecutor& FlowExecutor::RemoveCompleteAction(const CompleteAction& action) {
    std::erase(completeActions_, action);
    return *this;
}

FlowExecutor& FlowExecutor::AddCompleteWithReasonAction(CompleteWithReasonAction action) {
    if (action && std::find(completeWithReasonActions_.begin(), completeWithReasonActions_.end(), action) ==
                      completeWithReasonActions_.end())
        completeWithReasonActions_.push_back(std::move(action));
    return *this;
}

FlowExecutor& FlowExecutor::RemoveCompleteWithReasonAction(const CompleteWithReasonAction& action) {
    std::erase(completeWithReasonActions_, action);
    return *this;
}

}  // namespace Infrastructure::Flow
