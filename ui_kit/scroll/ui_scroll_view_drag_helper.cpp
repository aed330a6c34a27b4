/*
 * Wraps a drag event in a bus parameter and fires it under the matching name. The parameter is a
 * local that points at the caller's event, so listeners must not keep either beyond the call.
 */
#include "ui_kit/scroll/ui_scroll_view_drag_helper.h"

#include "core/event_bus/event_bus.h"

namespace Corvane::UI {

namespace {

void Fire(const char* name, engine::ui::PointerEventData& event) {
    Basic::EventBus::GenericEventParam<engine::ui::PointerEventData*> param(&event);
    Basic::EventBus::EventBus::Trigger(name, param);
}

}  // namespace

void UIScrollViewDragHelper::TriggerStartDrag(engine::ui::PointerEventData& event) {
    Fire(StartDragEvent, event);
}

void UIScrollViewDragHelper::TriggerOnDrag(engine::ui::PointerEventData& event) {
    Fire(OnDragEvent, event);
}

void UIScrollViewDragHelper::TriggerEndDrag(engine::ui::PointerEventData& event) {
    Fire(EndDragEvent, event);
}

}  // namespace Corvane::UI
