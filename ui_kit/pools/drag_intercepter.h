#pragma once
// Takes every drag that starts on its object or below it and does nothing with it, so no scroll
// view or other drag receiver above it in the hierarchy moves.
#include "engine/behaviour.h"
#include "engine/ui/pointer_event.h"

namespace Infrastructure::Component {

class DragIntercepter : public engine::Behaviour,
                        public engine::ui::IBeginDragHandler,
                        public engine::ui::IDragHandler,
                        public engine::ui::IEndDragHandler {
public:
    void OnBeginDrag(engine::ui::PointerEventData&) override {}
    void OnDrag(engine::ui::PointerEventData&) override {}
    void OnEndDrag(engine::ui::PointerEventData&) override {}
};

}  // namespace Infrastructure::Component
