/*
 * Computes item centres in a fixed grid from cell size, margins and alignment. Width and height
 * include the margins, and the item methods subtract or add half of them to move the origin from
 * the edge to the centre.
 */
#include "ui_kit/pools/list_layout_helper.h"

namespace Infrastructure::Component {

float ListLayoutHelper::GetHeight() const {
    return rowHeight * static_cast<float>(maxRowsNum) + topMargin + bottomMargin;
}

float ListLayoutHelper::GetWidth() const {
    return columnWidth * static_cast<float>(maxColumnNum) + leftMargin + rightMargin;
}

float ListLayoutHelper::GetItemX(std::int32_t column, std::int32_t nowColumnMaxCount) const {
    const float base = leftMargin + (static_cast<float>(column) + 0.5f) * columnWidth - GetWidth() * 0.5f;
    // Width of the columns the row leaves empty. With 4 columns of 100, no margins and 2 items,
    // free is 200: column 0 has base -150, so Left gives -150, Center -50 and Right 50.
    const float free = columnWidth * static_cast<float>(maxColumnNum - nowColumnMaxCount);
    switch (horizontalAlignment) {
        case HorizontalAlignment::Left:
            return base;
        case HorizontalAlignment::Center:
            return base + free * 0.5f;
        case HorizontalAlignment::Right:
            return base + free;
    }
    return 0;
}

float ListLayoutHelper::GetItemY(std::int32_t row, std::int32_t nowRowMaxCount) const {
    const float base = -topMargin - (static_cast<float>(row) + 0.5f) * rowHeight + GetHeight() * 0.5f;
    // Same idea downwards, so free is subtracted: 3 rows of 100 and 1 item give 100 for Top, 0 for
    // Middle and -100 for Bottom.
    const float free = rowHeight * static_cast<float>(maxRowsNum - nowRowMaxCount);
    switch (verticalAlignment) {
        case VerticalAlignment::Top:
            return base;
        case VerticalAlignment::Middle:
            return base - free * 0.5f;
        case VerticalAlignment::Bottom:
            return base - free;
    }
    return 0;
}

float ListLayoutHelper::GetLeftOneItemX() const {
    return leftMargin + 0.5f * columnWidth - GetWidth() * 0.5f;
}

float ListLayoutHelper::GetRightOneItemX() const {
    return leftMargin + (static_cast<float>(maxColumnNum) - 0.5f) * columnWidth - GetWidth() * 0.5f;
}

float ListLayoutHelper::GetTopMidY() const {
    return topMargin * 0.5f + GetHeight() * 0.5f;
}

}  // namespace Infrastructure::Component
