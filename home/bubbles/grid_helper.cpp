/*
 * Maps row and column indices to item centres, measured from the middle of the area that grid and
 * margins make up together. GetItemX and GetItemY start from the slot in a full grid, then shift
 * it when a line holds fewer items than the maximum.
 */
#include "home/bubbles/grid_helper.h"

namespace ArtTile::ArtBubble::Bubble {

float ListLayoutHelper::GetWidth() const {
    return columnWidth * static_cast<float>(maxColumnNum) + leftMargin + rightMargin;
}

float ListLayoutHelper::GetHeight() const {
    return rowHeight * static_cast<float>(maxRowsNum) + topMargin + bottomMargin;
}

// With three columns of width 2 and no margins the width is 6, so column 0 starts at 1 - 3 = -2. A
// row of two items has a shift of 2: Left keeps -2, Right gives 0, and Center gives -1, which puts
// the pair at -1 and 1.
float ListLayoutHelper::GetItemX(int column, int nowColumnMaxCount) const {
    const float base = leftMargin + (static_cast<float>(column) + 0.5f) * columnWidth - GetWidth() / 2;
    const float shift = columnWidth * static_cast<float>(maxColumnNum - nowColumnMaxCount);
    switch (horizontalAlignment) {
        case HorizontalAlignment::Left:
            return base;
        case HorizontalAlignment::Right:
            return base + shift;
        case HorizontalAlignment::Center:
            break;
    }
    return base + shift / 2;
}

// Since y points up, rows run downwards from the top edge, and the shift for missing rows is
// subtracted, not added as in GetItemX.
float ListLayoutHelper::GetItemY(int row, int nowRowMaxCount) const {
    const float base = GetHeight() / 2 - topMargin - (static_cast<float>(row) + 0.5f) * rowHeight;
    const float shift = rowHeight * static_cast<float>(maxRowsNum - nowRowMaxCount);
    switch (verticalAlignment) {
        case VerticalAlignment::Top:
            return base;
        case VerticalAlignment::Bottom:
            return base - shift;
        case VerticalAlignment::Middle:
            break;
    }
    return base - shift / 2;
}

float ListLayoutHelper::GetLeftOneItemX() const {
    return leftMargin + columnWidth / 2 - GetWidth() / 2;
}

// Equals GetItemX for the last column of a full row, whatever the alignment.
float ListLayoutHelper::GetRightOneItemX() const {
    return leftMargin + columnWidth * (static_cast<float>(maxColumnNum) - 0.5f) - GetWidth() / 2;
}

float ListLayoutHelper::GetTopMidY() const {
    return topMargin / 2 + GetHeight() / 2;
}

}  // namespace ArtTile::ArtBubble::Bubble
