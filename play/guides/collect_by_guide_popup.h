#pragma once
// The flight of an item collected in the level tips popup to its place on screen (an anchor of
// the view toolkit): the item moves and shrinks there, the place plays its pulse, the end action
// runs once and a burst plays; the view goes 2 s later. An anchor that is not on screen ends the
// flight at once, end action included, so the popup that waits for it still closes.
//
//   copy->PlayEndCollectAni(ArtAnchorType::GameBottomPropBroom, [popup] { popup->Pop(); });
//
// Main thread only.
#include <functional>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "ui_binding/views/act_type.h"
#include "ui_kit/animation/do_tween_animation.h"
#include "ui_kit/components/particle_callback.h"

namespace Corvane::GamePlayer::Guide {

class CollectByGuidePopup : public engine::Behaviour {
public:
    static constexpr const char* PulseAnimation = "bottom_play_button_animation";
    static constexpr float DestroyDelay = 2.0f;

    engine::Ref<engine::Transform> propTrans;
    engine::Ref<Infrastructure::Animation::DoTween::DoTweenAnimation> endMoveAni;
    engine::Ref<Infrastructure::Animation::DoTween::DoTweenAnimation> endScaleAni;
    engine::Ref<Infrastructure::Component::Particles::ParticleCallback> triggerParticle;

    void PlayEndCollectAni(ArtConst::ArtAnchorType anchor, std::function<void()> endAction);
    // The end of the tweens.
    void OnAniComplete();

private:
    static engine::Routine PlayPulse(engine::Ref<engine::GameObject> target);
    void RunEndAction();

    engine::Ref<engine::GameObject> _target;
    std::function<void()> _endAction;
    bool _ended = false;
};

}  // namespace Corvane::GamePlayer::Guide
