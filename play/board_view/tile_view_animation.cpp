/*
 * Runs the motions of one board tile view and decides what follows when they end.
 * TileViewAnimation is the entry point: it holds the tile data, scale and pool name, writes end
 * values into tweens and hands the longer sequences to helper components. The Awake methods bind
 * completions, so control returns later through those methods, which start the next step or run a
 * stored callback. Init and SetScale have to come before the motions, because positions, delays,
 * sizes and the pool used at the end are read from what they store. The plain vanish and the match
 * styles end by handing the game object back to its pool.
 */
#include "play/board_view/tile_view_animation.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/platform/coroutine_util.h"
#include "engine/game_object.h"
#include "play/board_view/layout_helper.h"
#include "play/board_view/tile_view.h"
#include "play/view/game_player_view_helper.h"
#include "ui_binding/views/art_act_service.h"
#include "ui_kit/audio/vibration_manager.h"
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
    // The listener is appended, so binding the same method twice would run it twice per
    // completion. It holds the owner through a Ref and checks it again at each completion, because
    // the tween may still finish when the owner is gone.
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

void SetActive(engine::GameObject* obj, bool active) {
    if (obj) obj->SetActive(active);
}

void Call(std::function<void()>& action) {
    // The callback is moved out before it runs. It may therefore start the same animation again
    // and store a new callback without that one being wiped, and a second completion finds nothing
    // to call.
    auto once = std::exchange(action, nullptr);
    if (once) once();
}

void ReportMatch(TileView* view) {
    if (view) ArtCore::ArtMonoBehaviour::Act(view, ArtCore::ActType::TileGameCoreplayMatch, {});
    Infrastructure::Vibration::VibrationManager::Instance().PlayVibration(
        Infrastructure::Vibration::VibrationUtil::GetStrongType(), 0);
}

// A pooled view comes back at its own size and without the flash.
// The root's own scale is the tile's and is set again when the view is fetched.
void ResetAfterMatch(engine::GameObject* root,
                     std::initializer_list<const engine::Ref<DoTweenAnimation>*> scales,
                     engine::GameObject* mask) {
    for (const auto* s : scales) {
        auto* t = s->Get();
        if (t && t->GetGameObject() != root) t->GetTransform()->localScale = Uniform(1);
    }
    SetActive(mask, false);
}

void RaiseOrder(TileView* view, int by) {
    if (view) view->SetSortingGroupOrder(view->GetSortingGroupOrder() + by);
}

}  // namespace

void TileViewClickAnimation::Awake() {
    Bind(clickAnimation, this, &TileViewClickAnimation::ClickComplete);
}

// Position and scale get the same duration, so they arrive together and the move's completion can
// stand for both. The target scale is also remembered for StopScaleAnimation.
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
    // After the kill the transform is set to the flight's target, so a flight cut halfway doesn't
    // leave the tile at a size in between. Before the first flight the value is 1.
    if (auto* t = GetTransform()) t->localScale = Uniform(_scale);
}

void TileViewMoveLeftAnimation::MoveAnimation(engine::Vector3 endPoint) {
    if (auto* m = moveAnimation.Get()) m->endValueV3 = endPoint;
    Play(moveAnimation, true);
}

// The wait counts as part of the length: a delay of 0.28 and a slide of 0.2 give 0.48.
// MoveChangeAnimation uses this sum as its lower limit.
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
    // The tweens on this object are gathered at the first play and reused later, so a tween
    // component added after that is not picked up.
    if (!_collected) {
        for (auto* tween : GetGameObject()->GetComponents<DoTweenAnimation>())
            _allAnimations.emplace_back(tween);
        _collected = true;
    }
    // Every gathered tween is recreated before the start, which is why the play below doesn't ask
    // for a rebuild. The call is qualified because the member Play hides the free function of that
    // name.
    for (auto& tween : _allAnimations)
        if (auto* t = tween.Get()) t->RecreateTween();
    TileAnimation::Play(tileShowAnimation, false);
}

void MagicTileShowAnimation::OnAllAnimationFinished() {
    auto finish = std::exchange(_showFinished, nullptr);
    if (finish) finish();
}

