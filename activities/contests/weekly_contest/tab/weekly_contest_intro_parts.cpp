/*
 * Gives the intro its two small behaviours and registers how their fields are read from the
 * prefab. The state view switches one of three pictures on. The close view hooks itself to the
 * animator and the button on its own object: the animation event arms it, and the next press
 * passes the close action to the intro's view and closes it.
 */
#include "activities/contests/weekly_contest/tab/weekly_contest_intro_parts.h"

#include <string>

#include "engine/game_object.h"
#include "engine/ui/anim/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/view/component_registry.h"
#include "engine/ui/view/field_readers.h"
#include "ui_binding/views/i_art_prefab.h"

namespace ArtActivityWeeklyContest::View {

void ArtActivityWeeklyContestStateView::SetState(std::int32_t state) {
    // State 2 shows state2 and hides the others; 0 or 7 falls back to state1, so one picture is
    // always chosen.
    const std::int32_t shown = state == 2 || state == 3 ? state : 1;
    const engine::Ref<engine::GameObject> states[] = {state1, state2, state3};
    for (std::int32_t i = 0; i < 3; ++i)
        if (states[i]) states[i]->SetActive(i + 1 == shown);
}

void ArtActivityWeeklyContestCloseView::Awake() {
    // The handlers hold a Ref instead of a bare this and test it on each call, since the animator
    // or button may call after this behaviour is gone.
    engine::Ref<ArtActivityWeeklyContestCloseView> self(this);
    if (auto* animator = GetGameObject()->GetComponent<engine::anim::Animator>())
        animator->SetEventHandler(CanClickEvent, [self](const std::string&) {
            if (self) self->SetCanClick();
        });
    if (auto* button = GetGameObject()->GetComponent<engine::ui::Button>())
        button->onClick.Add([self] {
            if (self) self->OnClick();
        });
}

void ArtActivityWeeklyContestCloseView::OnClick() {
    if (!_canClick) return;
    auto* view = ArtCore::IArtPrefab::Get(intro ? intro.Get() : GetGameObject());
    // Returning before the flag is cleared leaves the control armed, so a later press can try
    // again. The flag drops before the two calls below, so a press arriving during them is
    // ignored.
    if (!view || view->IsDestroyed()) return;
    // Once: the intro is on its way out.
    _canClick = false;
    view->OnAction(std::string("actionOnClickCloseButton"));
    view->OnClose();
}

void RegisterWeeklyContestIntroParts() {
    using engine::view::ComponentFields;
    using engine::view::ComponentRegistry;
    using engine::view::ObjectRef;
    ComponentRegistry::Register<ArtActivityWeeklyContestStateView>(
        "ArtActivityWeeklyContestStateView", [](engine::Component& c, const ComponentFields& f) {
            auto& view = static_cast<ArtActivityWeeklyContestStateView&>(c);
            view.state1 = ObjectRef(f, "state1");
            view.state2 = ObjectRef(f, "state2");
            view.state3 = ObjectRef(f, "state3");
        });
    ComponentRegistry::Register<ArtActivityWeeklyContestCloseView>(
        "ArtActivityWeeklyContestCloseView", [](engine::Component& c, const ComponentFields& f) {
            static_cast<ArtActivityWeeklyContestCloseView&>(c).intro = ObjectRef(f, "intro");
        });
}

}  // namespace ArtActivityWeeklyContest::View
