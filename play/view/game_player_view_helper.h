#pragma once
// The play screen's shared state for the whole run: the view of each tile record and of each
// debuff, the counts and flags that outlive one call, the match effect's client switches and the
// path and parabola moves of the fly animations.
//
// Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "board/core/i_bag_service.h"
#include "board/data/debuff_data.h"
#include "board/data/tile_data.h"
#include "engine/component.h"
#include "engine/ref.h"
#include "engine/ui/anim/curve.h"

namespace Corvane::GamePlayer::View::CorePlay::Dori {
class TileView;
class DebuffView;
}  // namespace Corvane::GamePlayer::View::CorePlay::Dori

namespace Corvane::GamePlayer::View {

class GamePlayerViewHelper {
public:
    using TileView = CorePlay::Dori::TileView;
    using DebuffView = CorePlay::Dori::DebuffView;

    static constexpr int TileLowestOrder = 10;
    static constexpr int TileGroupCount = 3;

    static bool IsOpenSpring;
    static bool IsOpenTongs;

    GamePlayerViewHelper() = delete;

    static void AddTileView(const Corvane::Data::TileDataPtr& tileData, TileView* tileView);
    // Counts the tile's id as matched only when it had a view.
    static void RemoveTileView(const Corvane::Data::TileDataPtr& tileData);
    static TileView* GetTileView(const Corvane::Data::TileDataPtr& tileData);
    // Returns every view to its pool and forgets them and the matched counts; debuff views stay.
    static void ClearTileViews();
    static int GetLeftTileCount();
    static bool IsLastGroupTiles();
    static const std::map<std::int32_t, std::int32_t>& GetMatchTileInfo();

    static void AddDebuffView(const Corvane::Data::DebuffDataPtr& debuffData, DebuffView* debuffView);
    static void RemoveDebuffView(const Corvane::Data::DebuffDataPtr& debuffData);
    static DebuffView* GetDebuffView(const Corvane::Data::DebuffDataPtr& debuffData);
    static void ClearDebuffViews();

    static bool IsHighPressureStatus(const GamePlayer::Data::IServices::Dori::IBagViewService& bag);
    // Whether a tappable tile still completes a pair in the current game's tray.
    static bool HasMatchingTiles();

    static void CleanFirstDeadEndLevelProgress();
    // Keeps the first value of a level.
    static void SetFirstDeadEndLevelProgress(int levelProgress);
    static int GetFirstDeadEndLevelProgress();

    static void ClearBoughtBagSpringAdCount();
    static void IncreaseBoughtBagSpringAdCount();
    static bool CanShowBagSpringAd();

    static bool CorePlayMatchEffectNewStyle();
    static bool CorePlayLastTileMatchEffectSwitch();

    static bool IsAllAnimationFinished();
    static void SetIsAllAnimationFinished(bool isFinished);
    static bool GetTimeOut();
    static void SetTimeout(bool value);

    static engine::Vector3 Bezier2(engine::Vector3 startPos, engine::Vector3 controlPos,
                                   engine::Vector3 endPos, float t);
    static std::vector<engine::Vector3> Bezier2Path(engine::Vector3 startPos, engine::Vector3 controlPos,
                                                    engine::Vector3 endPos);
    static void TweenPathSample(engine::GameObject* obj, float duration, engine::Vector3 startPoint,
                                engine::Vector3 endPoint, engine::Vector3 controlPos,
                                const engine::anim::AnimationCurve& curve, std::function<void()> onComplete);
    // Bends to alternate sides on successive calls.
    static void TweenPathAnimation(engine::GameObject* obj, float duration, engine::Vector3 startPoint,
                                   engine::Vector3 endPoint, const engine::anim::AnimationCurve& curve,
                                   std::function<void()> onComplete);
    // The control point TweenPathAnimation bends through (it flips the side for the next one).
    static engine::Vector3 NextPathControl(engine::Vector3 startPoint, engine::Vector3 endPoint);
    static engine::Vector3 Parabola(engine::Vector3 start, engine::Vector3 end, float height, float t);
    static float GetParabolaTopX(engine::Vector3 start, engine::Vector3 end, float height);
    static float GetParabolaHeightByTopX(engine::Vector3 start, engine::Vector3 end, float topX);

    // Tests: back to the start-up state (every view forgotten, none returned).
    static void ResetForTests();

private:
    static int _firstDeadEndLevelProgress;
    static std::map<Corvane::Data::TileDataPtr, engine::Ref<TileView>> _tileViews;
    static std::map<std::int32_t, std::int32_t> _matchedInfo;
    static std::map<Corvane::Data::DebuffDataPtr, DebuffView*> DebuffViews;
    static bool _isPositiveNumber;
    static int _boughtBagSpringAdCount;
    static bool _isAllAnimationFinished;
    static bool _isTimeout;
};

}  // namespace Corvane::GamePlayer::View
