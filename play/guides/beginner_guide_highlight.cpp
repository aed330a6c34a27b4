/*
 * Lifts a guide's target above the popup and routes taps on it to the guide, then puts both back.
 * Two static maps keyed by the target's transform hold what was changed, one for sorting and one
 * for taps, and the set and reset calls meet only there. A reset takes its entry out of the map,
 * so a repeated reset does nothing. A tap goes from the trigger component to one shared handler,
 * which looks up the callback by the clicked object's transform.
 */
#include <utility>

#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "play/guides/beginner_guide_helper.h"

namespace Corvane::GamePlayer::Guide {

void GuideClickTrigger::OnPointerClick(engine::ui::PointerEventData&) {
    if (onClick) onClick(GetGameObject());
}

std::map<engine::Transform*, BeginnerGuideHelper::Lift>& BeginnerGuideHelper::Lifts() {
    static std::map<engine::Transform*, Lift> lifts;
    return lifts;
}

std::map<engine::Transform*, BeginnerGuideHelper::Trigger>& BeginnerGuideHelper::Triggers() {
    static std::map<engine::Transform*, Trigger> triggers;
    return triggers;
}

void BeginnerGuideHelper::SetSortLayer(bool isStrong, engine::Transform* item) {
    if (!item) return;
    auto found = Lifts().find(item);
    // A second lift of the same item keeps the first saved state, otherwise the reset would go
    // back to lifted values. An entry whose group is gone is recorded afresh.
    if (found == Lifts().end() || !found->second.group) {
        Lift lift;
        auto* group = item->GetComponent<engine::ui::Canvas>();
        if (!group) {
            group = item->GetGameObject()->AddComponent<engine::ui::Canvas>();
            lift.added = true;
        }
        // The first look is what a reset goes back to.
        lift.saved = {group->SortingLayerName(), group->SortingOrder(), group->OverrideSorting()};
        lift.group = group;
        found = Lifts().insert_or_assign(item, std::move(lift)).first;
    }
    auto* group = found->second.group.Get();
    group->SetOverrideSorting(true);
    group->SetSortingLayerName(isStrong ? StrongLayerName : WeakLayerName);
    // A weak lift changes the layer but leaves the order within it as it was.
    if (isStrong) group->SetSortingOrder(10000);
}

void BeginnerGuideHelper::ResetSortLayer(engine::Transform* item) {
    if (!item) return;
    const auto found = Lifts().find(item);
    if (found == Lifts().end()) return;
    Lift lift = std::move(found->second);
    Lifts().erase(found);
    auto* group = lift.group.Get();
    if (!group) return;
    // A group that the lift itself added has no earlier state to go back to, so it is removed
    // whole.
    if (lift.added) {
        engine::Object::Destroy(group);
        return;
    }
    group->SetSortingLayerName(lift.saved.layerName);
    group->SetSortingOrder(lift.saved.order);
    group->SetOverrideSorting(lift.saved.overrideSorting);
}

void BeginnerGuideHelper::SetEventTrigger(engine::Transform* item, std::function<void()> callback) {
    if (!item) return;
    auto& entry = Triggers()[item];
    if (!entry.trigger) {
        auto* trigger = item->GetComponent<GuideClickTrigger>();
        // Remembers whose component this is: one that was already on the item must survive the
        // reset.
        entry.added = !trigger;
        if (!trigger) trigger = item->GetGameObject()->AddComponent<GuideClickTrigger>();
        entry.trigger = trigger;
    }
    entry.trigger->onClick = &BeginnerGuideHelper::OnClick;
    entry.callback = std::move(callback);
}

void BeginnerGuideHelper::ResetEventTrigger(engine::Transform* item) {
    if (!item) return;
    const auto found = Triggers().find(item);
    if (found == Triggers().end()) return;
    Trigger entry = std::move(found->second);
    Triggers().erase(found);
    auto* trigger = entry.trigger.Get();
    if (!trigger) return;
    // Cleared before the component goes, and also when it stays on the item, so no later tap
    // reaches the guide through it.
    trigger->onClick = nullptr;
    if (entry.added) engine::Object::Destroy(trigger);
}

void BeginnerGuideHelper::OnClick(engine::GameObject* clicked) {
    if (!clicked) return;
    const auto found = Triggers().find(clicked->GetTransform());
    if (found == Triggers().end() || !found->second.callback) return;
    // The callback may reset the trigger it came through.
    auto callback = found->second.callback;
    callback();
}

void BeginnerGuideHelper::ResetForTests() {
    // Only the records go; groups and triggers already on items stay there as they are.
    Lifts().clear();
    Triggers().clear();
}

}  // namespace Corvane::GamePlayer::Guide
