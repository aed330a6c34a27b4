#include "ui_kit/views/art_animation.h"

#include <utility>

#include "engine/ui/anim/string_hash.h"
#include "engine/ui/fx/particles.h"

namespace ArtCore {

engine::Routine ArtAnimationBase::Play(std::shared_ptr<IArtAnimatorContext>) {
    co_return;
}

engine::Routine ArtAnimation::Play(std::shared_ptr<IArtAnimatorContext>) {
    return PlayState(engine::Ref<engine::anim::Animator>(animator), stateName, layerIndex);
}

// A play request shows on the layer only after the animator's next update, so the state read
// in the same frame is still the previous one: the routine first waits for the requested state,
// else a previous state that had already finished would end it at once.
engine::Routine ArtAnimation::PlayState(engine::Ref<engine::anim::Animator> animator, std::string stateName,
                                        int layerIndex) {
    if (!animator) co_return;
    const std::int32_t hash = engine::anim::StringToHash(stateName);
    int layer = layerIndex;
    if (layer < 0) {
        for (int i = 0; i < animator->LayerCount() && layer < 0; ++i)
            if (animator->HasState(i, hash)) layer = i;
    }
    if (layer < 0 || !animator->HasState(layer, hash)) co_return;
    animator->Play(hash, layer, 0);
    bool seen = false;
    for (;;) {
        co_yield engine::NextFrame;
        if (!animator) co_return;
        const auto info = animator->GetCurrentAnimatorStateInfo(layer);
        const bool inTransition = animator->IsInTransition(layer);
        if (!info.IsName(stateName)) {
            // Never shown (another request won) or left again: nothing more to wait for.
            if (!inTransition || seen) co_return;
            continue;
        }
        seen = true;
        if (!inTransition && info.normalizedTime >= 1) co_return;
    }
}

void ArtAnimator::Start() {
    ArtView::Start();
    _animations.clear();
    if (auto* object = GetGameObject()) {
        for (auto* animation : object->GetComponents<IArtAnimation>())
            if (auto* component = dynamic_cast<engine::Component*>(animation))
                _animations.emplace_back(component);
    }
    collected_ = true;
}

engine::Routine ArtAnimator::PlayAnimation(std::shared_ptr<IArtAnimatorContext> context,
                                           std::vector<std::string> keys) {
    return PlayKeys(engine::Ref<ArtAnimator>(this), std::move(context), std::move(keys));
}

engine::Routine ArtAnimator::PlayKeys(engine::Ref<ArtAnimator> self,
                                      std::shared_ptr<IArtAnimatorContext> context,
                                      std::vector<std::string> keys) {
    for (auto& key : keys) {
        auto one = PlayKey(self, context, key);
        co_yield std::move(one);
    }
}

// The key's animations advance one step a frame each, side by side; what they yield is not
// waited for, so a nested wait of one never holds up the others.
engine::Routine ArtAnimator::PlayKey(engine::Ref<ArtAnimator> self,
                                     std::shared_ptr<IArtAnimatorContext> context, std::string key) {
    ArtAnimator* view = self.Get();
    if (!view || !view->collected_) co_return;
    std::vector<engine::Routine> running;
    for (auto& ref : view->_animations) {
        auto* animation = dynamic_cast<IArtAnimation*>(ref.Get());
        if (animation && animation->AnimationKey() == key) running.push_back(animation->Play(context));
    }
    while (!running.empty()) {
        std::erase_if(running, [](engine::Routine& routine) { return !routine.MoveNext(); });
        if (running.empty()) co_return;
        co_yield engine::NextFrame;
    }
}

void ArtTapToView::PlayShowAni(std::function<void()>) {
    Play(showAni, showTween_);
}

void ArtTapToView::PlayHideAni(std::function<void()>) {
    Play(hideAni, hideTween_);
}

void ArtTapToView::Play(const TweenMaker& make, engine::tween::TweenPtr& running) {
    if (running) running->Kill();
    running = make ? make() : nullptr;
    if (running) running->Restart();
}

void ArtTapToView::OnDestroy() {
    if (showTween_) showTween_->Kill();
    if (hideTween_) hideTween_->Kill();
    ArtView::OnDestroy();
}

void ArtParticlePlay::OnEnable() {
    ArtView::OnEnable();
    if (auto* particles = GetComponent<engine::fx::ParticleSystem>()) particles->Play();
}

}  // namespace ArtCore
