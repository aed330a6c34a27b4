/*
 * Carries first collider entries to consumers and does the counters' arithmetic. OnTriggerEnter2D
 * filters by layer and by colliders already seen, then OnTriggered calls the consumers in list
 * order. Each change of a count ends in Broadcast, which tells the receivers the share of the
 * threshold reached.
 */
#include "pull_pins/runtime/triggers.h"

#include <algorithm>

namespace ArtPullPins::Raw {

void BaseTrigger::OnTriggered() {
    // Loops over a copy, so a consumer may edit the list during its call without invalidating the
    // iteration.
    const auto listed = consumers;
    for (const auto& consumer : listed)
        if (auto* c = dynamic_cast<ITriggerConsumer*>(consumer.Get())) c->ConsumeEvent();
}

void BasicTrigger::OnTriggerEnter2D(engine::physics::Collider2D& other) {
    if (!((layers_ >> other.GetGameObject()->Layer()) & 1u)) return;
    if (seen_.insert(&other).second) OnTriggered();
}

void BaseCounter::OnEnable() {
    if (resetStarted_) return;
    resetStarted_ = true;
    StartRoutine(ResetNextFrame(this));
}

engine::Routine BaseCounter::ResetNextFrame(engine::Ref<BaseCounter> self) {
    co_yield engine::NextFrame;
    self->currentCount = 0;
    self->Broadcast();
}

void BaseCounter::Broadcast() {
    // With a threshold of 4, a count of 3 gives 0.75 and 5 gives 1; a threshold below 1 gives 0
    // instead of a division by zero.
    const float p =
        thresholdCount < 1 ? 0.0f : std::clamp(static_cast<float>(currentCount) / thresholdCount, 0.0f, 1.0f);
    const auto listed = progressChangeReceivers;
    for (const auto& receiver : listed)
        if (auto* r = dynamic_cast<IProgressChangeReceiver*>(receiver.Get())) r->OnProgressChanged(p);
}

void BaseCounter::AddOne() {
    currentCount = std::max(0, currentCount + 1);
    Broadcast();
}

void BaseCounter::MinusOne() {
    currentCount = std::max(0, currentCount - 1);
    Broadcast();
}

float BaseCounter::GetCurrentProgress() {
    return thresholdCount < 1 ? 0.0f : static_cast<float>(currentCount) / thresholdCount;
}

bool BaseCounter::GetBoolResult() {
    return thresholdCount >= 1 && static_cast<float>(currentCount) / thresholdCount >= 1.0f;
}

}  // namespace ArtPullPins::Raw
