#pragma once
// The coin fly-ins of the home bar. Claimed coins are granted first; the coins then fly into
// the bar and the held counters count up in the staged steps of the amount (StageNumber), so
// the steps always add up to the amount whatever the number of flying coins.
//
//   CoinView (classic): a FlyCoinView made from its template spawns `count` coins one after
//   another; each landing steps the counters, the last completes.
//   ArtCoinView: a fly generator flies at most `Coincount` coins and each landing (UpdateText)
//   steps the counters.
//
//   topView->DoCoinOldClaimedAnimation(50, [] { /* next flow item */ });
//
// A fly-in completes exactly once. A hidden home page never waits; a claim of no coins, and a
// fly-in that a second one replaces, complete at once, so the page-show flow never hangs on
// them. A replaced one completes after the second is in place: a fly-in that its completion
// starts (the flow's next step) replaces the second in turn instead of being lost under it.
// Main thread only.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/ui/anim/animator.h"
#include "engine/ui/canvas.h"
#include "engine/ui/fx/particles.h"
#include "engine/ui/text.h"
#include "home/reward/fly_coin_view_base.h"
#include "home/view/base_coin_view.h"
#include "ui_kit/animation/animation_script_base.h"
#include "ui_kit/animation/bezier_path.h"
#include "ui_kit/animation/do_tween_animation.h"
#include "ui_kit/animation/stage_number.h"
#include "ui_kit/widgets/fly/art_random_game_object_generator.h"
#include "ui_kit/widgets/object_template.h"

namespace Corvane::Home::View {

// One flying coin: drawn above the earlier ones, its tween ends at the target.
class FlyCoinOneItemView : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Canvas> sortLayer;
    engine::Ref<Infrastructure::Animation::DoTween::DoTweenAnimation> gotoTargetAni;

    void AddLayer(std::int32_t layer);
    // The tween's end: the target less the world position of the coin's parent.
    void SetEndLocalPos(engine::Vector3 targetWorldPos);
};

class FlyCoinView : public FlyCoinViewBase {
public:
    static constexpr const char* CoinBarAnimation = "coin_info_Animation";

    ArtCore::ObjectTemplate coinGo;
    engine::Ref<AnimationScript::Curve::RandomPositionSquare> randomPos;
    std::int32_t count = 8;
    std::int32_t interval = 2;
    float startDelay = 0;
    float coinDelay = 0.05f;
    engine::Ref<engine::Transform> coinTextPos;
    engine::Ref<engine::ui::Text> addCoinText;
    // Plays the "+n" text; the text hides when it ends.
    engine::Ref<AnimationScript::Base::AnimationScriptBase> addCoinTextAni;
    engine::Ref<engine::anim::Animator> coinBarShakeAni;
    engine::Ref<engine::fx::ParticleSystem> coinBarShineAni;
    engine::Ref<engine::Transform> coinFlyTargetTrans;
    std::vector<engine::Ref<AssetTextView>> AssetTextViews;

    void PlayCoinChangeAnim(std::int32_t delta, std::function<void()> callBack, float startDelay) override;
    void SetCoinBrithCenterPoint(engine::Vector3 position) override;
    // Stops the fly-in and removes its coins; the completion is dropped.
    void SkipAnimation();

    // How many coins have landed in the running fly-in.
    std::int32_t LandedCount() const { return _nowFlyEndCoinIndex; }

protected:
    // The page's target, counters and bar animations.
    void CopySettingsFrom(const FlyCoinViewBase& other) override;

private:
    static engine::Routine Spawn(engine::Ref<FlyCoinView> self);
    static engine::Routine PlayTextAfter(engine::Ref<FlyCoinView> self, float delay);
    void SpawnCoin(std::int32_t rank);
    void OnCoinFlyEnd();

    std::function<void()> _animationCallback;
    std::int32_t _nowFlyEndCoinIndex = 0;
    std::optional<AnimationScript::Helper::StageNumber> _number;
    std::vector<engine::Ref<engine::GameObject>> coins_;
};

class CoinView : public BaseCoinView {
public:
    // A FlyCoinView's view asset, made under flyCoinParent (this object when unset).
    ArtCore::ObjectTemplate flyCoinViewGo;
    engine::Ref<engine::GameObject> flyCoinParent;
    // Given to the made fly view: where the coins land and the bar's animations.
    engine::Ref<engine::Transform> coinFlyTarget;
    engine::Ref<engine::anim::Animator> coinBarShakeAni;
    engine::Ref<engine::fx::ParticleSystem> coinBarShineAni;

    void DoClaimedAnimation(std::int32_t claimedCoin, std::function<void()> animationFinished);
    void SkipAnimation();
    FlyCoinView* RunningFlyView() const { return clone_.Get(); }

private:
    // Makes and starts the fly view, which takes over animationFinished; false when nothing
    // flies (no coins, no fly view, a hidden page), animationFinished then left to the caller.
    bool StartFlyIn(std::int32_t claimedCoin, std::function<void()>& animationFinished);
    void DropClone();

    engine::Ref<FlyCoinView> clone_;
    std::function<void()> pending_;
};

class ArtCoinView : public BaseCoinView {
public:
    engine::Ref<ArtCore::ArtRandomGameObjectGeneratorV2> coinAni;
    std::int32_t Coincount = 10;

    void DoClaimedAnimation(std::int32_t claimedCoin, std::function<void()> finishCb);
    // One coin landed (the generator's landing binding).
    void UpdateText();
    // Completes a pending fly-in, then clears the generator.
    void SkipAnimation();

private:
    std::optional<AnimationScript::Helper::StageNumber> _number;
    std::function<void()> _finishCb;
    std::int32_t _count = 0;
    std::int32_t _addCoinCount = 0;
};

}  // namespace Corvane::Home::View
