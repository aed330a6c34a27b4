/*
 * Plays one coin's appearance and flight, then hides the object and reports the end once. Play
 * starts Appear, whose animation end starts Fly, whose tween end calls OnFlyComplete. A missing
 * animator, callback or tween skips its stage, so the finish callback is still reached.
 */
#include "home/view/one_fly_coin_animation.h"

#include <utility>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/waits.h"

namespace Corvane::Home::View {

using Infrastructure::Animation::DoTween::DoTweenAnimationExtension;

void OneFlyCoinAnimation::Play(std::function<void()> finishCallback) {
    _finishCallback = std::move(finishCallback);
    // Numbers the runs: an appear callback made in run 1 finds play_ at 2 after a second Play and
    // starts no flight.
    ++play_;
    StartRoutine(Appear(this));
}

engine::Routine OneFlyCoinAnimation::Appear(engine::Ref<OneFlyCoinAnimation> self) {
    if (self->willShowDelaySeconds > 0) co_yield engine::WaitSeconds(self->willShowDelaySeconds);
    if (!self) co_return;
    auto* animator = self->showAnimator.Get();
    auto* appearEnd = self->callback.Get();
    if (!animator || !appearEnd) {
        self->StartRoutine(Fly(self));
        co_return;
    }
    const int play = self->play_;
    appearEnd->Init([self, play] {
        if (self && self->play_ == play) self->StartRoutine(Fly(self));
    });
    animator->SetTrigger(IsAppear);
}

engine::Routine OneFlyCoinAnimation::Fly(engine::Ref<OneFlyCoinAnimation> self) {
    if (self->callback) self->callback->Init({});  // the appear's end is taken once
    if (self->flyAfterShownDelaySeconds > 0) co_yield engine::WaitSeconds(self->flyAfterShownDelaySeconds);
    if (!self) co_return;
    auto* tween = self->flyTween.Get();
    if (!tween) {
        self->OnFlyComplete();
        co_return;
    }
    // The handler is added once per object, because it stays on the tween; adding it for each
    // flight would complete a second flight twice.
    if (!self->flyTweenBound_) {
        tween->hasOnComplete = true;
        tween->onComplete.push_back([self] {
            if (self) self->OnFlyComplete();
        });
        self->flyTweenBound_ = true;
    }
    DoTweenAnimationExtension::Play(tween, true);
}

void OneFlyCoinAnimation::OnFlyComplete() {
    engine::Debug::Log("OnFlyComplete");
    GetGameObject()->SetActive(false);
    // The member is emptied before the call, so the callback runs at most once and may itself call
    // Play with a new one.
    if (auto finish = std::exchange(_finishCallback, nullptr)) finish();
}

}  // namespace Corvane::Home::View
