#include "engine/ui/fx/placeholder.h"

#include <algorithm>
#include <cstdint>

namespace engine::fx {

namespace {

ui::DrawQuad LocalQuad(const ui::Rect& r, ui::Color color) {
    return {{ui::UIVertex{{r.XMin(), r.YMin()}, {0, 1}, color},
             ui::UIVertex{{r.XMin(), r.YMax()}, {0, 0}, color},
             ui::UIVertex{{r.XMax(), r.YMax()}, {1, 0}, color},
             ui::UIVertex{{r.XMax(), r.YMin()}, {1, 1}, color}}};
}

}  // namespace

ui::Color PlaceholderColor(std::string_view name) {
    std::uint32_t h = 2166136261u;  // FNV-1a
    // Bytes are hashed as unsigned, so names outside ASCII get the same colour whether or not the
    // platform's char is signed.
    for (unsigned char ch : name) h = (h ^ ch) * 16777619u;
    // Kept away from black and white so the box always shows against either.
    auto channel = [](std::uint32_t v) { return 0.2f + 0.6f * static_cast<float>(v & 0xff) / 255.0f; };
    return {channel(h), channel(h >> 8), channel(h >> 16), 1};
}

void AddPlaceholderFrame(ui::DrawData& out, const ui::RectTransform& rect, ui::Color box, float progress) {
    const ui::Rect r = rect.GetRect();
    if (r.width <= 0 || r.height <= 0 || box.a <= 0) return;
    const ui::Matrix2D m = rect.LocalToWorld();
    out.AddQuad(nullptr, ui::TransformQuad(LocalQuad(r, box), m));
    progress = std::clamp(progress, 0.0f, 1.0f);
    if (progress <= 0) return;
    // The bar grows from the left edge: at progress 0.25, a 200 by 100 rectangle gets a bar 50
    // wide and 10 high.
    const ui::Rect bar{r.x, r.y, r.width * progress, r.height * 0.1f};
    out.AddQuad(nullptr, ui::TransformQuad(LocalQuad(bar, {1, 1, 1, box.a}), m));
}

}  // namespace engine::fx
