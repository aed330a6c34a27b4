#pragma once
// The stand-in pictures of effects whose art the window build cannot show (skeletons, videos):
// a box over the graphic's rectangle and a bar along its foot showing how far the effect got.
#include <string_view>

#include "engine/ui/draw_data.h"
#include "engine/ui/rect_transform.h"

namespace engine::fx {

// A colour that stands for a name (the same name, the same colour).
ui::Color PlaceholderColor(std::string_view name);

// `progress` 0..1 (clamped); the bar is white at the box's alpha.
void AddPlaceholderFrame(ui::DrawData& out, const ui::RectTransform& rect, ui::Color box, float progress);

}  // namespace engine::fx
