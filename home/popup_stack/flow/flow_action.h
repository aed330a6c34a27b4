#pragma once
// One step of a flow: started by its executor, it says when it is done with Complete(); it may
// ask that the next step start after a fixed delay or a time-out even if it has not completed,
// and that screen input be blocked while it is the current step.
//
//   auto step = AutoReleaseFlowAction::Get([](FlowAction& self) { ShowCoins(self); });
//   step->SetName("coins").SetDurationForNextAction(0.5f);
//
// Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/delegate.h"

namespace Infrastructure::Flow {

class FlowAction : public std::enable_shared_from_this<FlowAction> {
public:
    using StartAction = std::function<void(FlowAction& self)>;
    using CompleteAction = core::Delegate<void()>;

    virtual ~FlowAction() = default;

    std::string Name;
    StartAction Start;
    float DurationForNextAction = 0;
    float TimeoutForNextAction = 0;
    bool DisableInteraction = false;

    FlowAction& SetName(std::string name);
    // With no name yet, the step is named after the start callback's type.
    FlowAction& SetStart(StartAction start);
    FlowAction& SetDurationForNextAction(float seconds);
    FlowAction& SetTimeoutForNextAction(float seconds);
    FlowAction& SetDisableInteraction(bool disable);

    // A callback is kept at most once.
    FlowAction& AddCompleteAction(CompleteAction action);
    FlowAction& RemoveCompleteAction(const CompleteAction& action);
    FlowAction& RemoveAllCompleteAction();

    // Runs the callbacks there are now, then forgets them; one added meanwhile waits for the next
    // Complete(). A callback that throws stops the others, and none is forgotten.
    void Complete();
    // Back to a fresh step.
    void OnReuse();

private:
    std::vector<CompleteAction> completeActions_;
};

class AutoReleaseFlowAction : public FlowAction {
public:
    static std::shared_ptr<AutoReleaseFlowAction> Get();
    static std::shared_ptr<AutoReleaseFlowAction> Get(StartAction start);
};

}  // namespace Infrastructure::Flow
