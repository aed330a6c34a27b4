/*
 * Chooses the counter for the top-left corner by walking the candidates from the lowest priority
 * number up, and records the result in each one, where IsShowing later reads it.
 */
#include "play/top/left_top_component.h"

#include <algorithm>

#include "engine/game_object.h"

namespace Corvane::GamePlayer::View::CorePlay::Top {

ILeftTopComponent* SelectLeftTopComponent(std::vector<ILeftTopComponent*> candidates) {
    std::erase(candidates, nullptr);
    std::stable_sort(candidates.begin(), candidates.end(), [](ILeftTopComponent* a, ILeftTopComponent* b) {
        return a->GetPriority() < b->GetPriority();
    });
    ILeftTopComponent* shown = nullptr;
    for (auto* candidate : candidates) {
        // Once one is shown, the rest are hidden without asking their CanShow.
        const bool show = !shown && candidate->CanShow();
        candidate->SetIsShowing(show);
        if (auto* view = candidate->ViewObject()) view->SetActive(show);
        if (!show) continue;
        shown = candidate;
        candidate->Reset();
    }
    return shown;
}

}  // namespace Corvane::GamePlayer::View::CorePlay::Top
