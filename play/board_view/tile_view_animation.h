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
#include "engine/routine.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "ui_kit/animation/do_tween_animation.h"
#include "ui_kit/pools/recyclable.h"

namespace Corvane::GamePlayer::View::CorePlay::Dori {
class TileView;
}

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

// Style A of the match: the tile shrinks while it slides to its end point.
class TileViewMatch3Animation : public engine::Behaviour {
public:
    engine::Ref<DoTweenAnimation> disappearAnimation;
    engine::Ref<DoTweenAnimation> scaleAnimation;

    void PlayAnimation(engine::Vector3 endPoint, std::function<void()> callback);
    void StopAnimation();

protected:
    void Awake() override;

private:
    void OnDisappearComplete();
    std::function<void()> _callback;
};

// Style B, plain: a white flash and a scale pulse in place.
class TileViewMatch3ScaleAnimation : public engine::Behaviour {
public:
    engine::Ref<DoTweenAnimation> disappearAnimation;
    engine::Ref<DoTweenAnimation> scaleAnimation;
    engine::Ref<DoTweenAnimation> appear;
    engine::GameObject* whiteMask = nullptr;

    void PlayAnimation(int index, std::function<void()> callback);
    void StopAnimation();

protected:
    void Awake() override;

private:
    void OnScaleComplete();
    std::function<void()> _callback;
};

// Style B finale of the group's first tile: a jump up and back down onto its place.
class TileViewMatch3JumpAnimation : public engine::Behaviour {
public:
    engine::Ref<DoTweenAnimation> move1;
    engine::Ref<DoTweenAnimation> move2;
    engine::Ref<DoTweenAnimation> rotate1;
    engine::Ref<DoTweenAnimation> rotate2;
    engine::Ref<DoTweenAnimation> scale1;
    engine::Ref<DoTweenAnimation> scale2;
    engine::Ref<DoTweenAnimation> appear;
    engine::GameObject* whiteMask = nullptr;
    float jumpHeight = 2;

    void PlayAnimation(engine::Vector3 endPoint, std::function<void()> done);
    void StopAnimation();

protected:
    void Awake() override;

private:
    void OnMove1Complete();
    void OnMove2Complete();
    void OnRotate1Complete();
    void OnScale1Complete();
    std::function<void()> _done;
};

// Style B finale of the other two tiles: a small wind-up aside, then the flight to the first.
class TileViewMatch3MoveAnimation : public engine::Behaviour {
public:
    engine::Ref<DoTweenAnimation> move1;
    engine::Ref<DoTweenAnimation> move2;
    engine::Ref<DoTweenAnimation> scale1;
    engine::Ref<DoTweenAnimation> scale2;
    engine::Ref<DoTweenAnimation> appear;
    engine::GameObject* whiteMask = nullptr;
    float move = 0.1f;

    void PlayAnimation(engine::Vector3 firstPoint, engine::Vector3 endPoint, float delay,
                       std::function<void()> done);
    void PlayAnimation1(engine::Vector3 firstPoint, engine::Vector3 endPoint, std::function<void()> done);
    void PlayAnimation2(engine::Vector3 firstPoint, engine::Vector3 endPoint, std::function<void()> done);
    void StopAnimation();

protected:
    void Awake() override;

private:
    void OnMove1Complete();
    void OnMove2Complete();
    void OnScale1Complete();
    std::function<void()> _done;
};

// The shuffle: pushed out from the board's centre, back in to the new place, a last pulse.
class TileViewShuffleAnimation : public engine::Behaviour {
public:
    static constexpr float FirstStepScaleEndValueFloat = 1.2f;
    static constexpr int UpdateCount = 20;

    engine::Ref<TileView> tileView;
    engine::Ref<engine::Transform> tileViewTransform;
    engine::Ref<engine::ui::Image> tileSpriteRenderer;
    engine::Ref<DoTweenAnimation> firstStepMove;
    engine::Ref<DoTweenAnimation> firstStepScale;
    engine::Ref<DoTweenAnimation> coverDisappear;
    engine::Ref<DoTweenAnimation> debuffCoverDisappear;
    engine::Ref<DoTweenAnimation> secondStepMove;
    engine::Ref<DoTweenAnimation> secondStepScale;
    engine::Ref<DoTweenAnimation> thirdStepScale1;
    engine::Ref<DoTweenAnimation> thirdStepScale2;
    engine::Ref<DoTweenAnimation> coverAppear;
    engine::Ref<DoTweenAnimation> debuffCoverAppear;
    float moveMultiple = 1;

    // The tile already holds its new place.
    void Play(const Corvane::Data::TileDataPtr& tileData, float scale, bool hasCover,
              std::function<void()> finished);
    // Away from the board's centre by the tile's distance from it, in sprite sizes, and one up in z.
    engine::Vector3 PushOutPoint() const;
    // The step of the draw-order walk from `from` to `to`.
    static int OrderInterval(int from, int to) { return (to - from) / UpdateCount; }

protected:
    void Awake() override;

private:
    void OnFirstStepComplete();
    void OnSecondStepComplete();
    void OnThirdStep1Complete();
    void OnThirdStep2Complete();
    static engine::Routine WalkOrder(engine::Ref<TileViewShuffleAnimation> self, int target);

    int _interval = 0;
    float _scale = 1;
    Corvane::Data::TileDataPtr _tileData;
    std::function<void()> _finished;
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
    engine::Ref<TileViewMatch3Animation> match3Animation;
    engine::Ref<TileViewMatch3ScaleAnimation> match3ScaleAnimation;
    engine::Ref<TileViewMatch3JumpAnimation> match3JumpAnimation;
    engine::Ref<TileViewMatch3MoveAnimation> match3MoveAnimation;
    engine::Ref<TileViewShuffleAnimation> shuffleAnimation;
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
    // The tile leaves the registry at once; `callback` gets whether the last group's finale played.
    // A view without the style's component ends at once.
    void Match3DisAppearAnimationA(engine::Vector3 endPoint, int index, std::function<void(bool)> callback);
    void Match3DisAppearAnimationB(engine::Vector3 endPoint, engine::Vector3 firstPoint, int index,
                                   std::function<void()> lastAnimFinishCallback,
                                   std::function<void(bool)> callback);
    void Match3DisAppearComplete();
    // Without the component the tile is put at its place at once.
    void ShuffleAnimation(std::function<void()> finished);
    void Match3DisappearCallback(bool isLastGroup);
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
    std::function<void(bool)> _match3DisappearAction;
    Corvane::Data::TileDataPtr _tileData;
    float _scale = 0;
    Infrastructure::Recyclable::RecyclablePoolName _poolName =
        Infrastructure::Recyclable::RecyclablePoolName::TileViewPool;
    engine::ui::Vector2 _tileSize{};
    engine::ui::Vector2 _offSet{};
};

}  // namespace Corvane::GamePlayer::View::CorePlay::Dori::TileAnimation