void TileViewMatch3Animation::Awake() {
    Bind(disappearAnimation, this, &TileViewMatch3Animation::OnDisappearComplete);
}

void TileViewMatch3Animation::PlayAnimation(engine::Vector3 endPoint, std::function<void()> callback) {
    _callback = std::move(callback);
    // The scale tween is reused unchanged and needs no rebuild. The slide gets a new end point and
    // delay, so it is rebuilt, and its completion is the one that runs the callback.
    Play(scaleAnimation, false);
    if (auto* d = disappearAnimation.Get()) {
        d->delay = TileConfig::Match3DelayInterval;
        d->endValueV3 = endPoint;
    }
    Play(disappearAnimation, true);
}

void TileViewMatch3Animation::OnDisappearComplete() {
    Call(_callback);
}

void TileViewMatch3Animation::StopAnimation() {
    Stop(disappearAnimation, true);
    Stop(scaleAnimation, false);
}

void TileViewMatch3ScaleAnimation::Awake() {
    Bind(scaleAnimation, this, &TileViewMatch3ScaleAnimation::OnScaleComplete);
}

// The three tweens share one delay, so the parts of the pulse start together. The callback hangs
// on scaleAnimation alone; the other two report nothing here.
void TileViewMatch3ScaleAnimation::PlayAnimation(int index, std::function<void()> callback) {
    _callback = std::move(callback);
    SetActive(whiteMask, true);
    if (auto* d = disappearAnimation.Get()) d->delay = TileConfig::Match3DelayInterval;
    Play(disappearAnimation, true);
    if (auto* s = scaleAnimation.Get()) {
        // The tile with index 1 ends at full size and its neighbours at 0.9, which makes the
        // middle one stand out.
        s->endValueV3 = Uniform(index == 1 ? 1.0f : 0.9f);
        s->delay = TileConfig::Match3DelayInterval;
    }
    Play(scaleAnimation, true);
    if (auto* a = appear.Get()) a->delay = TileConfig::Match3DelayInterval;
    Play(appear, true);
}

void TileViewMatch3ScaleAnimation::OnScaleComplete() {
    Call(_callback);
}

void TileViewMatch3ScaleAnimation::StopAnimation() {
    Stop(disappearAnimation, true);
    Stop(scaleAnimation, false);
    ResetAfterMatch(GetGameObject(), {&scaleAnimation}, whiteMask);
}

void TileViewMatch3JumpAnimation::Awake() {
    Bind(move1, this, &TileViewMatch3JumpAnimation::OnMove1Complete);
    Bind(move2, this, &TileViewMatch3JumpAnimation::OnMove2Complete);
    Bind(rotate1, this, &TileViewMatch3JumpAnimation::OnRotate1Complete);
    Bind(scale1, this, &TileViewMatch3JumpAnimation::OnScale1Complete);
}

// Two moves run in a chain, while rotation and scale run their own chains beside them. The
// callback waits for move2 only, so the length of the rotation and scale steps doesn't affect when
// the jump counts as done.
void TileViewMatch3JumpAnimation::PlayAnimation(engine::Vector3 endPoint, std::function<void()> done) {
    _done = std::move(done);
    SetActive(whiteMask, false);
    if (auto* m = move1.Get()) {
        m->delay = TileConfig::Match3DelayInterval;
        // The top of the jump lies jumpHeight above the landing point: with an end y of -3 and the
        // default height 2, move1 rises to -1 and move2 comes back to -3.
        m->endValueV3 = {endPoint.x, endPoint.y + jumpHeight, endPoint.z};
    }
    if (auto* m = move2.Get()) m->endValueV3 = endPoint;
    Play(move1, true);
    Play(rotate1, true);
    Play(scale1, true);
    Play(appear, true);
}

void TileViewMatch3JumpAnimation::OnMove1Complete() {
    Play(move2, true);
}

void TileViewMatch3JumpAnimation::OnMove2Complete() {
    Call(_done);
}

void TileViewMatch3JumpAnimation::OnRotate1Complete() {
    Play(rotate2, true);
}

