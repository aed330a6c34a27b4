#pragma once
// The propellers the bomb skill throws: one per target tile, each a copy of the propeller asset
// that flies a bent path to its tile, bursts it and is destroyed; the skill's replay goes on when
// the last tile has vanished and the tray has let it go.
//
//   PropellerViewHelper::PlayFlyAnimation(from, targets, service, [] { /* all landed */ });
//
// An animator on the propeller gets the flag "isFly" as it starts. Main thread only.
#include <functional>
#include <memory>

#include "board/data/tile_data.h"
#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/ui/anim/animator.h"
#include "engine/ui/anim/curve.h"
#include "engine/ui/view/view_asset.h"
#include "play/view/game_view_service.h"
#include "ui_kit/animation/do_tween_animation.h"

namespace Corvane::GamePlayer::View::CorePlay::Dori {
class TileView;
}

namespace Corvane::GamePlayer::View::CorePlay::Dori::TileAsset::Bomb {

using Infrastructure::Animation::DoTween::DoTweenAnimation;

class PropellerView : public engine::Behaviour {
public:
    static constexpr const char* IsFly = "isFly";
    static constexpr const char* IsCreat = "isCreat";

    engine::Ref<engine::anim::Animator> animator;
    engine::Ref<DoTweenAnimation> scaleAnimation;
    // Ends with the flight.
    engine::Ref<DoTweenAnimation> scaleResetAnimation;
    float moveSpeed = 10;
    float minMoveDuration = 0.5f;
    engine::anim::AnimationCurve moveCurve = engine::anim::AnimationCurve::Linear(0, 0, 1, 1);

    void PlayFlyAnimation(engine::Vector3 endPoint, std::function<void()> callback);
    // Calls back, then destroys the propeller.
    void FlyComplete();
    void PlayCreatAnimation();
    // The length of the current flight.
    float FlyDuration() const { return _flyDuration; }

private:
    std::function<void()> _callback;
    float _flyDuration = 0;
};

class PropellerViewHelper {
public:
    using PrefabSource = std::function<std::shared_ptr<const engine::view::ViewAsset>()>;

    PropellerViewHelper() = delete;

    // `finish` once every target has vanished; at once without targets.
    static void PlayFlyAnimation(engine::Vector3 formPosition, const Corvane::Data::TileDataList& targetTiles,
                                 GameViewService& service, std::function<void()> finish);
    // One propeller from `position` (world) to the tile view; `callback` once the tile has vanished.
    static void PlayOneFlyAnimation(GameViewService& service, engine::Vector3 position, TileView* tileView,
                                    std::function<void()> callback);
    // Where the propeller's asset comes from: the preloaded magnet asset by default.
    static PrefabSource& Prefab();
};

}  // namespace Corvane::GamePlayer::View::CorePlay::Dori::TileAsset::Bomb
