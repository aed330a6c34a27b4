#pragma once
// The hammer that breaks a stone blocker: it flies from where the attack starts to the stone,
// strikes, lets the replay go on at the impact and goes back to its pool when the strike ends.
//
//   hammer->Play(stone, [] { /* the stone vanishes */ });
//
// The strike is a tween of the asset (the impact at its end), the hammer's leaving another; an
// animator on the view gets the trigger "IsFly" as the strike starts. Main thread only.
#include <functional>

#include "board/data/tile_data.h"
#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/ui/anim/animator.h"
#include "ui_kit/animation/do_tween_animation.h"
#include "ui_kit/pools/recyclable.h"

namespace Corvane::GamePlayer::View::CorePlay::Dori::TileAsset::Hammer {

using Infrastructure::Animation::DoTween::DoTweenAnimation;

class HammerAnimationView : public engine::Behaviour {
public:
    static constexpr const char* IsFly = "IsFly";

    engine::Ref<engine::anim::Animator> animator;
    engine::Ref<DoTweenAnimation> flyTweenAnimation;
    engine::Ref<DoTweenAnimation> scaleTweenAnimation;
    // The strike, ending at the impact, and the hammer's leaving after it.
    engine::Ref<DoTweenAnimation> strikeAnimation;
    engine::Ref<DoTweenAnimation> leaveAnimation;
    float flySpeed = 20;

    void PlayFlyAnimation(engine::Vector3 endPoint, std::function<void()> tileDisappear,
                          std::function<void()> animationFinished);
    void FlyAnimationFinished();
    void HammerTileDisappear();
    void HammerAnimationFinished();
    void StopAnimation();

protected:
    void Awake() override;

private:
    std::function<void()> _tileDisappear;
    std::function<void()> _animationFinished;
};

class HammerView : public Infrastructure::Recyclable::RecyclableMono {
public:
    engine::Ref<HammerAnimationView> animator;

    Infrastructure::Recyclable::RecyclablePoolName GetPoolId() const override {
        return Infrastructure::Recyclable::RecyclablePoolName::HammerViewPool;
    }
    void OnRecyclableFetched() override { GetGameObject()->SetActive(true); }
    void OnRecyclableRecycled() override;
    void OnRecyclableDestroy() override {}

    // `callback` at the impact; without its animation the hammer calls it at once.
    void Play(const Corvane::Data::TileDataPtr& tileData, std::function<void()> callback);
};

}  // namespace Corvane::GamePlayer::View::CorePlay::Dori::TileAsset::Hammer
