#pragma once
// The fly-ins of the top bar: a move step for screen objects (a straight line, or a parabola
// `height` above it) and the fly view that sends a number of coins, one after another, from a
// spawn area to the coin bar.
//
//   flyCoinView->PlayCoinChangeAnim([] { /* a coin arrived */ }, [] { /* the last one */ }, 0);
//
// Main thread only.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/ui/anim/animator.h"
#include "engine/ui/fx/particles.h"
#include "engine/ui/tween/ease.h"
#include "ui_kit/animation/animation_script_base.h"
#include "ui_kit/animation/bezier_path.h"
#include "ui_kit/widgets/object_template.h"

namespace Corvane::GamePlayer::View::CorePlay::Top {

// Moves its object from `startPos` to `endPos` (world positions) in `duration` seconds, `height`
// (in its parent's units) above the straight line at the middle. It places the object through
// its rect when it has one, which the general move steps do not.
class CorePlayFlyMove : public AnimationScript::Base::AnimationScriptBase {
public:
    engine::Vector3 startPos{}, endPos{};
    float height = 0;
    float duration = 0.5f;
    engine::tween::Ease easeType = engine::tween::Ease::InQuad;

    void PlayAni() override;
};

class CorePlayFlyCoinView : public engine::Behaviour {
public:
    static constexpr const char* CoinBarAnimation = "coin_info_Animation";

    // One coin; its animation group (on the coin's root) is played, and its fly moves are given
    // their start and end.
    ArtCore::ObjectTemplate coinGo;
    engine::Ref<AnimationScript::Curve::RandomPositionSquare> randomPos;
    std::int32_t count = 5;
    std::int32_t interval = 2;
    float startDelay = 0;
    float coinDelay = 0.05f;
    engine::Ref<engine::anim::Animator> coinBarShakeAni;
    engine::Ref<engine::fx::ParticleSystem> coinBarShineAni;
    engine::Ref<engine::Transform> coinFlyTargetTrans;

    // `onEach` at every arrival, `onAll` once after the last; either may be empty. Plays that
    // overlap each keep their own count.
    void PlayCoinChangeAnim(std::function<void()> onEach, std::function<void()> onAll, float delay);

private:
    struct Play {
        std::int32_t index = 0;
        std::int32_t count = 0;
        std::function<void()> onEach;
        std::function<void()> onAll;
    };
    static engine::Routine Fly(engine::Ref<CorePlayFlyCoinView> self, std::shared_ptr<Play> play,
                               float delay);
    void SpawnCoin(std::int32_t rank, const std::shared_ptr<Play>& play);
    void OnCoinArrived(const std::shared_ptr<Play>& play);
};

}  // namespace Corvane::GamePlayer::View::CorePlay::Top
