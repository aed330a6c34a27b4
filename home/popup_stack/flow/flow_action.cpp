/*
 * Fills in and completes a single flow step. The setters return the step so that calls can be
 * chained, and Complete() works through the callbacks collected by AddCompleteAction(). The delay,
 * time-out and input flag are only stored here; whoever runs the step has to act on them.
 */
#include "home/popup_stack/flow/flow_action.h"

#include <algorithm>
#include <utility>

#include "core/pattern/type_name.h"

namespace Infrastructure::Flow {

FlowAction& FlowAction::SetName(std::string name) {
    Name = std::move(name);
    return *this;
}

FlowAction& FlowAction::SetStart(StartAction start) {
    // The type has to be read before start is moved from. A name given earlier is kept, and
    // SetName() can still replace this one later.
    if (Name.empty() && start) Name = core::ShortTypeName(start.target_type());
    Start = std::move(start);
    return *this;
}

FlowAction& FlowAction::SetDurationForNextAction(float seconds) {
    DurationForNextAction = seconds;
    return *this;
}

FlowAction& FlowAction::SetTimeoutForNextAction(float seconds) {
    TimeoutForNextAction = seconds;
    return *this;
}

FlowAction& FlowAction::SetDisableInteraction(bool disable) {
    DisableInteraction = disable;
    return *this;
}

FlowAction& FlowAction::AddCompleteAction(CompleteAction action) {
    if (action &&
        std::find(completeActions_.begin(), completeActions_.end(), action) == completeActions_.end())
        completeActions_.push_back(std::move(action));
    return *this;
}

FlowAction& FlowAction::RemoveCompleteAction(const CompleteAction& action) {
    std::erase(completeActions_, action);
    return *this;
}

FlowAction& FlowAction::RemoveAllCompleteAction() {
    completeActions_.clear();
    return *this;
}

void FlowAction::Complete() {
    // The step may be dropped by its last owner from inside a callback.
    auto keep = weak_from_this().lock();
    // Callbacks may change the list while they run, so the loop walks a copy.
    const std::vector<CompleteAction> now = completeActions_;
    for (const CompleteAction& action : now) action();
    // Erasing by value spares what was added meanwhile: with A and B in the list and A adding C,
    // only C is left afterwards.
    for (const CompleteAction& action : now) std::erase(completeActions_, action);
}

void FlowAction::OnReuse() {
    completeActions_.clear();
    Name.clear();
    Start = nullptr;
    DurationForNextAction = 0;
    TimeoutForNextAction = 0;
    DisableInteraction = false;
}

std::shared_ptr<AutoReleaseFlowAction> AutoReleaseFlowAction::Get() {
    return std::make_shared<AutoReleaseFlowAction>();
}

// The step is new and has no name, so a non-empty start callback also names it.
std::shared_ptr<AutoReleaseFlowAction> AutoReleaseFlowAction::Get(StartAction start) {
    auto step = Get();
    step->SetStart(std::move(start));
    return step;
}

}  // namespace Infrastructure::Flow
