/*
 * Passes an animation event on to a callback: waking up hooks a handler on the animator of the
 * same object, and the event then runs what ShowAction holds at that moment, so the action may be
 * set later.
 */
#include "activities/blitz_quest/lava_quest/views/show_close_btn.h"

#include <string>

#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/ui/anim/animator.h"
#include "engine/ui/view/component_registry.h"

namespace ArtViziReruv::View {

void ShowCloseBtn::SetCanClick() {
    if (ShowAction) ShowAction();
}

void ShowCloseBtn::Awake() {
    auto* animator = GetGameObject()->GetComponent<engine::anim::Animator>();
    if (!animator) return;
    engine::Ref<ShowCloseBtn> self = this;
    animator->SetEventHandler(CanClickEvent, [self](const std::string&) {
        if (self) self->SetCanClick();
    });
}

void RegisterShowCloseBtn() {
    engine::view::ComponentRegistry::Register<ShowCloseBtn>(
        "ShowCloseBtn", [](engine::Component&, const engine::view::ComponentFields&) {});
}

}  // namespace ArtViziReruv::View
