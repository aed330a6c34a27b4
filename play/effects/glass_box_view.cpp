/*
 * Plays a key's flight to a locked tile and the break of the glass, as a chain in which each
 * step's completion starts the next. The box's Play puts the box over the tile and the key at the
 * start point, then hands a callback down to the key's animation, which runs it after the second
 * leg. That callback starts the break and lets the caller go on; the end of the break recycles the
 * box. A missing step tween is passed over by calling its completion directly, so the chain still
 * reaches its end. Recycling stops whatever is running and restores the key for the next use.
 */
#include "play/effects/glass_box_view.h"

#include <utility>

#include "play/board_view/tile_view.h"
#include "play/effects/effect_tweens.h"
#include "play/view/game_player_view_helper.h"
#include "ui_kit/animation/transform_space.h"
#include "ui_kit/audio/audio_manager.h"
#include "ui_kit/audio/vibration_manager.h"
#include "ui_kit/pools/recyclable_game_object_manager.h"
#include "ui_kit/widgets/world_space.h"

namespace Corvane::GamePlayer::View::CorePlay::Dori::TileAsset::GlassBox {

namespace {

using namespace Effects;

// Empties the slot before running, so the action runs once even if a completion comes again, and
// an action that starts a new play does not have its new callback wiped.
void Call(std::function<void()>& action) {
    auto once = std::exchange(action, nullptr);
    if (once) once();
}

// Distance 100 at speed 20 gives 5; a zero or negative speed counts as 1, which avoids dividing by
// zero.
float Duration(float distance, float speed) {
    return distance / (speed > 0 ? speed : 1);
}

void SetDuration(const engine::Ref<DoTweenAnimation>& tween, float d) {
    if (auto* t = tween.Get()) t->duration = d;
}

void PlayIfThere(const engine::Ref<DoTweenAnimation>& tween) {
    if (tween) PlayRebuilt(tween);
}

// Degrees brought into 0..360.
float WrapDegrees(float degrees) {
    // fmod keeps the sign: -90 stays -90 and then becomes 270, while 450 becomes 90.
    const float wrapped = std::fmod(degrees, 360.0f);
    return wrapped < 0 ? wrapped + 360.0f : wrapped;
}

}  // namespace

void GlassBoxKeyAnimationView::Awake() {
    // Bound here and not in each play: BindComplete appends, so binding again would run a step
    // several times per completion.
    BindComplete(move1, this, &GlassBoxKeyAnimationView::FirstAnimationFinished);
    BindComplete(idle, this, &GlassBoxKeyAnimationView::SecondAnimationFinished);
    BindComplete(move2, this, &GlassBoxKeyAnimationView::ThirdAnimationFinished);
}

void GlassBoxKeyAnimationView::PlayAnimation(engine::Ref<engine::Transform> keyTransform,
                                             std::function<void()> callback) {
    _keyTransform = std::move(keyTransform);
    // Stored before the first step, because without the step tweens the whole chain runs to its
    // end inside this call.
    _finishedAction = std::move(callback);
    FirstAnimation();
}

void GlassBoxKeyAnimationView::FirstAnimation() {
    if (!move1) {
        FirstAnimationFinished();
        return;
    }
    // The key pauses in the middle of the screen.
    const engine::Vector3 middle = ScreenCentre();
    // One duration for all three tweens, so scaling and turning last as long as the move; only
    // move1's completion carries the chain on.
    const float d = Duration(
        LayoutDistance(GetTransform(), ArtCore::WorldSpace::Position(GetTransform()), middle), flySpeed);
    SetDuration(scale1, d);
    SetDuration(rotation1, d);
    SetDuration(move1, d);
    move1->endValueV3 = middle;
    PlayIfThere(scale1);
    PlayIfThere(rotation1);
    PlayRebuilt(move1);
}

void GlassBoxKeyAnimationView::FirstAnimationFinished() {
    SetTrigger(animator, Idle);
    if (idle)
        PlayRebuilt(idle);
    else
        SecondAnimationFinished();
}

void GlassBoxKeyAnimationView::SecondAnimationFinished() {
    // The lock's position is read after the idle moment, so the key heads for where the lock is
    // now; without a lock it ends at the screen's middle.
    ThirdAnimation(_keyTransform ? ArtCore::WorldSpace::Position(_keyTransform.Get()) : ScreenCentre());
}

void GlassBoxKeyAnimationView::ThirdAnimation(engine::Vector3 endPoint) {
    if (!move2) {
        ThirdAnimationFinished();
        return;
    }
    const float d = Duration(
        LayoutDistance(GetTransform(), ArtCore::WorldSpace::Position(GetTransform()), endPoint), flySpeed);
    if (auto* s = scale2.Get()) {
        // The lock's x scale serves all three axes, so the key gets an even scale; it is 1 without
        // a lock.
        const float x = _keyTransform ? _keyTransform->localScale.x : 1.0f;
        s->duration = d;
        s->endValueV3 = {x, x, x};
        PlayRebuilt(scale2);
    }
    if (auto* r = rotation2.Get()) {
        const float lock =
            _keyTransform ? Corvane::AnimationScript::WorldRotation(_keyTransform.Get()) : 0.0f;
        r->duration = d;
        r->endValueV3 = {0, 0, WrapDegrees(lock)};
        PlayRebuilt(rotation2);
    }
    move2->duration = d;
    move2->endValueV3 = endPoint;
    PlayRebuilt(move2);
}

void GlassBoxKeyAnimationView::ThirdAnimationFinished() {
    Call(_finishedAction);
}

void GlassBoxKeyAnimationView::StopAnimation() {
    for (auto* tween : {&move1, &scale1, &rotation1, &idle, &move2, &scale2, &rotation2}) Kill(*tween);
    ResetTrigger(animator, Idle);
    // Dropped without being called: a stopped flight reports no arrival to the caller.
    _finishedAction = nullptr;
}

void GlassBoxKeyView::Play(engine::Ref<engine::Transform> keyTransform, std::function<void()> callback) {
    if (auto* image = bgView.Get()) {
        _bgViewPosition = image->GetTransform()->localPosition;
        _bgViewScale = image->GetTransform()->localScale;
        _bgViewRotation = image->GetTransform()->localRotation;
        _remembered = true;
    }
    if (auto* a = animationView.Get())
        a->PlayAnimation(std::move(keyTransform), std::move(callback));
    else if (callback)
        callback();
}

void GlassBoxKeyView::Stop() {
    if (auto* a = animationView.Get()) a->StopAnimation();
    // Recycling also stops a key that never played; without a remembered state the defaults would
    // move its image to the local origin.
    if (auto* image = bgView.Get(); image && _remembered) {
        image->GetTransform()->localPosition = _bgViewPosition;
        image->GetTransform()->localScale = _bgViewScale;
        image->GetTransform()->localRotation = _bgViewRotation;
    }
}

void GlassBoxAnimationView::Awake() {
    BindComplete(disappear, this, &GlassBoxAnimationView::AnimationFinished);
}

void GlassBoxAnimationView::PlayAnimation(std::function<void()> callback) {
    _finishedAction = std::move(callback);
    SetTrigger(animator, Disappear);
    if (disappear)
        PlayRebuilt(disappear);
    else
        AnimationFinished();
}

void GlassBoxAnimationView::AnimationFinished() {
    Call(_finishedAction);
}

void GlassBoxAnimationView::StopAnimation() {
    Kill(disappear);
    ResetTrigger(animator, Disappear);
    _finishedAction = nullptr;
}

void GlassBoxView::OnRecyclableRecycled() {
    if (auto* key = glassBoxKeyView.Get()) {
        key->Stop();
        // KeyArrived hid the key, so it is shown again for the next play.
        key->GetGameObject()->SetActive(true);
    }
    if (auto* a = animationView.Get()) a->StopAnimation();
    if (auto* layer = bgView.Get()) layer->SetActive(false);
    GetGameObject()->SetActive(false);
}

void GlassBoxView::Play(engine::Vector3 startPoint, const Corvane::Data::TileDataPtr& tileData,
                        std::function<void()> callback) {
    auto* tileView = tileData ? GamePlayerViewHelper::GetTileView(tileData) : nullptr;
    auto* key = glassBoxKeyView.Get();
    if (!tileView || !key) {
        KeyArrived(std::move(callback));
        return;
    }
    ArtCore::WorldSpace::SetPosition(GetTransform(), tileView->GetBoardPosition());
    GetTransform()->localScale = tileView->GetTransform()->localScale;
    ArtCore::WorldSpace::SetPosition(key->GetTransform(), startPoint);
    engine::Ref<GlassBoxView> self = this;
    // If the box is gone when the key lands, the caller's callback still runs.
    key->Play(keyTransform, [self, callback = std::move(callback)]() mutable {
        if (self)
            self->KeyArrived(std::move(callback));
        else if (callback)
            callback();
    });
}

void GlassBoxView::KeyArrived(std::function<void()> callback) {
    Infrastructure::Audio::AudioManager::Instance().PlayWithKey("coreplay_enemy_closet", false);
    Infrastructure::Vibration::VibrationManager::Instance().PlayVibration(
        Infrastructure::Vibration::VibrationUtil::GetStrongType(), 0);
    if (auto* key = glassBoxKeyView.Get()) key->GetGameObject()->SetActive(false);
    if (auto* layer = bgView.Get()) layer->SetActive(true);
    engine::Ref<GlassBoxView> self = this;
    auto broken = [self] {
        if (self)
            Infrastructure::Recyclable::RecyclableGameObjectManager::Instance()->RecycleObject(
                self->GetPoolId(), self->GetGameObject());
    };
    if (auto* a = animationView.Get())
        a->PlayAnimation(std::move(broken));
    else
        broken();
    // Runs last, from the parameter and not a member, so it is intact even when a box without a
    // break animation has just been recycled.
    if (callback) callback();
}

}  // namespace Corvane::GamePlayer::View::CorePlay::Dori::TileAsset::GlassBox
