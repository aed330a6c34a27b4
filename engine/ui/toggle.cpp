/*
 * Keeps toggles, their graphics and their group in step. State changes go through Toggle::Set,
 * which asks the group whether the toggle may go off and, through NotifyToggleOn, has the other
 * members switched off by their own Set. A toggle joins its group's list on enabling and leaves it
 * on disabling, but remembers the group in between.
 */
#include "engine/ui/toggle.h"

#include <algorithm>

namespace engine::ui {

void Toggle::SetGraphic(Graphic* graphic) {
    graphic_ = graphic;
    ShowGraphic();
}

void Toggle::SetGroup(ToggleGroup* group) {
    SetToggleGroup(group, true);
    ShowGraphic();
}

// Leaves the current group's list first. With setMember false group_ stays as it is, which lets
// OnDisable leave the list and OnEnable rejoin it.
void Toggle::SetToggleGroup(ToggleGroup* group, bool setMember) {
    if (ToggleGroup* old = group_.Get()) old->UnregisterToggle(this);
    if (setMember) group_ = group;
    if (group && IsActiveAndEnabled()) {
        // Registered before the others go off: each of them asks AnyTogglesOn, and if this toggle
        // were not found, the last one would switch itself back on.
        group->RegisterToggle(this);
        if (isOn_) group->NotifyToggleOn(this);
    }
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    SetToggleGroup(group_.Get(), false);
    ShowGraphic();
}

void Toggle::OnDisable() {
    SetToggleGroup(nullptr, false);
    Selectable::OnDisable();
}

void Toggle::Set(bool on, bool notify) {
    if (isOn_ == on) return;
    isOn_ = on;
    ToggleGroup* group = group_.Get();
    if (group && group->IsActiveAndEnabled() && IsActiveAndEnabled()) {
        // Switching off the only one on, when the group forbids that, puts it back on. Turning B
        // on while A is on leads to A's Set(false); AnyTogglesOn finds B, so A stays off.
        if (isOn_ || (!group->AnyTogglesOn() && !group->AllowSwitchOff())) {
            isOn_ = true;
            group->NotifyToggleOn(this, notify);
        }
    }
    ShowGraphic();
    if (notify) onValueChanged(isOn_);
}

void Toggle::ShowGraphic() {
    if (auto* g = graphic_.Get()) g->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left || !IsActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

std::vector<Ref<Toggle>> ToggleGroup::Members() const {
    std::vector<Ref<Toggle>> out;
    for (auto& t : toggles_)
        if (t) out.push_back(t);
    return out;
}

void ToggleGroup::RegisterToggle(Toggle* toggle) {
    if (!toggle) return;
    for (auto& t : toggles_)
        if (t.Get() == toggle) return;
    toggles_.emplace_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
    // Empty references are cleared out along the way.
    std::erase_if(toggles_, [toggle](const Ref<Toggle>& t) { return !t || t.Get() == toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool notify) {
    // Walks a copy, since listeners may register or unregister toggles and so change toggles_.
    for (auto& ref : Members()) {
        Toggle* t = ref.Get();
        if (!t || t == toggle) continue;
        if (notify)
            t->SetIsOn(false);
        else
            t->SetIsOnWithoutNotify(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](const Ref<Toggle>& t) { return t && t->IsOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (auto& t : toggles_)
        if (t && t->IsOn()) out.push_back(t.Get());
    return out;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    auto on = ActiveToggles();
    return on.empty() ? nullptr : on.front();
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    bool old = allowSwitchOff_;
    // Without this, Set would turn the last toggle back on.
    allowSwitchOff_ = true;
    for (auto& ref : Members())
        if (Toggle* t = ref.Get()) notify ? t->SetIsOn(false) : t->SetIsOnWithoutNotify(false);
    allowSwitchOff_ = old;
}

void ToggleGroup::EnsureValidState() {
    auto members = Members();
    if (!allowSwitchOff_ && !AnyTogglesOn() && !members.empty()) {
        if (Toggle* first = members.front().Get()) {
            first->SetIsOn(true);
            NotifyToggleOn(first);
        }
    }
    // Read afresh after the step above; the earliest registered toggle that is on is the one kept.
    auto on = ActiveToggles();
    if (on.size() > 1) {
        Ref<Toggle> keep = on.front();
        for (std::size_t i = 1; i < on.size(); ++i) {
            Ref<Toggle> t = on[i];
            if (t && t != keep) t->SetIsOn(false);
        }
    }
}

}  // namespace engine::ui
