#pragma once
// The star fly-ins of the home bar. StarView (classic) flies at most five stars, 0.5 s apart,
// from the bottom of the screen to the star icon and steps the held counter at each arrival;
// ArtStarView hands the flight to fly generators and steps the counter at each landing. Which
// one the home flow uses is the client value "homepage_fly_star_animation_type" (2: art).
//
// A hidden home page never waits: the counter jumps by the amount and the fly-in completes at
// once. Main thread only.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/ui/fx/particles.h"
#include "engine/ui/image.h"
#include "home/view/base_star_view.h"
#include "ui_kit/animation/animation_script_group.h"
#include "ui_kit/animation/do_tween_animation.h"
#include "ui_kit/animation/stage_number.h"
#include "ui_kit/widgets/fly/art_random_game_object_generator.h"
#include "ui_kit/widgets/object_template.h"

namespace Corvane::Home::View {

// One flying star: appears, flies, then vanishes and removes itself.
class FlyStarView : public engine::Behaviour {
public:
    engine::Ref<AnimationScript::Base::AnimationScriptGroup> showAsg, flyAsg, endAsg;
    engine::Ref<engine::Transform> flyTransform, startTransform, endTransform, starTransform;
    engine::Ref<engine::ui::Image> starCurrencyView;

    // `cb` when the star has arrived (before it vanishes).
    void PlayAnim(std::int32_t starAsset, engine::Vector3 start, engine::Vector3 end,
                  std::function<void()> cb);

protected:
    void Update() override;

private:
    static engine::Routine PlayGroup(engine::Ref<FlyStarView> self,
                                     engine::Ref<AnimationScript::Base::AnimationScriptGroup> group,
                                     std::function<void()> then);
    void OnFlown();

    std::function<void()> _callBack;
};

class StarView : public BaseStarView {
public:
    static constexpr const char* FlyStarAddress =
        "Packages/art.addressable.image/Assets/Prefab/SmallTownHome/Top/HomeFlyStarAnimation.prefab";

    engine::Ref<engine::Transform> starAnimationEnd;
    // The star icon's collect tweens; the end of the first tells that the icon has taken a star.
    engine::Ref<Infrastructure::Animation::DoTween::DoTweenAnimation> getStarAnimation, getStarAnimation1;
    engine::Ref<engine::fx::ParticleSystem> getParticle;
    // HomeFlyStarAnimation; FlyStarAddress unless a test gives another.
    ArtCore::ObjectTemplate flyStarTemplate;

    void FlyStarAnimation(std::int32_t addStarCount, std::function<void()> finishCb);
    void StarAnimationFinished();
    void SkipAnimation();
    // While the story is open, the next-level popup tells where the stars come from.
    void StarButtonClicked();

    std::size_t FlyingStarCount() const;

protected:
    void OnDisable() override;

private:
    static engine::Routine Launch(engine::Ref<StarView> self, std::int32_t stars);
    void LaunchOne();
    void Arrived();

    std::function<void()> _flyFlowComplete;
    std::vector<engine::Ref<FlyStarView>> _starList;
    std::int32_t _curFinishStarCount = 0;
    std::int32_t _targetFinishStarCount = 0;
    std::optional<AnimationScript::Helper::StageNumber> _number;
};

class ArtStarView : public BaseStarView {
public:
    engine::Ref<ArtCore::ArtRandomGameObjectGeneratorV2> oneStarAni, moreStarAni;

    void FlyStarAnimation(std::int32_t addStarCount, std::function<void()> finishCb);
    // One star landed (the generators' landing binding).
    void UpdateText();
    void SkipAnimation();

private:
    std::optional<AnimationScript::Helper::StageNumber> _number;
    std::function<void()> _finishCb;
    std::int32_t _count = 0;
    std::int32_t _addStarCount = 0;
};

}  // namespace Corvane::Home::View
