/*
 * Works out how many screen pixels one layout unit covers, from the screen width or from how large
 * the content's parent is drawn.
 */
#include "ui_kit/scroll/scroll_geometry.h"

#include "engine/ui/screen.h"

namespace Corvane::UI {

float PixelsPerUnit() {
    float k = static_cast<float>(engine::ui::Screen::Width()) / kStandardWidth;
    // Falling back to 1 lets callers divide by the result.
    return k > 0 ? k : 1;
}

float PixelsPerContentUnit(const RectTransform* content) {
    auto* parent = content ? content->ParentRect() : nullptr;
    bool drawn = false;
    for (auto* r = parent; r && !drawn; r = r->ParentRect()) drawn = r->OwnCanvas() != nullptr;
    if (parent && drawn) {
        const Vector2 size = parent->Size();
        const auto world = parent->WorldRect();
        if (size.y > 0 && world.height > 0) return world.height / size.y;
        if (size.x > 0 && world.width > 0) return world.width / size.x;
    }
    return PixelsPerUnit();
}

}  // namespace Corvane::UI
