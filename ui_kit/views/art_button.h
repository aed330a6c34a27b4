#pragma once
// Press feedback and click effects of view-asset buttons. Pressed buttons shrink to `hoverScale`
// of their rest scale and spring back on release (the named animation "scale", so a new press
// replaces a running one); a release may give a light vibration through the audio service; a
// click, throttled by an interval and filtered by an enclosing list's scroll mask, reports a view
// act (usually ButtonClick, which the act-driven sound player turns into the click sound).
//
//   ArtButton          press scale, act at once on every click
//   ArtClickScale      press scale inside the mask, keeps the touch area's world size
//   ArtButtonEffect    ArtClickScale plus the release vibration
//   ArtClickTrigger    the click: interval, mask, event, action and act (optionally delayed)
//   ArtCommonBtn       press scale, vibration and click in one
//
// The touch area of ArtClickScale is the rectangle of the invisible raycast target
// (Empty4Raycast) on its object; the art sits on children, so widening the area never widens
// the art. Main thread only.
#include <functional>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/rect_transform.h"
#include "ui_binding/views/act_type.h"
#include "ui_kit/components/ui_button.h"
#include "ui_kit/scroll/ui_scroll_mask.h"
#include "ui_kit/views/art_view.h"

namespace ArtCore {

using PointerEvent = std::function<void(engine::ui::PointerEventData&)>;

class ArtViewAudioKeys {
public:
    static constexpr const char* ButtonClickKey = "button_click";
    static const std::vector<std::string> Keys;
};

// The rest scale, the press and release scaling and the restore on disable that the pressing
// components share.
class ArtPressScale {
public:
    static constexpr float DefaultHoverScale = 0.95f;
    static constexpr float PressSeconds = Infrastructure::Component::UiButton::PressSeconds;

    // The scale transform, or the view's own transform when none is set.
    static engine::Transform* Target(ArtView& view, engine::Transform* scaleTransform);
    static void Press(ArtView& view, engine::Transform* target, engine::Vector3 restScale, float hoverScale,
                      std::function<void()> onUpdate = {});
    static void Release(ArtView& view, engine::Transform* target, engine::Vector3 restScale,
                        std::function<void()> onUpdate = {});
    // A button hidden while pressed comes back at its rest scale; an unrecorded rest scale is
    // read first.
    static void Restore(engine::Transform* target, engine::Vector3& restScale);
};

class ArtButton : public ArtView,
                  public engine::ui::IPointerDownHandler,
                  public engine::ui::IPointerUpHandler,
                  public engine::ui::IPointerClickHandler {
public:
    void OnPointerDown(engine::ui::PointerEventData& eventData) override;
    void OnPointerUp(engine::ui::PointerEventData& eventData) override;
    void OnPointerClick(engine::ui::PointerEventData& eventData) override;

    float hoverScale = ArtPressScale::DefaultHoverScale;
    engine::Transform* scaleTransform = nullptr;
    ArtConst::ActType actType = ArtConst::ActType::None;
    engine::Vector3 _localScale{0, 0, 0};

protected:
    void Start() override;
    void OnDisable() override;
};

class ArtClickScale : public ArtView,
                      public engine::ui::IPointerDownHandler,
                      public engine::ui::IPointerUpHandler {
public:
    void OnPointerDown(engine::ui::PointerEventData& eventData) override;
    void OnPointerUp(engine::ui::PointerEventData& eventData) override;
    // After a scale step: gives the touch area back its recorded world size.
    void FixedBoxCollider2DSize();

    float hoverScale = ArtPressScale::DefaultHoverScale;
    engine::Transform* scaleTransform = nullptr;
    Corvane::UI::UiScrollMask* mask = nullptr;
    engine::Vector3 _localScale{0, 0, 0};
    bool fixedClickSize = true;
    engine::ui::RectTransform* boxCollider2D = nullptr;
    engine::Vector3 boxCollider2DSize{};
    engine::Vector3 boxCollider2DLossScale{};
    bool isSetBoxCollider2DSize = false;

protected:
    void Start() override;
    void OnDisable() override;
    bool OutsideMask(const engine::ui::PointerEventData& eventData) const;

private:
    void RecordCollider();
};

class ArtButtonEffect : public ArtClickScale {
public:
    void OnPointerUp(engine::ui::PointerEventData& eventData) override;

    bool needButtonClickSound = true;
    float vibrationDelaySeconds = 0;
};

class ArtClickTrigger : public engine::Behaviour,
                        public engine::ui::IPointerDownHandler,
                        public engine::ui::IPointerUpHandler,
                        public engine::ui::IPointerClickHandler {
public:
    void OnPointerDown(engine::ui::PointerEventData&) override {}
    void OnPointerUp(engine::ui::PointerEventData&) override {}
    void OnPointerClick(engine::ui::PointerEventData& eventData) override;
    void RemoveTriggerEvent() { TriggerEvent = nullptr; }

    PointerEvent TriggerEvent;
    Corvane::UI::UiScrollMask* mask = nullptr;
    float clickIntervalSecond = 0;
    ArtConst::ActType actType = ArtConst::ActType::None;
    float actDelaySeconds = 0;
    std::function<void()> clickAction;
    // Real seconds since start-up of the last accepted click; 0 for none.
    double preClickTime = 0;
};

class ArtCommonBtn : public ArtView,
                     public engine::ui::IPointerDownHandler,
                     public engine::ui::IPointerUpHandler,
                     public engine::ui::IPointerClickHandler {
public:
    void OnPointerDown(engine::ui::PointerEventData& eventData) override;
    void OnPointerUp(engine::ui::PointerEventData& eventData) override;
    void OnPointerClick(engine::ui::PointerEventData& eventData) override;

    PointerEvent TriggerEvent;
    float clickIntervalSecond = 0;
    ArtConst::ActType actType = ArtConst::ActType::None;
    float actDelaySeconds = 0;
    std::function<void()> clickAction;
    double preClickTime = 0;
    float hoverScale = ArtPressScale::DefaultHoverScale;
    engine::Transform* scaleTransform = nullptr;
    bool needButtonClickSound = true;
    float vibrationDelaySeconds = 0;
    engine::Vector3 _localScale{0, 0, 0};

protected:
    void Start() override;
    void OnDisable() override;
};

}  // namespace ArtCore
