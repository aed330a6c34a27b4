#pragma once
// Clicks on a cell that count only inside the list's scroll mask, and the same with press-scale
// feedback.
#include <functional>

#include "engine/behaviour.h"
#include "engine/component.h"
#include "engine/ui/pointer_event.h"

namespace Corvane::UI {

class UiScrollMask;

class CellButton : public engine::Behaviour, public engine::ui::IPointerClickHandler {
public:
    UiScrollMask* mask = nullptr;

    void Init(std::function<void(engine::ui::PointerEventData&)> clickCallback);
    // The button has a mask and the press lies outside it.
    bool IsClickNotValid(const engine::ui::PointerEventData& event) const;
    void OnPointerClick(engine::ui::PointerEventData& event) override;

private:
    std::function<void(engine::ui::PointerEventData&)> clickCallback_;
};

class CellUiButton : public CellButton,
                     public engine::ui::IPointerDownHandler,
                     public engine::ui::IPointerUpHandler {
public:
    bool needDefaultAnimation = true;
    bool needButtonClickSound = true;
    engine::Transform* aniTransform = nullptr;
    float onClickReducedScale = 0.95f;
    engine::Vector3 OrgScale{0, 0, 0};

    void OnPointerDown(engine::ui::PointerEventData& event) override;
    void OnPointerUp(engine::ui::PointerEventData& event) override;

protected:
    void Start() override;

private:
    engine::Transform* Animated() const;
};

}  // namespace Corvane::UI
