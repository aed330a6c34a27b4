/*
 * Flies a hammer to a tile and runs two callbacks on the way: one at the impact, one when the
 * hammer has left. The fly, strike and leave tweens are chained by their completions, and a
 * missing one is skipped by calling its completion directly, so both callbacks still come.
 * HammerView passes the caller's callback as the first and its own recycling as the second;
 * recycling stops the tweens and drops callbacks that have not run.
 */
#include "play/effects/hammer_view.h"

#include <utility>

#include "engine/game_object.h"
#include "play/board_view/tile_view.h"
#include "play/effects/effect_tweens.h"
#include "play/view/game_player_view_helper.h"
#include "ui_kit/audio/audio_manager.h"
#include "ui_kit/audio/vibration_manager.h"
#include "ui_kit/pools/recyclable_game_object_manager.h"
#include "ui_kit/widgets/world_space.h"

namespace Corvane::GamePlayer::View::CorePlay::Dori::TileAsset::Hammer {

namespace {

using namespace Effects;

// Cleared before the call, so a repeated completion finds nothing to run and the action may store
// a new one.
void Call(std::function<void()>& action) {
    auto once = std::exchange(action, nullptr);
    if (once) once();
}

}  // namespace

void HammerAnimationView::Awake() {
    BindComplete(flyTweenAnimation, this, &HammerAnimationView::FlyAnimationFinished);
    BindComplete(strikeAnimation, this, &HammerAnimationView::HammerTileDisappear);
    BindComplete(leaveAnimation, this, &HammerAnimationView::HammerAnimationFinished);
}

void HammerAnimationView::PlayFlyAnimation(engine::Vector3 endPoint, std::function<void()> tileDisappear,
                                           std::function<void()> animationFinished) {
    _tileDisappear = std::move(tileDisappear);
    _animationFinished = std::move(animationFinished);
    if (!flyTweenAnimation) {
        FlyAnimationFinished();
        return;
    }
    const float speed = flySpeed > 0 ? flySpeed : 1;
    // Layout distance over speed: 200 at speed 20 gives 10, shared with the scale tween so that
    // both last equally long.
    const float d =
        LayoutDistance(GetTransform(), ArtCore::WorldSpace::Position(GetTransform()), endPoint) / speed;
    if (auto* scale = scaleTweenAnimation.Get()) {
        scale->duration = d;
        PlayRebuilt(scaleTweenAnimation);
    }
    flyTweenAnimation->duration = d;
    flyTweenAnimation->endValueV3 = endPoint;
    PlayRebuilt(flyTweenAnimation);
}

void HammerAnimationView::FlyAnimationFinished() {
    SetTrigger(animator, IsFly);
    if (strikeAnimation)
        PlayRebuilt(strikeAnimation);
    else
        HammerTileDisappear();
}

void HammerAnimationView::HammerTileDisappear() {
    // Runs at the end of the strike, before the leave tween starts, so the caller does not wait
    // for the hammer to go.
    Call(_tileDisappear);
    Infrastructure::Audio::AudioManager::Instance().PlayWithKey("coreplay_enemy_stone", false);
    Infrastructure::Vibration::VibrationManager::Instance().PlayVibration(
        Infrastructure::Vibration::VibrationUtil::GetStrongType(), 0);
    if (leaveAnimation)
        PlayRebuilt(leaveAnimation);
    else
        HammerAnimationFinished();
}

void HammerAnimationView::HammerAnimationFinished() {
    Call(_animationFinished);
}

void HammerAnimationView::StopAnimation() {
    for (auto* tween : {&flyTweenAnimation, &scaleTweenAnimation, &strikeAnimation, &leaveAnimation})
        Kill(*tween);
    ResetTrigger(animator, IsFly);
    // Dropped, not called: a hammer recycled in mid-flight does not report an impact.
    _tileDisappear = nullptr;
    _animationFinished = nullptr;
}

void HammerView::OnRecyclableRecycled() {
    if (auto* a = animator.Get()) a->StopAnimation();
    GetGameObject()->SetActive(false);
}

void HammerView::Play(const Corvane::Data::TileDataPtr& tileData, std::function<void()> callback) {
    auto* tileView = tileData ? GamePlayerViewHelper::GetTileView(tileData) : nullptr;
    auto* a = animator.Get();
    engine::Ref<HammerView> self = this;
    auto recycle = [self] {
        if (self)
            Infrastructure::Recyclable::RecyclableGameObjectManager::Instance()->RecycleObject(
                self->GetPoolId(), self->GetGameObject());
    };
    if (!tileView || !a) {
        // With no tile view or animation there is no flight whose end would recycle the hammer, so
        // it is given back here.
        if (callback) callback();
        recycle();
        return;
    }
    a->PlayFlyAnimation(ArtCore::WorldSpace::Position(tileView->GetTransform()), std::move(callback),
                        std::move(recycle));
}

}  // namespace Corvane::GamePlayer::View::CorePlay::Dori::TileAsset::Hammer