void TileViewMatch3JumpAnimation::OnScale1Complete() {
    Play(scale2, true);
}

void TileViewMatch3JumpAnimation::StopAnimation() {
    for (auto* t : {&move1, &move2, &rotate1, &rotate2, &scale1, &scale2}) Stop(*t, true);
    ResetAfterMatch(GetGameObject(), {&scale1, &scale2}, whiteMask);
}

void TileViewMatch3MoveAnimation::Awake() {
    Bind(move1, this, &TileViewMatch3MoveAnimation::OnMove1Complete);
    Bind(move2, this, &TileViewMatch3MoveAnimation::OnMove2Complete);
    Bind(scale1, this, &TileViewMatch3MoveAnimation::OnScale1Complete);
}

// Here endPoint is the tile's own wind-up reference and firstPoint is where it finally lands. With
// the default offset of 0.1, an endPoint x of 1.2 sends move1 to 1.3, and move2 then flies to
// firstPoint, where the callback runs.
void TileViewMatch3MoveAnimation::PlayAnimation(engine::Vector3 firstPoint, engine::Vector3 endPoint,
                                                float delay, std::function<void()> done) {
    _done = std::move(done);
    SetActive(whiteMask, false);
    if (auto* m = move1.Get()) {
        m->delay = delay;
        m->endValueV3 = {endPoint.x + move, endPoint.y, endPoint.z};
    }
    if (auto* m = move2.Get()) m->endValueV3 = firstPoint;
    Play(move1, true);
    Play(scale1, true);
    Play(appear, true);
}

void TileViewMatch3MoveAnimation::PlayAnimation1(engine::Vector3 firstPoint, engine::Vector3 endPoint,
                                                 std::function<void()> done) {
    // This delay is 0.05 shorter than the one in PlayAnimation2, so the two tiles leave one after
    // the other.
    PlayAnimation(firstPoint, endPoint, 0.15f, std::move(done));
}

void TileViewMatch3MoveAnimation::PlayAnimation2(engine::Vector3 firstPoint, engine::Vector3 endPoint,
                                                 std::function<void()> done) {
    PlayAnimation(firstPoint, endPoint, 0.2f, std::move(done));
}

void TileViewMatch3MoveAnimation::OnMove1Complete() {
    Play(move2, true);
}

void TileViewMatch3MoveAnimation::OnMove2Complete() {
    Call(_done);
}

void TileViewMatch3MoveAnimation::OnScale1Complete() {
    Play(scale2, true);
}

void TileViewMatch3MoveAnimation::StopAnimation() {
    for (auto* t : {&move1, &move2, &scale1, &scale2}) Stop(*t, true);
    ResetAfterMatch(GetGameObject(), {&scale1, &scale2}, whiteMask);
}

// The scale tweens drive the sequence: the end of a scale starts the next step, and the move
// tweens report nothing. A step thus lasts as long as its scale tween, whatever the move beside it
// takes.
void TileViewShuffleAnimation::Awake() {
    Bind(firstStepScale, this, &TileViewShuffleAnimation::OnFirstStepComplete);
    Bind(secondStepScale, this, &TileViewShuffleAnimation::OnSecondStepComplete);
    Bind(thirdStepScale1, this, &TileViewShuffleAnimation::OnThirdStep1Complete);
    Bind(thirdStepScale2, this, &TileViewShuffleAnimation::OnThirdStep2Complete);
}

engine::Vector3 TileViewShuffleAnimation::PushOutPoint() const {
    const auto p =
        ArtCore::WorldSpace::LocalPosition(tileViewTransform ? tileViewTransform.Get() : GetTransform());
    // Without a sprite on a RectTransform the tile counts as one unit wide and high.
    engine::ui::Vector2 s{1, 1};
    if (auto* rect = tileSpriteRenderer
                         ? dynamic_cast<engine::ui::RectTransform*>(tileSpriteRenderer->GetTransform())
                         : nullptr)
        s = rect->Size();
    // The factor is the distance from the centre in sprite widths, and a width of zero gives no
    // push instead of a division by zero. For p = (3, 4), a 2 by 2 sprite and moveMultiple 1, the
    // distance is 5 and k is 2.5, so both axes move by 5 and the point becomes (8, 9).
    const float k = s.x != 0 ? moveMultiple * (std::sqrt(p.x * p.x + p.y * p.y) / s.x) : 0;
    // The sign sends each axis away from the centre. A coordinate of exactly 0 takes the negative
    // side: p = (0, 2) with a unit sprite gives (-2, 4).
    return {p.x + s.x * (p.x > 0 ? k : -k), p.y + s.y * (p.y > 0 ? k : -k), p.z + 1};
}

