/*
 * Forwards the request to the scene's FullScreenClickMask, or returns a callable that does nothing
 * when there is none.
 */
#include "ui_kit/layout/screen_click_mask.h"

#include "ui_kit/layout/full_screen_click_mask.h"

namespace Infrastructure::Layout {

std::function<void()> ScreenClickMask::ShowAutoHideMask(float maxSeconds) {
    auto* mask = FullScreenClickMask::Instance();
    if (!mask) return [] {};
    return mask->ShowAutoHideMask(maxSeconds);
}

}  // namespace Infrastructure::Layout
