/*
 * Flies a collected item to an anchor on screen and reports the end through a callback. The tweens
 * are started here, and the completion of the move tween drives the rest: the anchor's pulse, the
 * end action, hiding the item, the burst and the delayed destruction. If the anchor is absent or
 * inactive, the end action runs and the view is destroyed without a flight.
 */
#include "play/guides/collect_by_guide_popup.h"

#include <utility>

#include "core/platform/coroutine_util.h"
#include "engine/game_object.h"
#include "engine/ui/anim/animator.h"
#include "engine/waits.h"
#include "ui_kit/views/art_anchor_view.h"
#include "ui_kit/widgets/world_space.h"

namespace Corvane::GamePlayer::Guide {

using Infrastructure::Animation::DoTween::DoTweenAnimationExtension;

void CollectByGuidePopup::PlayEndCollectAni(ArtConst::ArtAnchorType anchor, std::function<void()> endAction) {
    _endAction = std::move(endAction);
    _ended = false;
    auto* target = ArtCore::ArtAnchorViewLocateSystem::LocateGameObject(anchor);
    if (!target || !target->ActiveInHierarchy()) {
        RunEndAction();
        engine::Object::Destroy(GetGameObject());
        return;
    }
    _target = target;
    if (auto* item = propTrans.Get()) item->localScale = {1, 1, 1};
    engine::Ref<CollectByGuidePopup> self = this;
    if (auto* move = endMoveAni.Get()) {
        move->endValueV3 = ArtCore::WorldSpace::Position(target->GetTransform());
        move->hasOnComplete = true;
        // Holds a checked reference instead of a bare this, since the tween may finish after the
        // view is gone.
        move->onComplete.push_back([self] {
            if (self) self->OnAniComplete();
        });
        DoTweenAnimationExtension::Play(move, true);
    }
    DoTweenAnimationExtension::Play(endScaleAni.Get(), true);
    // Without a move there is nothing to wait for.
    if (!endMoveAni) OnAniComplete();
}

void CollectByGuidePopup::OnAniComplete() {
    // Lets one flight finish only once, however many times completion is reported; the next flight
    // clears the flag.
    if (_ended) return;
    _ended = true;
    if (auto* target = _target.Get())
        if (target->GetComponent<engine::anim::Animator>()) StartRoutine(PlayPulse(_target));
    RunEndAction();
    if (auto* item = propTrans.Get()) item->GetGameObject()->SetActive(false);
    if (auto* burst = triggerParticle.Get()) burst->Play({}, {});
    // The view may be destroyed before the delay is over, so the reference is checked again when
    // it fires.
    engine::Ref<engine::GameObject> go = GetGameObject();
    QxFramework::CoroutineUtil::DispatchAfter(DestroyDelay, [go] {
        if (go) engine::Object::Destroy(go.Get());
    });
}

void CollectByGuidePopup::RunEndAction() {
    // The member is emptied before the call, so a second run, even from within the action, finds
    // nothing to do.
    if (auto once = std::exchange(_endAction, nullptr)) once();
}

engine::Routine CollectByGuidePopup::PlayPulse(engine::Ref<engine::GameObject> target) {
    auto* animator = target ? target->GetComponent<engine::anim::Animator>() : nullptr;
    if (!animator) co_return;
    engine::Ref<engine::anim::Animator> pulse = animator;
    pulse->SetEnabled(true);
    pulse->Play(PulseAnimation, 0, 0);
    auto ended = engine::WaitUntil([pulse] {
        if (!pulse) return true;
        const auto state = pulse->GetCurrentAnimatorStateInfo(0);
        // Ends after one full pass of the pulse, or as soon as the animator has moved to another
        // state; a destroyed animator ends the wait too.
        return !state.IsName(PulseAnimation) || state.normalizedTime >= 1;
    });
    co_yield std::move(ended);
    if (pulse) pulse->SetEnabled(false);
}

}  // namespace Corvane::GamePlayer::Guide
