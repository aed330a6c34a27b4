#pragma once
// A hit target that draws nothing: it takes pointer hits over its rectangle.
#include "engine/ui/graphic.h"

namespace Infrastructure::Layout {

class Empty4Raycast final : public engine::ui::Graphic {};

}  // namespace Infrastructure::Layout
