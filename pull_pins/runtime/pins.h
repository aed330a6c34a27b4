#pragma once
// Pins, the only thing a player touches: a tap, or a fast swipe along the pull direction, pulls
// a pin out when the pin it depends on is in the wanted state, else shakes it. A removable pin
// slides out, fades and goes; an open/close pin slides out and back on each use. A pulled pin
// tells the scene view its id and raises the pull act. The guides blink the pins a moment after
// the start and show an arrow when nothing has been touched for a while.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/ui/anim/animator.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/sprite_renderer.h"
#include "engine/ui/tween/tween.h"
#include "pull_pins/runtime/game_types.h"

namespace ArtPullPins::Raw {

enum class PinState : std::int32_t { Open = 0, Close = 1, Animating = 2 };

class IGuidable {
public:
    virtual ~IGuidable() = default;
    virtual void ShowGuide() = 0;
    virtual void HideGuide() = 0;
};

class IOperationalObject {
public:
    virtual ~IOperationalObject() = default;
    virtual bool HasOperated() const = 0;
    virtual void SetHasOperated(bool operated) = 0;
    virtual std::function<void()>& OperateCallback() = 0;
};

// A blink of the highlight: for each whole k below highlightGuidePlayCount, up to alpha 1 over
// two thirds of highlightGuideTime, then down to 0 over highlightGuideTime.
std::shared_ptr<engine::tween::Sequence> BlinkSequence(engine::ui::SpriteRenderer* sprite);
// Kills the sprite's tweens and leaves it white and clear.
void StopBlink(engine::ui::SpriteRenderer* sprite);

// The touch surface of a pin: a click, or a drag moving fast enough within 30 degrees of the
// pull direction (once a drag), calls `clicked`.
class TouchArea : public engine::Behaviour,
                  public engine::ui::IPointerClickHandler,
                  public engine::ui::IBeginDragHandler,
                  public engine::ui::IDragHandler,
                  public engine::ui::IEndDragHandler {
public:
    std::function<void()> clicked;
    float degreeZ = 0;  // the direction a swipe pulls toward
    bool hasTriggered = false;
    float dragTime = 0;
    engine::ui::Vector2 dragPosition{};

    static constexpr float kMaxAngle = 30;
    static constexpr float kMinSpeed = 5;

    void Init(std::function<void()> callback) { clicked = std::move(callback); }
    void UpdateDegreeZ(float degrees) { degreeZ = degrees; }
    // Whether a drag event at `position` and game time `time` pulls (and notes it for the next).
    bool Swipe(engine::ui::Vector2 position, float time, float screenHeight);
    // The difference of two directions in degrees, wrapped to [-180, 180).
    static float AngleBetween(float direction, float pullDirection);

    void OnPointerClick(engine::ui::PointerEventData& eventData) override;
    void OnBeginDrag(engine::ui::PointerEventData& eventData) override;
    void OnDrag(engine::ui::PointerEventData& eventData) override;
    void OnEndDrag(engine::ui::PointerEventData&) override {}
};

class PinGuide : public engine::Behaviour {
public:
    engine::Ref<engine::ui::SpriteRenderer> pin, back, front;
    float backAddLength = 0, frontAddLenght = 0;

    void ShowGuide();
    void HideGuide();

protected:
    void Start() override;

private:
    std::shared_ptr<engine::tween::Sequence> backSequence_, frontSequence_;
};

class DefaultPin : public engine::Behaviour,
                   public IGuidable,
                   public IOperationalObject,
                   public IArtPpScenePrefabSetter {
public:
    std::string pinId;
    engine::Ref<PinGuide> pinGuide;
    engine::Ref<DefaultPin> dependencyPin;
    PinState dependencyPinState = PinState::Open;
    engine::Ref<TouchArea> touchArea;
    PinState State = PinState::Close;
    engine::Vector3 DefaultLocalPosition{};

    bool HasOperated() const override { return hasOperated_; }
    void SetHasOperated(bool operated) override { hasOperated_ = operated; }
    std::function<void()>& OperateCallback() override { return operateCallback_; }

    virtual void OnPinClicked() {}
    engine::Vector3 GetMoveDelta(float length) const;
    bool DependencyStateFulfill() const;
    void ShakeAnimation();
    void RecordPinClicked();
    void Set(ArtCore::ArtPrefab* ppScenePrefab) override;
    void ShowGuide() override;
    void HideGuide() override;

protected:
    void Awake() override;
    void Start() override;
    // Every touch: the callback first, then the flag.
    void Operated();
    void RaisePullAct();
    void SetColliderEnabled(bool enabled);
    // Tweens the local position to `to` over pinMoveTime with pinMoveEase.
    std::shared_ptr<engine::tween::Tween> Slide(engine::Vector3 to);

private:
    bool hasOperated_ = false;
    std::function<void()> operateCallback_;
    engine::Ref<ArtCore::ArtPrefab> ppScenePrefab_;
};

class RemovablePin : public DefaultPin {
public:
    void OnPinClicked() override;
};

class OpenClosePin : public DefaultPin {
public:
    float moveLength = 0;
    bool defaultOpen = false;
    void OnPinClicked() override;

protected:
    void Awake() override;
};

// Shows an arrow when no pin under `root` has been touched `arrowGuideDelay` seconds after
// the start; any touch hides it for the rest of the level.
class ArrowGuide : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> root, iconArrow;
    engine::Ref<engine::anim::Animator> animator;

    void Operated();
    void ShowGuide();

protected:
    void Start() override;

private:
    static engine::Routine ShowLater(engine::Ref<ArrowGuide> self);
    std::vector<engine::Ref<engine::Behaviour>> operational_;
};

// Blinks every guidable under `root` 0.8 seconds after the start.
class HighlightGuide : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> root;
    static constexpr float kDelay = 0.8f;

protected:
    void Start() override;

private:
    static engine::Routine ShowLater(engine::Ref<HighlightGuide> self);
    std::vector<engine::Ref<engine::Behaviour>> guidables_;
};

}  // namespace ArtPullPins::Raw
