#pragma once
// The golden-tile counter of the golden-tile event ("{0}/{1}": collected of the level's total)
// and the golden tile that flies from the board to it.
//
//   corePlayGolden->Play(tileWorldPosition, tileScale, finished);
//
// Main thread only.
#include <cstdint>
#include <functional>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/ui/anim/animator.h"
#include "engine/ui/fx/particles.h"
#include "engine/ui/text.h"
#include "play/top/core_play_counters.h"
#include "play/top/core_play_fly.h"
#include "ui_kit/animation/do_tween_animation.h"
#include "ui_kit/widgets/object_template.h"

namespace Corvane::GamePlayer::View::CorePlay::Top {

class CorePlayGoldenTile : public engine::Behaviour {
public:
    using DoTweenAnimation = Infrastructure::Animation::DoTween::DoTweenAnimation;

    engine::Ref<CorePlayFlyMove> moveAnimation;
    engine::Ref<DoTweenAnimation> rotateAnimation;
    engine::Ref<DoTweenAnimation> scale1Animation;
    engine::Ref<DoTweenAnimation> scale2Animation;
    engine::Ref<engine::GameObject> icon;
    engine::Ref<engine::fx::ParticleSystem> streakParticle;
    float moveSpeed = 10;
    float moveAnimationMinTime = 0.3f;
    engine::Vector3 _endPoint{};

    // Flies from `position` (world), starting at `scale`, to where it was made; `arrived` (may be
    // empty) when it lands. The flight lasts the distance (in its parent's units) over
    // moveSpeed, at least moveAnimationMinTime.
    void Play(engine::Vector3 position, engine::Vector3 scale, std::function<void()> arrived);
};

class CorePlayGoldenCollect : public LeftTopComponentBehaviour {
public:
    static constexpr const char* CollectTrigger = "IsCollect";

    ArtCore::ObjectTemplate oneFlyGolden;
    engine::Ref<engine::ui::Text> goldenText;
    engine::Ref<engine::anim::Animator> animator;
    engine::Ref<engine::fx::ParticleSystem> collectParticle;

    std::int32_t GetPriority() override { return static_cast<std::int32_t>(PriorityEnum::Tiles); }
    // The golden-tile event is at the top of the home screen and the board drops coins.
    bool CanShow() override;
    void Reset() override { RefreshText(); }

    // A golden tile flies from the matched tile to the counter; `finished` (may be empty) after
    // its arrival.
    void Play(engine::Vector3 position, engine::Vector3 scale, std::function<void()> finished);
    // Nothing when the level has no statistics.
    void RefreshText();

protected:
    void Awake() override { RefreshText(); }

private:
    void Arrive(const std::function<void()>& finished);
};

}  // namespace Corvane::GamePlayer::View::CorePlay::Top
