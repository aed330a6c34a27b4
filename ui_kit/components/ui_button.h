#pragma once
// A button with press feedback: it shrinks while pressed and springs back when released; a
// release that was not a drag gives the click feedback.
#include <functional>
#include <memory>

#include "engine/behaviour.h"
#include "engine/ui/pointer_event.h"

namespace engine::tween {
class Tween;
}

namespace Infrastructure::Component {

class UiButton : public engine::Behaviour,
                 public engine::ui::IPointerDownHandler,
                 public engine::ui::IPointerUpHandler,
                 public engine::ui::IPointerClickHandler {
public:
    using PointerCallback = std::function<void(engine::ui::PointerEventData&)>;

    static constexpr float PressSeconds = 0.12f;

    bool needDefaultAnimation = true;
    bool needButtonClickSound = true;
    // The node to scale; the button's own when null.
    engine::Transform* aniTransform = nullptr;
    PointerCallback OnClickDown;
    PointerCallback OnClickUp;
    PointerCallback OnClick;
    float onClickReducedScale = 0.95f;
    // The resting scale of the animated node; zero until the button starts.
    engine::Vector3 OrgScale{0, 0, 0};

    void OnPointerDown(engine::ui::PointerEventData& eventData) override;
    void OnPointerUp(engine::ui::PointerEventData& eventData) override;
    void OnPointerClick(engine::ui::PointerEventData& eventData) override;

    // The click feedback other views give on their own presses.
    virtual void PlayEffect();
    void ClickDownAnimation();
    void ClickUpAnimation();

    // How many times the click feedback ran.
    int EffectCount() const { return effectCount_; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Transform* Animated() const;
    void ScaleTo(engine::Vector3 target);

    std::shared_ptr<engine::tween::Tween> tween_;
    int effectCount_ = 0;
};

}  // namespace Infrastructure::Component