void TileViewShuffleAnimation::Play(const Corvane::Data::TileDataPtr& tileData, float scale, bool,
                                    std::function<void()> finished) {
    _tileData = tileData;
    _scale = scale;
    _finished = std::move(finished);
    // The push starts from where the transform stands now, not from the tile data, which already
    // names the new place. That place is first used in the second step.
    if (auto* m = firstStepMove.Get()) m->endValueV3 = PushOutPoint();
    // The tile swells relative to its own scale: 0.8 becomes 0.96.
    if (auto* s = firstStepScale.Get()) s->endValueV3 = Uniform(scale * FirstStepScaleEndValueFloat);
    TileAnimation::Play(firstStepMove, true);
    TileAnimation::Play(firstStepScale, true);
    TileAnimation::Play(coverDisappear, true);
    TileAnimation::Play(debuffCoverDisappear, true);
}

void TileViewShuffleAnimation::OnFirstStepComplete() {
    TileAnimation::Play(coverAppear, true);
    if (tileView && _tileData) {
        const int target = TileViewHelper::CalculateSortingGroupOrder(*_tileData);
        // The step is a truncated twentieth of the difference, so a difference under 20 gives 0
        // and the order then changes only at the end of the walk.
        _interval = OrderInterval(tileView->GetSortingGroupOrder(), target);
        auto walk = WalkOrder(this, target);
        StartRoutine(std::move(walk));
    }
    if (auto* m = secondStepMove.Get(); m && _tileData)
        m->endValueV3 = LayoutHelper::GetTilePosition(*_tileData);
    TileAnimation::Play(secondStepMove, true);
    TileAnimation::Play(secondStepScale, true);
}

engine::Routine TileViewShuffleAnimation::WalkOrder(engine::Ref<TileViewShuffleAnimation> self, int target) {
    // The counter goes up by 2, so the walk lasts 10 frames. From 100 to 160 the interval is 3:
    // the frames bring the order to 130 and the closing assignment sets 160, which also makes up
    // for what the division dropped. The view is checked again after every frame, since it may go
    // away while the routine waits.
    for (int count = 0; count < UpdateCount; count += 2) {
        if (!self || !self->tileView) co_return;
        self->tileView->SetSortingGroupOrder(self->tileView->GetSortingGroupOrder() + self->_interval);
        co_yield engine::NextFrame;
    }
    if (self && self->tileView) self->tileView->SetSortingGroupOrder(target);
}

void TileViewShuffleAnimation::OnSecondStepComplete() {
    // The view is refreshed from the data here, after the way back in and before the last pulse,
    // so the tile doesn't change its look at the start of the shuffle.
    if (tileView) {
        tileView->OnDebuffUpdate();
        tileView->OnDataUpdate();
    }
    TileAnimation::Play(thirdStepScale1, true);
    // The first step plays the debuff cover's fade-out for any tile, but the cover returns only if
    // the data still holds a debuff.
    if (_tileData && _tileData->GetDebuffData()) TileAnimation::Play(debuffCoverAppear, true);
}

void TileViewShuffleAnimation::OnThirdStep1Complete() {
    // The last pulse settles on the tile's own scale, which undoes the swelling of the earlier
    // steps, and its completion ends the whole shuffle.
    if (auto* s = thirdStepScale2.Get()) s->endValueV3 = Uniform(_scale);
    TileAnimation::Play(thirdStepScale2, true);
}

void TileViewShuffleAnimation::OnThirdStep2Complete() {
    Call(_finished);
}

