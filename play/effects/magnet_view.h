#pragma once
// The magnet booster's effect over the board (and the super magnet's, for the magnet skill and
// the pre-level booster): taken from the pool of its asset, it plays its appearance and calls
// back when that ends, then goes back to its own pool. The plain magnet starts at its booster
// button.
//
//   MagnetViewHelper::Play(service, AssetEnum::magneto, [] { /* the replay goes on */ });
//
// The appearance is a tween of the asset; an animator on the view gets the flag "IsAppear" while
// it shows. Main thread only.
#include <functional>
#include <string>

#include "engine/ref.h"
#include "engine/ui/anim/animator.h"
#include "play/view/game_view_service.h"
#include "state/store/asset_enum.h"
#include "ui_kit/animation/do_tween_animation.h"
#include "ui_kit/pools/recyclable.h"

namespace Corvane::GamePlayer::View::CorePlay::Prop::Magnet {

class MagnetView : public Infrastructure::Recyclable::RecyclableMono {
public:
    static constexpr const char* IsAppearFlag = "IsAppear";

    engine::Ref<engine::anim::Animator> animator;
    engine::Ref<Infrastructure::Animation::DoTween::DoTweenAnimation> appearAnimation;
    // The magnet's icon inside the effect.
    engine::Ref<engine::Transform> magnetIcon;

    Infrastructure::Recyclable::RecyclablePoolName GetPoolId() const override {
        return Infrastructure::Recyclable::RecyclablePoolName::MagnetPool;
    }
    void OnRecyclableFetched() override {}
    void OnRecyclableRecycled() override;
    void OnRecyclableDestroy() override {}

    // `finished` when the appearance ends; then the view goes back to its pool.
    void Play(std::function<void()> finished);
    // Moves the effect so that its icon's height is measured from the point.
    void SetIconPoint(engine::Vector3 point);
    bool IsAppear() const { return _isAppear; }
    void AppearFinished();

protected:
    void Awake() override;

private:
    bool _isAppear = false;
    std::function<void()> _finished;
};

class SuperMagnetView : public MagnetView {
public:
    Infrastructure::Recyclable::RecyclablePoolName GetPoolId() const override {
        return Infrastructure::Recyclable::RecyclablePoolName::SuperMagnetPool;
    }
};

class MagnetViewHelper {
public:
    using AssetEnum = ServerData::Actions::AssetEnum;

    MagnetViewHelper() = delete;
    // `callback` once, at the end of the effect; at once when there is no effect to show.
    static void Play(GameViewService& service, AssetEnum propType, std::function<void()> callback);
    static std::string GetPrefabPath(AssetEnum propType);
    static Infrastructure::Recyclable::RecyclablePoolName GetPoolName(AssetEnum propType);
};

}  // namespace Corvane::GamePlayer::View::CorePlay::Prop::Magnet
