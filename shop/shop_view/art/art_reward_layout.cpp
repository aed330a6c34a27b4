/*
 * Does the arithmetic behind reward lists: picking a layout by item count and placing items on a
 * centred grid, where GetPoint gathers the scale and Point computes the position.
 */
#include "shop/shop_view/art/art_reward_layout.h"

#include "engine/component.h"
#include "engine/game_object.h"

namespace ArtIAPCell::View {

// With counts 1, 3 and 5, n = 3 gives index 1, n = 7 gives index 2 and n = 2 gives none.
std::optional<std::size_t> ChooseRewardLayout(const std::vector<int>& counts, int n) {
    std::optional<std::size_t> exact, smallest, largest;
    for (std::size_t i = 0; i < counts.size(); ++i) {
        if (counts[i] == n) exact = i;
        if (!smallest || counts[i] < counts[*smallest]) smallest = i;
        if (!largest || counts[i] > counts[*largest]) largest = i;
    }
    if (exact) return exact;
    if (smallest && n < counts[*smallest]) return smallest;
    if (largest && n > counts[*largest]) return largest;
    return std::nullopt;
}

engine::Vector3 ArtRewardLayoutView::Point(int index, bool isWeight, engine::Vector3 scale) const {
    // Limits below 1 count as 1, which keeps the divisions below valid.
    const int xMax = xMaxCount > 0 ? xMaxCount : 1;
    const int yMax = yMaxCount > 0 ? yMaxCount : 1;
    // Columns and rows count from 1.
    const int column = (isWeight ? index % xMax : index / yMax) + 1;
    const int row = (isWeight ? index / xMax : index % yMax) + 1;
    // With xMax 3, dirX 2 and scale 1, columns 1 to 3 land at x -2, 0 and 2.
    return {scale.x * dirX * column - scale.x * dirX * (xMax + 1) * 0.5f,
            scale.y * dirY * (yMax + 1) * 0.5f - scale.y * dirY * row, zeroPoint.z};
}

engine::Vector3 ArtRewardLayoutView::GetPoint(int index, bool isWeight) const {
    engine::Vector3 scale{1, 1, 1};
    for (const engine::Transform* t = GetTransform(); t; t = t->Parent()) {
        scale.x *= t->localScale.x;
        scale.y *= t->localScale.y;
        scale.z *= t->localScale.z;
    }
    return Point(index, isWeight, scale);
}

}  // namespace ArtIAPCell::View
