#pragma once
// The locked blocker's key and glass box: the key flies from where the attack starts to the
// middle of the screen, waits there a moment, flies on into the lock, and the glass breaks. The
// replay goes on as soon as the key arrives; the box goes back to its pool when the glass is gone.
//
//   box->Play(start, lockedTile, [] { /* the replay goes on */ });
//
// The key's idle moment and the glass's break are tweens of the asset; an animator on the views
// gets the triggers "idle" and "disappear" as they start. Main thread only.
#include <functional>

#include "board/data/tile_data.h"
#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/ui/anim/animator.h"
#include "ui_kit/animation/do_tween_animation.h"
#include "ui_kit/pools/recyclable.h"

namespace Corvane::GamePlayer::View::CorePlay::Dori::TileAsset::GlassBox {

using Infrastructure::Animation::DoTween::DoTweenAnimation;

class GlassBoxKeyAnimationView : public engine::Behaviour {
public:
    static constexpr const char* Idle = "idle";

    engine::Ref<engine::anim::Animator> animator;
    engine::Ref<DoTweenAnimation> move1;
    engine::Ref<DoTweenAnimation> scale1;
    engine::Ref<DoTweenAnimation> rotation1;
    // The key's idle moment between the legs.
    engine::Ref<DoTweenAnimation> idle;
    engine::Ref<DoTweenAnimation> move2;
    engine::Ref<DoTweenAnimation> scale2;
    // Turns the key to the lock's rotation.
    engine::Ref<DoTweenAnimation> rotation2;
    float flySpeed = 20;

    void PlayAnimation(engine::Ref<engine::Transform> keyTransform, std::function<void()> callback);
    void FirstAnimation();
    void FirstAnimationFinished();
    void SecondAnimationFinished();
    void ThirdAnimation(engine::Vector3 endPoint);
    void ThirdAnimationFinished();
    void StopAnimation();

protected:
    void Awake() override;

private:
    engine::Ref<engine::Transform> _keyTransform;
    std::function<void()> _finishedAction;
};

class GlassBoxKeyView : public engine::Behaviour {
public:
    engine::Ref<GlassBoxKeyAnimationView> animationView;
    // The key's image.
    engine::Ref<engine::GameObject> bgView;

    void Play(engine::Ref<engine::Transform> keyTransform, std::function<void()> callback);
    // Stops the flight and puts the key's image back as it was before.
    void Stop();

private:
    engine::Vector3 _bgViewPosition{};
    engine::Vector3 _bgViewScale{1, 1, 1};
    float _bgViewRotation = 0;
    bool _remembered = false;
};

class GlassBoxAnimationView : public engine::Behaviour {
public:
    static constexpr const char* Disappear = "disappear";

    engine::Ref<engine::anim::Animator> animator;
    // The glass breaking.
    engine::Ref<DoTweenAnimation> disappear;

    void PlayAnimation(std::function<void()> callback);
    void AnimationFinished();
    void StopAnimation();

protected:
    void Awake() override;

private:
    std::function<void()> _finishedAction;
};

class GlassBoxView : public Infrastructure::Recyclable::RecyclableMono {
public:
    engine::Ref<GlassBoxAnimationView> animationView;
    engine::Ref<GlassBoxKeyView> glassBoxKeyView;
    // The box's breaking layer, hidden until the key arrives.
    engine::Ref<engine::GameObject> bgView;
    // Where the key lands.
    engine::Ref<engine::Transform> keyTransform;

    Infrastructure::Recyclable::RecyclablePoolName GetPoolId() const override {
        return Infrastructure::Recyclable::RecyclablePoolName::GlassBoxPool;
    }
    void OnRecyclableFetched() override { GetGameObject()->SetActive(true); }
    void OnRecyclableRecycled() override;
    void OnRecyclableDestroy() override {}

    // `callback` when the key arrives; at once when the tile has no view or the box no key.
    void Play(engine::Vector3 startPoint, const Corvane::Data::TileDataPtr& tileData,
              std::function<void()> callback);

private:
    void KeyArrived(std::function<void()> callback);
};

}  // namespace Corvane::GamePlayer::View::CorePlay::Dori::TileAsset::GlassBox
