#include "ui_kit/scroll/scroll_geometry.h"

#include "engine/ui/screen.h"

namespace Corvane::UI {

float PixelsPerUnit() {
    float k = static_cast<float>(engine::ui::Screen::Width()) / kStandardWidth;
    return k > 0 ? k : 1;
}

}  // namespace Corvane::UI
