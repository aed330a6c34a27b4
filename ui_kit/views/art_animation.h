#pragma once
// The view side of a view asset's named animations: ArtAnimator plays, for each requested key,
// every IArtAnimation on its object under that key side by side, the keys one after another.
// ArtAnimation plays an animator state; ArtTapToView and ArtParticlePlay are the two small
// triggers of prompts and effects.
//
//   co_yield animator->PlayAnimation(context, {"show", "idle"});
//
// Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/ui/anim/animator.h"
#include "engine/ui/tween/tween.h"
#include "ui_binding/views/art_animator.h"
#include "ui_kit/views/art_view.h"

namespace ArtCore {

class ArtAnimationBase : public ArtView, public IArtAnimation {
public:
    const std::string& AnimationKey() const override { return animationKey; }
    // Ends at once.
    engine::Routine Play(std::shared_ptr<IArtAnimatorContext> context) override;

    std::string animationKey;
};

class ArtAnimation : public ArtAnimationBase {
public:
    // Plays the state from its start and ends once it has run to its end (no transition
    // pending); ends at once without an animator or when the state never shows on the layer.
    engine::Routine Play(std::shared_ptr<IArtAnimatorContext> context) override;

    engine::anim::Animator* animator = nullptr;
    std::string stateName;
    int layerIndex = 0;

private:
    static engine::Routine PlayState(engine::Ref<engine::anim::Animator> animator, std::string stateName,
                                     int layerIndex);
};

class ArtAnimator : public ArtView, public IArtAnimator {
public:
    // One key after another; nothing plays before the view has started.
    engine::Routine PlayAnimation(std::shared_ptr<IArtAnimatorContext> context,
                                  std::vector<std::string> keys) override;

    bool Collected() const { return collected_; }

protected:
    void Start() override;

private:
    static engine::Routine PlayKeys(engine::Ref<ArtAnimator> self,
                                    std::shared_ptr<IArtAnimatorContext> context,
                                    std::vector<std::string> keys);
    static engine::Routine PlayKey(engine::Ref<ArtAnimator> self,
                                   std::shared_ptr<IArtAnimatorContext> context, std::string key);

    std::vector<engine::Ref<engine::Component>> _animations;
    bool collected_ = false;
};

// A tap-to-continue prompt's show and hide tweens, each made afresh when it plays, so a replay
// restarts it.
class ArtTapToView : public ArtView {
public:
    using TweenMaker = std::function<engine::tween::TweenPtr()>;

    // `onFinish` is accepted for the callers' sake and not called.
    void PlayShowAni(std::function<void()> onFinish = {});
    void PlayHideAni(std::function<void()> onFinish = {});

    TweenMaker showAni;
    TweenMaker hideAni;

protected:
    void OnDestroy() override;

private:
    void Play(const TweenMaker& make, engine::tween::TweenPtr& running);

    engine::tween::TweenPtr showTween_;
    engine::tween::TweenPtr hideTween_;
};

// Restarts the object's particle effect whenever the object is shown.
class ArtParticlePlay : public ArtView {
protected:
    void OnEnable() override;
};

}  // namespace ArtCore
