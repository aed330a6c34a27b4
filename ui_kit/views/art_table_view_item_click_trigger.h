#pragma once
// A click receiver for an element inside a table cell: clicks outside the table's scroll mask
// and clicks closer than clickIntervalSecond (real time) to the last accepted one are dropped.
// Main thread only.
#include <functional>

#include "engine/behaviour.h"
#include "engine/ui/pointer_event.h"

namespace Corvane::UI {
class UiScrollMask;
}

namespace ArtCore {

class ArtTableViewItemClickTrigger : public engine::Behaviour,
                                     public engine::ui::IPointerClickHandler,
                                     public engine::ui::IPointerDownHandler,
                                     public engine::ui::IPointerUpHandler {
public:
    std::function<void(engine::ui::PointerEventData&)> TriggerEvent;
    float clickIntervalSecond = 0;
    // The nearest table's mask above the trigger when unset.
    Corvane::UI::UiScrollMask* mask = nullptr;

    void OnPointerClick(engine::ui::PointerEventData& event) override;
    void OnPointerDown(engine::ui::PointerEventData&) override {}
    void OnPointerUp(engine::ui::PointerEventData&) override {}

private:
    double _preClickTime = 0;
    bool maskLookedUp_ = false;
};

}  // namespace ArtCore
