/*
 * Walks the items with a running x and y, wrapping after each full row, then works out the total
 * size from the item count. Without a RectTransform no frame is given and the size is zero.
 */
#include "ui_kit/views/art_container_grid_layout.h"

#include <algorithm>

namespace ArtCore {

using engine::ui::Vector2;

void ArtContainerGridLayout::Start() {
    _rectTransform = dynamic_cast<engine::ui::RectTransform*>(GetTransform());
}

Vector2 ArtContainerGridLayout::OnLayout(const std::vector<IArtContainerLayoutItem*>& items) {
    // Also found on first use: a container may lay out before this component started.
    if (!_rectTransform) _rectTransform = dynamic_cast<engine::ui::RectTransform*>(GetTransform());
    if (!_rectTransform) return {0, 0};
    // A grid of no columns would divide by zero.
    const int columnsPerRow = std::max(1, colCount);
    const engine::ui::Rect rect = _rectTransform->GetRect();
    const float x0 = rect.x + padding.x;
    float x = x0;
    float y = rect.y + padding.y;
    const int count = static_cast<int>(items.size());
    for (int i = 0; i < count; ++i) {
        // A null entry still uses up its cell, so later items keep their places.
        if (items[i]) items[i]->Frame({x, y, itemSize.x, itemSize.y});
        if (i % columnsPerRow == columnsPerRow - 1) {
            x = x0;
            y += itemSize.y + spacing.y;
        } else {
            x += itemSize.x + spacing.x;
        }
    }
    // Seven items in 3 columns give 2 + 1 = 3 rows; a single row of 2 items counts as 2 columns,
    // so the width fits the items present.
    const int rows = count / columnsPerRow + (count % columnsPerRow > 0 ? 1 : 0);
    const int columns = rows <= 1 ? count : columnsPerRow;
    return {padding.x + padding.z + columns * itemSize.x + (columns - 1) * spacing.x,
            padding.y + padding.w + rows * itemSize.y + (rows - 1) * spacing.y};
}

}  // namespace ArtCore
