/*
 * Keeps one app-wide open flag and a list of icon refresh callbacks. Screens set the flag and call
 * UpdateIconView, which runs the registered callbacks.
 */
#include "activities/streaks/duze_vezu/duze_vezu_screen_records.h"

#include <algorithm>

namespace Corvane::Activity::Systems::DuzeVezu::IconView {

namespace {

struct IconState {
    bool isOpen = false;
    std::vector<DuzeVezuIconHelper::UpdateAction> updateIconView;
};

IconState& State() {
    static IconState state;
    return state;
}

}  // namespace

void DuzeVezuIconHelper::SetShouldShowOpen(bool value) {
    State().isOpen = value;
}

bool DuzeVezuIconHelper::ShouldShowOpen() {
    return State().isOpen;
}

void DuzeVezuIconHelper::AddUpdateIconViewAction(const UpdateAction& action) {
    // Empty delegates are dropped here because UpdateIconView calls each entry unchecked.
    if (action) State().updateIconView.push_back(action);
}

void DuzeVezuIconHelper::RemoveUpdateIconViewAction(const UpdateAction& action) {
    auto& list = State().updateIconView;
    // Removes one match, so an action added twice needs two removals.
    auto it = std::find(list.begin(), list.end(), action);
    if (it != list.end()) list.erase(it);
}

void DuzeVezuIconHelper::UpdateIconView() {
    // Iterates over a copy, so a callback may add or remove actions.
    const auto actions = State().updateIconView;
    for (const auto& action : actions) action();
}

}  // namespace Corvane::Activity::Systems::DuzeVezu::IconView
