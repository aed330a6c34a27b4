/*
 * Folds the canvas groups from an object upwards into one alpha and two flags. ForEachGroup does
 * the climb, and the three static queries differ only in what they fold, starting from the neutral
 * values 1 and true, which are also the result for a null object.
 */
#include "engine/ui/canvas_group.h"

#include <algorithm>

#include "engine/game_object.h"

namespace engine::ui {

void CanvasGroup::SetAlpha(float alpha) {
    alpha_ = std::clamp(alpha, 0.0f, 1.0f);
}

namespace {
// Calls `f` for each enabled group from `go` upwards until one ignores its parents.
template <class F>
void ForEachGroup(const GameObject* go, F&& f) {
    for (; go; go = go->Parent()) {
        bool stop = false;
        for (auto* g : go->GetComponents<CanvasGroup>()) {
            if (!g->IsActiveAndEnabled()) continue;
            f(*g);
            // Does not leave the loop at once: the object's remaining groups still count, and only
            // its ancestors are skipped.
            stop = stop || g->IgnoreParentGroups();
        }
        if (stop) return;
    }
}
}  // namespace

float CanvasGroup::GroupAlpha(const GameObject* go) {
    float alpha = 1;
    // Two groups of 0.5 give 0.25.
    ForEachGroup(go, [&](const CanvasGroup& g) { alpha *= g.Alpha(); });
    return alpha;
}

bool CanvasGroup::GroupsAllowInteraction(const GameObject* go) {
    bool allow = true;
    ForEachGroup(go, [&](const CanvasGroup& g) { allow = allow && g.Interactable(); });
    return allow;
}

bool CanvasGroup::GroupsBlockRaycasts(const GameObject* go) {
    bool block = true;
    ForEachGroup(go, [&](const CanvasGroup& g) { block = block && g.BlocksRaycasts(); });
    return block;
}

Component* CanvasGroup::CopyTo(GameObject& target) const {
    auto* copy = target.AddComponent<CanvasGroup>();
    copy->SetAlpha(alpha_);
    copy->SetInteractable(interactable_);
    copy->SetBlocksRaycasts(blocksRaycasts_);
    copy->SetIgnoreParentGroups(ignoreParentGroups_);
    return copy;
}

}  // namespace engine::ui
