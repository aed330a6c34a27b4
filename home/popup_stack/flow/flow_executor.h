#pragma once
// Runs a queue of flow steps strictly one after another: a step is current from its start until
// the first of its completion, its time-out, its delay or an exception from its start; then the
// next one starts. A run is announced with "NotificationFlowStart" and "NotificationFlowFinish"
// on the event bus and ends with a reason (Complete: the queue ran empty; Abort). While the app
// is in the background the hand-over to the next step waits.
//
//   executor.SetLogTag("home").SetInteractionAction(unblock, block);
//   executor.Reset();
//   for (auto& step : steps) executor.AppendFlow(step);
//   executor.Resume();
//
// Steps appended while a run goes on join its queue. Main thread only.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/delegate.h"
#include "home/popup_stack/flow/flow_action.h"

namespace Infrastructure::Flow {

struct FLowConst {
    static constexpr const char* NotificationFlowStart = "NotificationFlowStart";
    static constexpr const char* NotificationFlowFinish = "NotificationFlowFinish";
};

class FlowExecutor {
public:
    enum class FlowEndReason { Complete = 0, Abort = 1 };
    enum class State { Idle = 0, Executing = 1 };
    enum class ContinueType { FlowComplete = 0, FlowTimeout = 1, CatchException = 2, DurationForNext = 3 };

    using CompleteAction = core::Delegate<void()>;
    using CompleteWithReasonAction = core::Delegate<void(FlowEndReason)>;
    using StepPtr = std::shared_ptr<FlowAction>;

    FlowExecutor();
    ~FlowExecutor();
    FlowExecutor(const FlowExecutor&) = delete;
    FlowExecutor& operator=(const FlowExecutor&) = delete;

    FlowExecutor& SetLogTag(std::string tag);
    FlowExecutor& SetInteractionAction(std::function<void()> enable, std::function<void()> disable);
    FlowExecutor& AppendFlow(StepPtr step);
    // Starts a run when none goes on.
    FlowExecutor& Resume();
    // Ends a run at once with Abort.
    void Abort();
    // Unblocks input for the current step when it blocked it, forgets the queue, Idle; no
    // callback runs and no event is sent.
    void Reset();

    FlowExecutor& AddCompleteAction(CompleteAction action);
    FlowExecutor& RemoveCompleteAction(const CompleteAction& action);
    FlowExecutor& AddCompleteWithReasonAction(CompleteWithReasonAction action);
    FlowExecutor& RemoveCompleteWithReasonAction(const CompleteWithReasonAction& action);

    State GetState() const { return state_; }
    const StepPtr& ExecutingFlow() const { return executingFlow_; }
    std::size_t PendingCount() const { return pendingFlows_.size(); }
    bool IsPaused() const { return isPaused_; }

private:
    void Execute();
    void FinishExecutingFlowAndContinue(const StepPtr& step, ContinueType type);
    void InvokeComplete(FlowEndReason reason);
    void Guarded(const std::function<void()>& callback, const char* what) const;
    void OnToBackground(bool);
    void OnToForeground(bool);
    // Calls back into this executor while it lives.
    std::function<void()> Later(std::weak_ptr<FlowAction> step, ContinueType type);

    std::vector<CompleteAction> completeActions_;
    std::vector<CompleteWithReasonAction> completeWithReasonActions_;
    std::deque<StepPtr> pendingFlows_;
    StepPtr executingFlow_;
    State state_ = State::Idle;
    std::string logTag_;
    std::function<void()> disableInteractionAction_;
    std::function<void()> enableInteractionAction_;
    std::weak_ptr<FlowAction> waitCompleteFlowAction_;
    ContinueType waitCompleteFlowContinueType_ = ContinueType::FlowComplete;
    bool isPaused_ = false;
    std::shared_ptr<FlowExecutor*> self_;
};

}  // namespace Infrastructure::Flow