void TileViewAnimation::ShuffleAnimation(std::function<void()> finished) {
    // On this path the view is refreshed and the callback runs before this method returns, so a
    // caller that counts finished tiles has to be ready for it before the call.
    if (!shuffleAnimation) {
        if (_tileData)
            ArtCore::WorldSpace::SetLocalPosition(GetTransform(), LayoutHelper::GetTilePosition(*_tileData));
        if (auto* view = GetGameObject()->GetComponent<TileView>()) view->OnDataUpdate();
        if (finished) finished();
        return;
    }
    shuffleAnimation->Play(_tileData, _scale, false, std::move(finished));
}

void TileViewAnimation::Awake() {
    Bind(appearAnimation, this, &TileViewAnimation::AppearComplete);
    Bind(moveRightTileViewAnimation, this, &TileViewAnimation::MoveTileAnimationComplete);
    // TileViewMoveLeftAnimation binds nothing itself, so its tween is bound from here. The left,
    // right and change slides thereby share one completion.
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
    // A drop starts this far from its target: half the screen plus a quarter of the level's cells
    // in tile sizes, enough to add the board's spread around the centre. With a LevelWidth of 16
    // and tiles 1 wide, x gets 4 beyond the half screen.
    _offSet = {screen.x * 0.5f + _tileSize.x * (static_cast<float>(TileViewHelper::LevelWidth) * 0.25f),
               screen.y * 0.5f + _tileSize.y * (static_cast<float>(TileViewHelper::LevelHeight) * 0.25f)};
}

// The wait is a weighted sum of the cell's place on the three axes, counted from the side that
// goes first. In the IsY mode with a LevelHeight of 16, the cell (2, 3, 0) counts 1 for z, 13 for
// y and 3 for x. In the other mode y counts 4 and x is counted back from LevelWidth instead.
// Without tile data there is no wait.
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
    // The tile is placed directly and AppearComplete runs at once, so the callback may fire before
    // this method returns.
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
    // The tile is moved off to its start before the tween is played, because the tween is given
    // only an end value and takes its start from the transform. The shift is along one axis, and z
    // keeps its present value.
    ArtCore::WorldSpace::SetLocalPosition(transform, start);
    appearAnimation->delay = needDelay ? GetAppearDelay() : 0;
    appearAnimation->endValueV3 = target;
    Play(appearAnimation, true);
}

void TileViewAnimation::AppearComplete() {
    // AppearComplete is virtual and is bound through a member pointer, so an override is reached
    // from the tween as well as from the direct call.
    auto action = std::exchange(_appearAction, nullptr);
    if (action) action();
}

void TileViewAnimation::ClickDownAnimation() {
    // Press and release both drive the scale, so the opposite tween is killed before the new one
    // starts; otherwise the two would fight over the value. With the default factor 1.2 a press
    // enlarges the tile, from 0.5 to 0.6, and the release returns it to 0.5.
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
    // moveSpeed is time per unit of distance, so a larger value makes the tile slower. With 0.04,
    // a distance of 10 takes 0.4, while a distance of 2 gives 0.08 and is raised to the minimum of
    // 0.15. The z difference doesn't count.
    return std::max(static_cast<float>(distance) * moveSpeed, MoveAnimationMinTime);
}

void TileViewAnimation::MoveAndScaleAnimation(engine::Vector3 endPoint, float scale,
                                              std::function<void()> callback) {
    StopMoveRelatedAnimation();
    Stop(clickDownAnimation, true);
    Stop(clickUpAnimation, true);
    // A callback still waiting from an earlier flight is replaced here without being called.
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
    // The delay is chosen at every call, since the match style decides how long the slide waits.
    // MoveAnimation rebuilds the tween, which puts the new value to use.
    if (auto* t = moveLeftTileViewAnimation->moveAnimation.Get())
        t->delay =
            GamePlayerViewHelper::CorePlayMatchEffectNewStyle() ? MoveLeftDelayNewStyle : MoveLeftDelay;
    moveLeftTileViewAnimation->MoveAnimation(endPoint);
}

