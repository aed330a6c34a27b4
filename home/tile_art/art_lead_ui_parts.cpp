/*
 * Plays the lead character's skeletal animations as coroutines and reports when it has left.
 * PlaySpineAnim picks the entering or leaving sequence, and both put their animations on track 0
 * through PlayOnce. The sequences are static and hold a reference to the component, which they
 * test again after a wait because it may be gone by then. Registration fills the component's
 * fields from the view asset.
 */
#include "home/tile_art/art_lead_ui_parts.h"

#include <memory>

#include "engine/ui/view/component_registry.h"
#include "engine/waits.h"

namespace ArtLeadUi {

namespace {

// Sets the animation on track 0 and waits until it has played through once.
engine::Routine PlayOnce(engine::Ref<ArtCharacterSpineAnim> self, std::string name, bool loop) {
    // Without a skeleton or its state the routine ends at once, so a leaving sequence still goes
    // on to raise its action.
    if (!self || !self->skeletonAnimation) co_return;
    auto* state = self->skeletonAnimation->AnimationState();
    if (!state) co_return;
    std::shared_ptr<engine::fx::TrackEntry> entry = state->SetAnimation(0, name, loop);
    while (entry && !entry->IsComplete()) co_yield engine::NextFrame;
}

}  // namespace

// ---- ArtCharacterSpineAnim

void ArtCharacterSpineAnim::PlaySpineAnim(bool appear) {
    // Stopped first, so that an older sequence cannot set track 0 again or report the end after
    // the new one has begun.
    StopAllRoutines();
    StartRoutine(appear ? PlayAppearAnim() : PlayDisAppearAnim());
}

engine::Routine ArtCharacterSpineAnim::PlayAppearAnim() {
    return Appear(engine::Ref<ArtCharacterSpineAnim>(this));
}

engine::Routine ArtCharacterSpineAnim::PlayDisAppearAnim() {
    return DisAppear(engine::Ref<ArtCharacterSpineAnim>(this));
}

engine::Routine ArtCharacterSpineAnim::PlayENd() {
    return End(engine::Ref<ArtCharacterSpineAnim>(this));
}

engine::Routine ArtCharacterSpineAnim::Appear(engine::Ref<ArtCharacterSpineAnim> self) {
    if (!self) co_return;
    auto in = PlayOnce(self, self->spineAppearAnimationName, false);
    co_yield std::move(in);
    if (!self) co_return;
    // The loop goes on after its first round.
    auto loop = PlayOnce(self, self->spineAppearLoopName, true);
    co_yield std::move(loop);
}

engine::Routine ArtCharacterSpineAnim::DisAppear(engine::Ref<ArtCharacterSpineAnim> self) {
    if (!self) co_return;
    auto out = PlayOnce(self, self->spineAppearDisappearName, false);
    co_yield std::move(out);
    // Raised after the leaving animation has completed; a sequence stopped before that does not
    // raise it.
    if (self && self->uiLogic) self->uiLogic->OnAction("actionOnFlyCardItemEnd");
}

engine::Routine ArtCharacterSpineAnim::End(engine::Ref<ArtCharacterSpineAnim> self) {
    // The delay does not hold the component alive as far as this routine assumes, hence the test
    // after it.
    co_yield engine::WaitSeconds(1.1);
    if (!self) co_return;
    auto out = DisAppear(self);
    co_yield std::move(out);
}

void RegisterLeadUiPartComponents() {
    using engine::view::ComponentFields;
    engine::view::ComponentRegistry::Register<ArtCharacterSpineAnim>(
        "ArtCharacterSpineAnim", [](engine::Component& c, const ComponentFields& f) {
            auto& v = dynamic_cast<ArtCharacterSpineAnim&>(c);
            // References are assigned if the asset supplies them, and the names fall back to the
            // defaults already in the component.
            if (auto* s = f.RefAs<engine::fx::SkeletonAnimation>("skeletonAnimation"))
                v.skeletonAnimation = s;
            if (auto* l = f.RefAs<Logic::Ui::UiLogic>("uiLogic")) v.uiLogic = l;
            v.spineAppearAnimationName = f.String("spineAppearAnimationName", v.spineAppearAnimationName);
            v.spineAppearDisappearName = f.String("spineAppearDisappearName", v.spineAppearDisappearName);
            v.spineAppearLoopName = f.String("spineAppearLoopName", v.spineAppearLoopName);
        });
}

}  // namespace ArtLeadUi
