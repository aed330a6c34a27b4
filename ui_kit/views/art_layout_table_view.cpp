/*
 * Fits a table between two anchor points and then refreshes its rows. SetLayout converts the
 * points with PointOf, and AutoLayoutWithTopAndBottom derives the height, the visibility and the
 * mask from them. RefreshAll comes last, after the new size is in place.
 */
#include "ui_kit/views/art_layout_table_view.h"

#include "engine/game_object.h"
#include "ui_kit/scroll/scroll_geometry.h"
#include "ui_kit/scroll/ui_scroll_mask.h"
#include "ui_kit/views/art_list_binding.h"
#include "ui_kit/views/art_view_extend.h"

namespace ArtCore {

using engine::ui::RectTransform;
using engine::ui::Vector2;

Vector2 ArtLayoutTableView::PointOf(const engine::Transform* point) const {
    const auto* rect = dynamic_cast<const RectTransform*>(point);
    RectTransform* space = showSize ? showSize->ParentRect() : nullptr;
    // Going through the point's own origin lets anchors sit under other parents; without both
    // rects the plain local position is used.
    if (rect && space) return space->InverseTransformPoint(rect->TransformPoint({0, 0}));
    const engine::Vector3 p = ArtViewExtend::LocalPosition(point);
    return {p.x, p.y};
}

void ArtLayoutTableView::SetLayout() {
    if (topPointTransform && bottomPointTransform)
        AutoLayoutWithTopAndBottom(PointOf(topPointTransform), PointOf(bottomPointTransform));
    RefreshAll();
}

void ArtLayoutTableView::AutoLayoutWithTopAndBottom(Vector2 top, Vector2 bottom) {
    const float a = Corvane::UI::SizeOf(showSize).x;
    float h = top.y - bottom.y;
    // Sizes are still written when this hides the table.
    GetGameObject()->SetActive(h >= minShowSize);
    if (showSize) {
        showSize->SetLocalPosition({(top.x + bottom.x) / 2, (top.y + bottom.y) / 2});
        Corvane::UI::SetSize(showSize, {a, h});
    }
    RectTransform* maskRect = mask ? dynamic_cast<RectTransform*>(mask->GetTransform()) : nullptr;
    if (maskBottomPointTransform) {
        const Vector2 maskBottom = PointOf(maskBottomPointTransform);
        // The mask is offset from the visible area's centre. With top y 5, bottom y -3 and mask
        // bottom y -5, the area is 8 high, while the mask is 10 high and shifted by -1.
        if (maskRect)
            maskRect->SetLocalPosition({(maskBottom.x - bottom.x) / 2, (maskBottom.y - bottom.y) / 2});
        h = top.y - maskBottom.y;
    }
    // The engine clips by the mask's rect, so the mask takes the size a scale would give it.
    if (maskRect) Corvane::UI::SetSize(maskRect, {a, h});
}

}  // namespace ArtCore
