#pragma once
// Republishes a scroll view's drags on the event bus, so a view that listens (a pager around a
// vertical list) can follow a drag that started on another view.
#include "engine/ui/pointer_event.h"

namespace Corvane::UI {

class UIScrollViewDragHelper {
public:
    static constexpr const char* StartDragEvent = "StartDragEvent";
    static constexpr const char* OnDragEvent = "OnDragEvent";
    static constexpr const char* EndDragEvent = "EndDragEvent";

    // Each fires its event with a GenericEventParam<PointerEventData*> holding this very event.
    static void TriggerStartDrag(engine::ui::PointerEventData& event);
    static void TriggerOnDrag(engine::ui::PointerEventData& event);
    static void TriggerEndDrag(engine::ui::PointerEventData& event);

    UIScrollViewDragHelper() = delete;
};

}  // namespace Corvane::UI
