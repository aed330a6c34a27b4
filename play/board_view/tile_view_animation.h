#pragma once
// All motion of one tile view: the drop onto the board, press and release, flights to the
// staging columns or the tray, slides inside the tray, the cover shade, the plain vanish and the
// magic tile's entrance. Each is a tween component set up on the tile view asset; the code sets
// only the end values, durations and delays and binds the completions. Tweens whose end or
// duration is set per call play rebuilt and stop killed; those reused unchanged play as they are
// and stop paused.
//
// Main thread only; every completion comes from a tween update.
#include <functional>
#include <vector>

#include "board/data/tile_data.h"
#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/ui/rect_transform.h"
#include "ui_kit/animation/do_tween_animation.h"
#include "ui_kit/pools/recyclable.h"

namespace Corvane::GamePlayer::View::CorePlay::Dori::TileAnimation {

using Infrastructure::Animation::DoTween::DoTweenAnimation;

// A flight: position and uniform scale together, ending at the move's end.
class TileViewClickAnimation : public engine::Behaviour {
public:
    engine::Ref<DoTweenAnimation> clickScaleAnimation;
    engine::Ref<DoTweenAnimation> clickAnimation;

    void MoveAndScaleAnimation(engine::Vector3 endPoint, float scale, float duration,
                               std::function<void()> callback);
    // Calls the callback and keeps it.
    void ClickComplete();
    void StopAnimation();
    void StopScaleAnimation();

protected:
    void Awake() override;

private:
    std::function<void()> _clickAction;
    float _scale = 1;
};

// The tray's slide to the left, delayed so a match can clear the place first.
class TileViewMoveLeftAnimation : public engine::Behaviour {
public:
    engine::Ref<DoTweenAnimation> moveAnimation;

    void MoveAnimation(engine::Vector3 endPoint);
    float GetAnimationDuration() const;
    float GetAnimationDurationB() const;
    float GetAnimationDelay() const;
    void StopAnimation();
};

class MagicTileShowAnimation : public engine::Behaviour {
public:
    engine::Ref<DoTweenAnimation> tileShowAnimation;

    void Play(std::function<void()> finish);
    void OnAllAnimationFinished();

protected:
    void Awake() override;

private:
    std::vector<engine::Ref<DoTweenAnimation>> _allAnimations;
    bool _collected = false;
    std::function<void()> _showFinished;
};

class TileViewAnimation : public engine::Behaviour {
public:
    static constexpr float ScaleUpInitialValue = 1.0f;
    static constexpr float MoveAnimationMinTime = 0.15f;
    // The tray's slide to the left waits this long, longer for the new match style.
    static constexpr float MoveLeftDelay = 0.15f;
    static constexpr float MoveLeftDelayNewStyle = 0.28f;

    engine::Ref<DoTweenAnimation> appearAnimation;
    engine::Ref<DoTweenAnimation> clickDownAnimation;
    engine::Ref<DoTweenAnimation> clickUpAnimation;
    engine::Ref<TileViewClickAnimation> clickAnimation;
    engine::Ref<TileViewMoveLeftAnimation> moveLeftTileViewAnimation;
    engine::Ref<DoTweenAnimation> moveRightTileViewAnimation;
    engine::Ref<DoTweenAnimation> disappearAnimation;
    engine::Ref<DoTweenAnimation> coverAppearAnimation;
    engine::Ref<DoTweenAnimation> coverDisappearAnimation;
    engine::Ref<DoTweenAnimation> moveChangeAnimation;
    engine::Ref<engine::Transform> sideTransform;
    engine::Ref<TileAnimation::MagicTileShowAnimation> magicTileShowAnimation;
    float disappearAfterDelay = 0.1f;
    float moveSpeed = 0.04f;
    float scaleDownInitialValue = 1.2f;

    void Init(const Corvane::Data::TileDataPtr& tileData,
              Infrastructure::Recyclable::RecyclablePoolName poolName, engine::ui::Vector2 tileSize);
    void AppearAnimation(bool needDelay, bool needAnimation, std::function<void()> callback);
    virtual void AppearComplete();
    // The drop's wait before it starts, by the tile's place in the part.
    float GetAppearDelay() const;
    void ClickDownAnimation();
    void ClickUpAnimation();
    void MoveAndScaleAnimation(engine::Vector3 endPoint, float scale, std::function<void()> callback);
    float CalculateDuration(engine::Vector3 endPoint) const;
    void MoveRightTileAnimation(engine::Vector3 endPoint);
    void MoveLeftTileAnimation(engine::Vector3 endPoint);
    void MoveChangeAnimation(engine::Vector3 endPoint);
    void MoveTileAnimationComplete();
    void ClickComplete();
    void StopMoveRelatedAnimation();
    void CoverAppearAnimation();
    void CoverDisappearAnimation();
    void DisappearAnimation(std::function<void()> callback);
    void DisAppearComplete();
    void MagicTileShowAnimation(std::function<void()> finish);
    void StopAnimation();
    void SetScale(float scale) { _scale = scale; }
    float GetScale() const { return _scale; }
    engine::ui::Vector2 GetOffSet() const { return _offSet; }

protected:
    void Awake() override;

private:
    std::function<void()> _appearAction;
    std::function<void()> _clickAction;
    std::function<void()> _disappearAction;
    Corvane::Data::TileDataPtr _tileData;
    float _scale = 0;
    Infrastructure::Recyclable::RecyclablePoolName _poolName =
        Infrastructure::Recyclable::RecyclablePoolName::TileViewPool;
    engine::ui::Vector2 _tileSize{};
    engine::ui::Vector2 _offSet{};
};

}  // namespace Corvane::GamePlayer::View::CorePlay::Dori::TileAnimation
