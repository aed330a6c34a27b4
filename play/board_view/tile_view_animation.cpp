#include "play/board_view/tile_view_animation.h"

#include <algorithm>
#include <utility>

#include "engine/game_object.h"
#include "play/board_view/layout_helper.h"
#include "play/board_view/tile_view.h"
#include "play/view/game_player_view_helper.h"
#include "ui_kit/layout/layout_control.h"
#include "ui_kit/pools/recyclable_game_object_manager.h"
#include "ui_kit/widgets/world_space.h"

namespace Corvane::GamePlayer::View::CorePlay::Dori::TileAnimation {

namespace {

using Infrastructure::Animation::DoTween::DoTweenAnimationExtension;
using Layout::LayoutHelper;
using TileAsset::Config::TileConfig;

void Play(const engine::Ref<DoTweenAnimation>& tween, bool rebuild) {
    DoTweenAnimationExtension::Play(tween.Get(), rebuild);
}

void Stop(const engine::Ref<DoTweenAnimation>& tween, bool kill) {
    DoTweenAnimationExtension::Stop(tween.Get(), kill);
}

// Completions are bound once per tween component, whatever the asset already listens to.
template <class Owner, class Method>
void Bind(const engine::Ref<DoTweenAnimation>& tween, Owner* owner, Method method) {
    auto* t = tween.Get();
    if (!t) return;
    t->hasOnComplete = true;
    engine::Ref<Owner> self = owner;
    t->onComplete.push_back([self, method] {
        if (auto* o = self.Get()) (o->*method)();
    });
}

engine::Vector3 Uniform(float scale) {
    return {scale, scale, scale};
}

}  // namespace

void TileViewClickAnimation::Awake() {
    Bind(clickAnimation, this, &TileViewClickAnimation::ClickComplete);
}

void TileViewClickAnimation::MoveAndScaleAnimation(engine::Vector3 endPoint, float scale, float duration,
                                                   std::function<void()> callback) {
    _clickAction = std::move(callback);
    _scale = scale;
    if (auto* s = clickScaleAnimation.Get()) {
        s->duration = duration;
        s->endValueV3 = Uniform(scale);
    }
    if (auto* m = clickAnimation.Get()) {
        m->duration = duration;
        m->endValueV3 = endPoint;
    }
    Play(clickScaleAnimation, true);
    Play(clickAnimation, true);
}

void TileViewClickAnimation::ClickComplete() {
    if (_clickAction) _clickAction();
}

void TileViewClickAnimation::StopAnimation() {
    Stop(clickAnimation, true);
}

void TileViewClickAnimation::StopScaleAnimation() {
    Stop(clickScaleAnimation, true);
    if (auto* t = GetTransform()) t->localScale = Uniform(_scale);
}

void TileViewMoveLeftAnimation::MoveAnimation(engine::Vector3 endPoint) {
    if (auto* m = moveAnimation.Get()) m->endValueV3 = endPoint;
    Play(moveAnimation, true);
}

float TileViewMoveLeftAnimation::GetAnimationDuration() const {
    return GetAnimationDurationB() + GetAnimationDelay();
}

float TileViewMoveLeftAnimation::GetAnimationDurationB() const {
    return moveAnimation ? moveAnimation->duration : 0;
}

float TileViewMoveLeftAnimation::GetAnimationDelay() const {
    return moveAnimation ? moveAnimation->delay : 0;
}

void TileViewMoveLeftAnimation::StopAnimation() {
    Stop(moveAnimation, true);
}

void MagicTileShowAnimation::Awake() {
    Bind(tileShowAnimation, this, &MagicTileShowAnimation::OnAllAnimationFinished);
}

void MagicTileShowAnimation::Play(std::function<void()> finish) {
    _showFinished = std::move(finish);
    if (!_collected) {
        for (auto* tween : GetGameObject()->GetComponents<DoTweenAnimation>())
            _allAnimations.emplace_back(tween);
        _collected = true;
    }
    for (auto& tween : _allAnimations)
        if (auto* t = tween.Get()) t->RecreateTween();
    TileAnimation::Play(tileShowAnimation, false);
}

void MagicTileShowAnimation::OnAllAnimationFinished() {
    auto finish = std::exchange(_showFinished, nullptr);
    if (finish) finish();
}

void TileViewAnimation::Awake() {
    Bind(appearAnimation, this, &TileViewAnimation::AppearComplete);
    Bind(moveRightTileViewAnimation, this, &TileViewAnimation::MoveTileAnimationComplete);
    if (moveLeftTileViewAnimation)
        Bind(moveLeftTileViewAnimation->moveAnimation, this, &TileViewAnimation::MoveTileAnimationComplete);
    Bind(moveChangeAnimation, this, &TileViewAnimation::MoveTileAnimationComplete);
    Bind(disappearAnimation, this, &TileViewAnimation::DisAppearComplete);
}

void TileViewAnimation::Init(const Corvane::Data::TileDataPtr& tileData,
                             Infrastructure::Recyclable::RecyclablePoolName poolName,
                             engine::ui::Vector2 tileSize) {
    _tileData = tileData;
    _poolName = poolName;
    _tileSize = tileSize;
    const auto screen = Infrastructure::Layout::LayoutControl::GetScreenSize();
    _offSet = {screen.x * 0.5f + _tileSize.x * (static_cast<float>(TileViewHelper::LevelWidth) * 0.25f),
               screen.y * 0.5f + _tileSize.y * (static_cast<float>(TileViewHelper::LevelHeight) * 0.25f)};
}

float TileViewAnimation::GetAppearDelay() const {
    if (!_tileData) return 0;
    const auto x = static_cast<float>(_tileData->X());
    const auto y = static_cast<float>(_tileData->Y());
    const auto z = static_cast<float>(_tileData->Z());
    if (TileConfig::IsY)
        return TileConfig::ZDelayTime * (z + 1) +
               TileConfig::YDelayTime * (static_cast<float>(TileViewHelper::LevelHeight) - y) +
               TileConfig::XDelayTime * (x + 1);
    return TileConfig::ZDelayTime * (z + 1) + TileConfig::YDelayTime * (y + 1) +
           TileConfig::XDelayTime * (static_cast<float>(TileViewHelper::LevelWidth) - x);
}

void TileViewAnimation::AppearAnimation(bool needDelay, bool needAnimation, std::function<void()> callback) {
    const engine::Vector3 target = _tileData ? LayoutHelper::GetTilePosition(*_tileData) : engine::Vector3{};
    _appearAction = std::move(callback);
    auto* transform = GetTransform();
    if (!needAnimation || !appearAnimation) {
        ArtCore::WorldSpace::SetLocalPosition(transform, target);
        AppearComplete();
        return;
    }
    engine::Vector3 start = target;
    if (TileConfig::IsY)
        start.y += _offSet.y;
    else
        start.x += _offSet.x;
    start.z = transform->localPosition.z;
    ArtCore::WorldSpace::SetLocalPosition(transform, start);
    appearAnimation->delay = needDelay ? GetAppearDelay() : 0;
    appearAnimation->endValueV3 = target;
    Play(appearAnimation, true);
}

void TileViewAnimation::AppearComplete() {
    auto action = std::exchange(_appearAction, nullptr);
    if (action) action();
}

void TileViewAnimation::ClickDownAnimation() {
    Stop(clickUpAnimation, true);
    if (auto* t = clickDownAnimation.Get()) t->endValueV3 = Uniform(_scale * scaleDownInitialValue);
    Play(clickDownAnimation, true);
}

void TileViewAnimation::ClickUpAnimation() {
    Stop(clickDownAnimation, true);
    if (auto* t = clickUpAnimation.Get()) t->endValueV3 = Uniform(_scale * ScaleUpInitialValue);
    Play(clickUpAnimation, true);
}

float TileViewAnimation::CalculateDuration(engine::Vector3 endPoint) const {
    const auto p = ArtCore::WorldSpace::LocalPosition(GetTransform());
    const double distance = TileViewHelper::AToBDistance(engine::ui::Vector2{p.x, p.y},
                                                         engine::ui::Vector2{endPoint.x, endPoint.y});
    return std::max(static_cast<float>(distance) * moveSpeed, MoveAnimationMinTime);
}

void TileViewAnimation::MoveAndScaleAnimation(engine::Vector3 endPoint, float scale,
                                              std::function<void()> callback) {
    StopMoveRelatedAnimation();
    Stop(clickDownAnimation, true);
    Stop(clickUpAnimation, true);
    _clickAction = std::move(callback);
    const float duration = CalculateDuration(endPoint);
    if (!clickAnimation) return;
    // The flight's component keeps this forwarder; the one-shot callback stays here.
    engine::Ref<TileViewAnimation> self = this;
    clickAnimation->MoveAndScaleAnimation(endPoint, scale, duration, [self] {
        if (self) self->ClickComplete();
    });
}

void TileViewAnimation::MoveRightTileAnimation(engine::Vector3 endPoint) {
    StopMoveRelatedAnimation();
    if (auto* t = moveRightTileViewAnimation.Get()) t->endValueV3 = endPoint;
    Play(moveRightTileViewAnimation, true);
}

void TileViewAnimation::MoveLeftTileAnimation(engine::Vector3 endPoint) {
    StopMoveRelatedAnimation();
    if (!moveLeftTileViewAnimation) return;
    moveLeftTileViewAnimation->StopAnimation();
    if (auto* t = moveLeftTileViewAnimation->moveAnimation.Get())
        t->delay =
            GamePlayerViewHelper::CorePlayMatchEffectNewStyle() ? MoveLeftDelayNewStyle : MoveLeftDelay;
    moveLeftTileViewAnimation->MoveAnimation(endPoint);
}

void TileViewAnimation::MoveChangeAnimation(engine::Vector3 endPoint) {
    StopMoveRelatedAnimation();
    float duration = CalculateDuration(endPoint);
    if (moveLeftTileViewAnimation)
        duration = std::max(duration, moveLeftTileViewAnimation->GetAnimationDuration());
    if (auto* t = moveChangeAnimation.Get()) {
        t->duration = duration;
        t->endValueV3 = endPoint;
    }
    Play(moveChangeAnimation, true);
}

void TileViewAnimation::MoveTileAnimationComplete() {
    ClickComplete();
}

void TileViewAnimation::ClickComplete() {
    auto action = std::exchange(_clickAction, nullptr);
    if (action) action();
}

void TileViewAnimation::StopMoveRelatedAnimation() {
    if (clickAnimation) clickAnimation->StopAnimation();
    Stop(moveChangeAnimation, true);
    Stop(moveRightTileViewAnimation, true);
    if (moveLeftTileViewAnimation) moveLeftTileViewAnimation->StopAnimation();
}

void TileViewAnimation::CoverAppearAnimation() {
    if (auto* t = coverAppearAnimation.Get()) t->endValueFloat = TileViewHelper::TileCoverAlpha;
    Play(coverAppearAnimation, true);
}

void TileViewAnimation::CoverDisappearAnimation() {
    Play(coverDisappearAnimation, false);
}

void TileViewAnimation::DisappearAnimation(std::function<void()> callback) {
    _disappearAction = std::move(callback);
    Play(disappearAnimation, false);
}

void TileViewAnimation::DisAppearComplete() {
    GamePlayerViewHelper::RemoveTileView(_tileData);
    auto action = std::exchange(_disappearAction, nullptr);
    if (action) action();
    Infrastructure::Recyclable::RecyclableGameObjectManager::Instance()->RecycleObject(_poolName,
                                                                                       GetGameObject());
}

void TileViewAnimation::MagicTileShowAnimation(std::function<void()> finish) {
    if (magicTileShowAnimation) magicTileShowAnimation->Play(std::move(finish));
}

void TileViewAnimation::StopAnimation() {
    Stop(appearAnimation, true);
    Stop(clickDownAnimation, true);
    Stop(clickUpAnimation, true);
    if (clickAnimation) {
        clickAnimation->StopAnimation();
        clickAnimation->StopScaleAnimation();
    }
    if (moveLeftTileViewAnimation) moveLeftTileViewAnimation->StopAnimation();
    Stop(moveRightTileViewAnimation, true);
    Stop(moveChangeAnimation, true);
    Stop(disappearAnimation, false);
    Stop(coverAppearAnimation, true);
    Stop(coverDisappearAnimation, false);
}

}  // namespace Corvane::GamePlayer::View::CorePlay::Dori::TileAnimation
