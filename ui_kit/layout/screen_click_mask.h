#pragma once
// The views' full-screen click blocker, backed by the scene's FullScreenClickMask.
#include "ui_binding/views/i_art_screen_click_mask.h"

namespace Infrastructure::Layout {

class ScreenClickMask final : public ArtCore::IArtScreenClickMask {
public:
    std::function<void()> ShowAutoHideMask(float maxSeconds) override;
};

}  // namespace Infrastructure::Layout
