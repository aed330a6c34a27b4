/*
 * Keeps process-wide state for the play screen in static members: which view shows which tile or
 * debuff, how many tiles have left, and a few flags and counters, next to config switches and
 * flight-path maths. Tile views are entered when added and counted by tile id when removed, so the
 * size of the registry doubles as the number of tiles left. Nothing here resets itself when a
 * level changes; each group of values has its own clear or set call. No locks guard the state, so
 * calls must stay on one thread.
 */
#include "play/view/game_player_view_helper.h"

#include <random>
#include <string>

#include "engine/game_object.h"
#include "engine/log.h"
#include "play/board_view/tile_view.h"
#include "play/guides/beginner_guide_helper.h"
#include "state/config/client_config.h"
#include "ui_kit/animation/bezier_path.h"
#include "ui_kit/pools/recyclable_game_object_manager.h"

namespace Corvane::GamePlayer::View {

namespace {
using Corvane::AnimationScript::Curve::AnimationScriptMoveBezierCurves;
using Corvane::AnimationScript::Curve::AnimationScriptMoveParabola;
using Corvane::Config::ClientConfig;
}  // namespace

bool GamePlayerViewHelper::IsOpenSpring = false;
bool GamePlayerViewHelper::IsOpenTongs = false;
// -1 means that no dead end has been recorded yet.
int GamePlayerViewHelper::_firstDeadEndLevelProgress = -1;
std::map<Corvane::Data::TileDataPtr, engine::Ref<GamePlayerViewHelper::TileView>>
    GamePlayerViewHelper::_tileViews;
// Tile id to the number of tiles with that id removed since the last ClearTileViews.
std::map<std::int32_t, std::int32_t> GamePlayerViewHelper::_matchedInfo;
// Raw pointers that own nothing: an entry has to be removed before its view is destroyed, or
// GetDebuffView hands out a dangling pointer.
std::map<Corvane::Data::DebuffDataPtr, GamePlayerViewHelper::DebuffView*> GamePlayerViewHelper::DebuffViews;
// Side of the next flight's bend; NextPathControl flips it on every call.
bool GamePlayerViewHelper::_isPositiveNumber = true;
int GamePlayerViewHelper::_boughtBagSpringAdCount = 0;
bool GamePlayerViewHelper::_isAllAnimationFinished = false;
bool GamePlayerViewHelper::_isTimeout = false;

// Adding a tile a second time replaces its view and leaves the count of tiles left unchanged.
void GamePlayerViewHelper::AddTileView(const Corvane::Data::TileDataPtr& tileData, TileView* tileView) {
    if (tileData) _tileViews[tileData] = tileView;
}

// The count goes up only when an entry was really erased, so removing the same tile twice, or one
// never added, does not count it again.
void GamePlayerViewHelper::RemoveTileView(const Corvane::Data::TileDataPtr& tileData) {
    if (!tileData || _tileViews.erase(tileData) == 0) return;
    ++_matchedInfo[tileData->TileId()];
}

// Null for a tile that is not registered, and also when the stored reference no longer yields a
// view, so callers must check the result.
GamePlayerViewHelper::TileView* GamePlayerViewHelper::GetTileView(
    const Corvane::Data::TileDataPtr& tileData) {
    const auto it = _tileViews.find(tileData);
    return it == _tileViews.end() ? nullptr : it->second.Get();
}

void GamePlayerViewHelper::ClearTileViews() {
    // Taken out first: returning a view stops its animations, whose ends must find it gone.
    auto views = std::move(_tileViews);
    // A moved-from map is only guaranteed to be valid, not empty, hence the explicit clear before
    // any view is recycled.
    _tileViews.clear();
    _matchedInfo.clear();
    auto* pools = Infrastructure::Recyclable::RecyclableGameObjectManager::Instance();
    for (auto& [tile, view] : views)
        if (auto* v = view.Get()) pools->RecycleObject(v->GetPoolId(), v->GetGameObject());
}

int GamePlayerViewHelper::GetLeftTileCount() {
    return static_cast<int>(_tileViews.size());
}

// True when at most TileGroupCount tiles are left, which includes none at all.
bool GamePlayerViewHelper::IsLastGroupTiles() {
    return GetLeftTileCount() < TileGroupCount + 1;
}

// Refers to the live map: later removals show through it and ClearTileViews empties it, so copy it
// to keep a snapshot.
const std::map<std::int32_t, std::int32_t>& GamePlayerViewHelper::GetMatchTileInfo() {
    return _matchedInfo;
}

void GamePlayerViewHelper::AddDebuffView(const Corvane::Data::DebuffDataPtr& debuffData,
                                         DebuffView* debuffView) {
    if (debuffData) DebuffViews[debuffData] = debuffView;
}

void GamePlayerViewHelper::RemoveDebuffView(const Corvane::Data::DebuffDataPtr& debuffData) {
    DebuffViews.erase(debuffData);
}

GamePlayerViewHelper::DebuffView* GamePlayerViewHelper::GetDebuffView(
    const Corvane::Data::DebuffDataPtr& debuffData) {
    const auto it = DebuffViews.find(debuffData);
    return it == DebuffViews.end() ? nullptr : it->second;
}

void GamePlayerViewHelper::ClearDebuffViews() {
    DebuffViews.clear();
}

bool GamePlayerViewHelper::IsHighPressureStatus(
    const GamePlayer::Data::IServices::Dori::IBagViewService& bag) {
    return bag.IsHighPressureStatus();
}

bool GamePlayerViewHelper::HasMatchingTiles() {
    return Guide::BeginnerGuideHelper::GetMatchingTile().has_value();
}

void GamePlayerViewHelper::CleanFirstDeadEndLevelProgress() {
    _firstDeadEndLevelProgress = -1;
}

// Only the first value sticks until CleanFirstDeadEndLevelProgress: after 40, a call with 70 still
// leaves 40.
void GamePlayerViewHelper::SetFirstDeadEndLevelProgress(int levelProgress) {
    if (_firstDeadEndLevelProgress == -1) _firstDeadEndLevelProgress = levelProgress;
}

int GamePlayerViewHelper::GetFirstDeadEndLevelProgress() {
    return _firstDeadEndLevelProgress;
}

void GamePlayerViewHelper::ClearBoughtBagSpringAdCount() {
    _boughtBagSpringAdCount = 0;
}

void GamePlayerViewHelper::IncreaseBoughtBagSpringAdCount() {
    ++_boughtBagSpringAdCount;
}

// A limit of -1 means unlimited and 0 means never. With the default of 1 the offer shows at count
// 0 and is gone after one IncreaseBoughtBagSpringAdCount, until the count is cleared.
bool GamePlayerViewHelper::CanShowBagSpringAd() {
    const auto limit = ClientConfig::GameIntValue("reward_buy_ad_bag_spring_game_count", 1);
    return limit == -1 || _boughtBagSpringAdCount < limit;
}

// Only the value 1 selects the new style; any other number keeps the default one.
bool GamePlayerViewHelper::CorePlayMatchEffectNewStyle() {
    return ClientConfig::GameIntValue("coreplay_match_effect_style", 0) == 1;
}

bool GamePlayerViewHelper::CorePlayLastTileMatchEffectSwitch() {
    return ClientConfig::GameBoolValue("coreplay_last_tile_match_effect_switch", false);
}

bool GamePlayerViewHelper::IsAllAnimationFinished() {
    return _isAllAnimationFinished;
}

void GamePlayerViewHelper::SetIsAllAnimationFinished(bool isFinished) {
    _isAllAnimationFinished = isFinished;
}

bool GamePlayerViewHelper::GetTimeOut() {
    return _isTimeout;
}

void GamePlayerViewHelper::SetTimeout(bool value) {
    _isTimeout = value;
}

engine::Vector3 GamePlayerViewHelper::Bezier2(engine::Vector3 startPos, engine::Vector3 controlPos,
                                              engine::Vector3 endPos, float t) {
    return AnimationScriptMoveBezierCurves::Bezier2(startPos, controlPos, endPos, t);
}

std::vector<engine::Vector3> GamePlayerViewHelper::Bezier2Path(engine::Vector3 startPos,
                                                               engine::Vector3 controlPos,
                                                               engine::Vector3 endPos) {
    return AnimationScriptMoveBezierCurves::Bezier2Path(startPos, controlPos, endPos);
}

void GamePlayerViewHelper::TweenPathSample(engine::GameObject* obj, float duration,
                                           engine::Vector3 startPoint, engine::Vector3 endPoint,
                                           engine::Vector3 controlPos,
                                           const engine::anim::AnimationCurve& curve,
                                           std::function<void()> onComplete) {
    // Without an object no flight starts and onComplete is not called, so a caller must not rely
    // on it to go on.
    if (!obj) return;
    AnimationScriptMoveBezierCurves::DoTweenPathSample(obj->GetTransform(), duration, startPoint, endPoint,
                                                       controlPos, curve, std::move(onComplete));
}

// Scales the vector from start to end by 1/n, n being random from 2 to 7 inclusive, with the sign
// alternating between calls. From (0,0,0) to (6,0,0) with n = 3 the result is (2,0,0) on a
// positive turn and (-2,0,0) on a negative one.
engine::Vector3 GamePlayerViewHelper::NextPathControl(engine::Vector3 startPoint, engine::Vector3 endPoint) {
    const float sign = _isPositiveNumber ? 1.0f : -1.0f;
    _isPositiveNumber = !_isPositiveNumber;
    std::random_device seed;
    std::mt19937 random(seed());
    const int n = std::uniform_int_distribution<int>(2, 7)(random);
    // Used as it is, not added to the start: the bend's size follows the flight's length.
    const float k = sign / static_cast<float>(n);
    return {(endPoint.x - startPoint.x) * k, (endPoint.y - startPoint.y) * k,
            (endPoint.z - startPoint.z) * k};
}

void GamePlayerViewHelper::TweenPathAnimation(engine::GameObject* obj, float duration,
                                              engine::Vector3 startPoint, engine::Vector3 endPoint,
                                              const engine::anim::AnimationCurve& curve,
                                              std::function<void()> onComplete) {
    // Drawn before TweenPathSample checks the object, so even a null object uses up a turn of the
    // sign.
    const auto control = NextPathControl(startPoint, endPoint);
    TweenPathSample(obj, duration, startPoint, endPoint, control, curve, std::move(onComplete));
}

engine::Vector3 GamePlayerViewHelper::Parabola(engine::Vector3 start, engine::Vector3 end, float height,
                                               float t) {
    return AnimationScriptMoveParabola::Parabola(start, end, height, t);
}

// Solves for the t at which -4ht² + 4ht plus the straight line from start.y to end.y peaks; it is
// a fraction of the way, not an x coordinate. Level ends give 0.5; start.y 0, end.y 2 and height 1
// give 6 / 8 = 0.75. The height is the divisor and must not be zero.
float GamePlayerViewHelper::GetParabolaTopX(engine::Vector3 start, engine::Vector3 end, float height) {
    const float topX = (end.y + 4 * height - start.y) / (8 * height);
    engine::Debug::Log("Parabola top point : " + std::to_string(topX));
    return topX;
}

float GamePlayerViewHelper::GetParabolaHeightByTopX(engine::Vector3 start, engine::Vector3 end, float topX) {
    return AnimationScriptMoveParabola::GetParabolaHeightByTopX(start, end, topX);
}

// Puts every static above back to its initial value. Unlike ClearTileViews it drops the tile views
// without returning them to their pools. A new static member needs a line here too, or its value
// leaks from one test into the next.
void GamePlayerViewHelper::ResetForTests() {
    IsOpenSpring = IsOpenTongs = false;
    _firstDeadEndLevelProgress = -1;
    _tileViews.clear();
    _matchedInfo.clear();
    DebuffViews.clear();
    _isPositiveNumber = true;
    _boughtBagSpringAdCount = 0;
    _isAllAnimationFinished = false;
    _isTimeout = false;
}

}  // namespace Corvane::GamePlayer::View