void TileViewAnimation::MoveChangeAnimation(engine::Vector3 endPoint) {
    StopMoveRelatedAnimation();
    float duration = CalculateDuration(endPoint);
    // The change slide lasts at least as long as the left slide with its delay. If the distance
    // gives 0.2 and the left slide needs 0.15 + 0.25, the duration is 0.4.
    if (moveLeftTileViewAnimation)
        duration = std::max(duration, moveLeftTileViewAnimation->GetAnimationDuration());
    if (auto* t = moveChangeAnimation.Get()) {
        t->duration = duration;
        t->endValueV3 = endPoint;
    }
    Play(moveChangeAnimation, true);
}

void TileViewAnimation::MoveTileAnimationComplete() {
    // The slides store no callback of their own. When one of them interrupts a flight, the
    // flight's callback stays in _clickAction and runs at the end of the slide instead.
    ClickComplete();
}

void TileViewAnimation::ClickComplete() {
    auto action = std::exchange(_clickAction, nullptr);
    if (action) action();
}

// This stops what drives the position. The flight's scale tween is left running, so a tile
// redirected in mid-flight still reaches its target size; StopAnimation is what ends the scaling
// too.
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
    // The tile leaves the registry before the callback, so the callback already sees the board
    // without it. Recycling comes last, after which the view may be handed to another tile. The
    // match styles differ: they leave the registry at the start and recycle before their callback.
    GamePlayerViewHelper::RemoveTileView(_tileData);
    auto action = std::exchange(_disappearAction, nullptr);
    if (action) action();
    Infrastructure::Recyclable::RecyclableGameObjectManager::Instance()->RecycleObject(_poolName,
                                                                                       GetGameObject());
}

void TileViewAnimation::MagicTileShowAnimation(std::function<void()> finish) {
    if (magicTileShowAnimation) magicTileShowAnimation->Play(std::move(finish));
}

void TileViewAnimation::Match3DisAppearAnimationA(engine::Vector3 endPoint, int index,
                                                  std::function<void(bool)> callback) {
    _match3DisappearAction = std::move(callback);
    // This is asked before the tile is removed and is carried along in the lambda, because the
    // registry may have changed by the time the tween ends.
    const bool lastGroup = GamePlayerViewHelper::IsLastGroupTiles();
    GamePlayerViewHelper::RemoveTileView(_tileData);
    engine::Ref<TileViewAnimation> self = this;
    auto end = [self, index, lastGroup] {
        if (!self) return;
        // Only the tile with index 0 sets the flag, so a group reports its end once.
        if (index == 0 && lastGroup) GamePlayerViewHelper::SetIsAllAnimationFinished(true);
        self->Match3DisAppearComplete();
        self->Match3DisappearCallback(false);
    };
    if (!match3Animation) {
        end();
        return;
    }
    match3Animation->PlayAnimation(endPoint, std::move(end));
}

void TileViewAnimation::Match3DisAppearAnimationB(engine::Vector3 endPoint, engine::Vector3 firstPoint,
                                                  int index, std::function<void()> lastAnimFinishCallback,
                                                  std::function<void(bool)> callback) {
    if (auto* side = sideTransform.Get()) side->localScale = Uniform(_scale);
    _match3DisappearAction = std::move(callback);
    const bool lastGroup = GamePlayerViewHelper::IsLastGroupTiles();
    // The finale needs both the last group and the switch. Index 0 then jumps and the others fly
    // to it; a tile without the matching component falls through to the plain pulse below.
    const bool finale = lastGroup && GamePlayerViewHelper::CorePlayLastTileMatchEffectSwitch();
    GamePlayerViewHelper::RemoveTileView(_tileData);
    auto* view = GetGameObject()->GetComponent<TileView>();
    engine::Ref<TileViewAnimation> self = this;
    // The view goes back to its pool a little after its movement ends.
    auto leave = [self](bool allFinished) {
        if (!self) return;
        // Not a routine of the view: going back to the pool would stop it halfway.
        QxFramework::CoroutineUtil::DispatchAfter(self->disappearAfterDelay, [self, allFinished] {
            // The view is checked a second time because it may have gone away during the delay.
            // Only the jump passes allFinished as true, so the finished flag and the match effect
            // come once for the three tiles.
            if (!self) return;
            if (allFinished) {
                GamePlayerViewHelper::SetIsAllAnimationFinished(true);
                ReportMatch(self->GetGameObject()->GetComponent<TileView>());
            }
            self->Match3DisAppearComplete();
            self->Match3DisappearCallback(true);
        });
    };
    if (finale && index == 0 && match3JumpAnimation) {
        // The jumping tile is raised by 10 and the flying ones by 5, so it is drawn above the
        // tiles that land on it if they started at equal orders.
        RaiseOrder(view, 10);
        auto done = [leave, last = std::move(lastAnimFinishCallback)] {
            // This callback runs as soon as the jump lands, ahead of the delay before the view is
            // recycled. The other routes don't use it.
            if (last) last();
            leave(true);
        };
        match3JumpAnimation->PlayAnimation(endPoint, std::move(done));
        return;
    }
    if (finale && index != 0 && match3MoveAnimation) {
        RaiseOrder(view, 5);
        auto done = [leave] { leave(false); };
        if (index == 1)
            match3MoveAnimation->PlayAnimation1(firstPoint, endPoint, std::move(done));
        else
            match3MoveAnimation->PlayAnimation2(firstPoint, endPoint, std::move(done));
        return;
    }
    // In the plain style the match effect is reported when the pulse starts, and by index 1,
    // whereas the finale reports it at the end from index 0. The same tile is raised because it
    // ends larger than its neighbours.
    if (index == 1) {
        ReportMatch(view);
        RaiseOrder(view, 5);
    }
    auto end = [self, index, lastGroup] {
        if (!self) return;
        if (index == 0 && lastGroup) GamePlayerViewHelper::SetIsAllAnimationFinished(true);
        self->Match3DisAppearComplete();
        self->Match3DisappearCallback(false);
    };
    if (!match3ScaleAnimation) {
        end();
        return;
    }
    match3ScaleAnimation->PlayAnimation(index, std::move(end));
}

void TileViewAnimation::Match3DisAppearComplete() {
    Infrastructure::Recyclable::RecyclableGameObjectManager::Instance()->RecycleObject(_poolName,
                                                                                       GetGameObject());
}

void TileViewAnimation::Match3DisappearCallback(bool isLastGroup) {
    // The callback is taken out first, so a later completion on the reused view can't call it
    // again.
    auto action = std::exchange(_match3DisappearAction, nullptr);
    if (action) action(isLastGroup);
}

void TileViewAnimation::StopAnimation() {
    Stop(appearAnimation, true);
    Stop(clickDownAnimation, true);
    Stop(clickUpAnimation, true);
    if (clickAnimation) {
        clickAnimation->StopAnimation();
        // The flight's scale is stopped as well, which also snaps the tile to the last flight's
        // target size.
        clickAnimation->StopScaleAnimation();
    }
    if (moveLeftTileViewAnimation) moveLeftTileViewAnimation->StopAnimation();
    Stop(moveRightTileViewAnimation, true);
    Stop(moveChangeAnimation, true);
    Stop(disappearAnimation, false);
    Stop(coverAppearAnimation, true);
    Stop(coverDisappearAnimation, false);
    // Stopping the scale, jump and move styles also hides the white mask and sets their child
    // scales back to 1, so the view is ready for its next use.
    if (match3Animation) match3Animation->StopAnimation();
    if (match3ScaleAnimation) match3ScaleAnimation->StopAnimation();
    if (match3JumpAnimation) match3JumpAnimation->StopAnimation();
    if (match3MoveAnimation) match3MoveAnimation->StopAnimation();
    // The shuffle component has no stop method, so its moves and scales are killed from here.
    if (auto* shuffle = shuffleAnimation.Get())
        for (auto* t : {&shuffle->firstStepMove, &shuffle->firstStepScale, &shuffle->secondStepMove,
                        &shuffle->secondStepScale, &shuffle->thirdStepScale1, &shuffle->thirdStepScale2})
            Stop(*t, true);
}

}  // namespace Corvane::GamePlayer::View::CorePlay::Dori::TileAnimation
