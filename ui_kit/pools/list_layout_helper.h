#pragma once
// The places of items in a grid of fixed rows and columns, relative to the centre of the whole
// grid area (x to the right, y up). A short last row (or column) is placed by the alignment.
#include <cstdint>

#include "engine/behaviour.h"

namespace Infrastructure::Component {

enum class HorizontalAlignment : std::int32_t { Left = 0, Center = 1, Right = 2 };
enum class VerticalAlignment : std::int32_t { Top = 0, Middle = 1, Bottom = 2 };

class ListLayoutHelper : public engine::Behaviour {
public:
    std::int32_t maxRowsNum = 0;
    std::int32_t maxColumnNum = 0;
    float rowHeight = 0;
    float columnWidth = 0;
    HorizontalAlignment horizontalAlignment = HorizontalAlignment::Left;
    VerticalAlignment verticalAlignment = VerticalAlignment::Top;
    float topMargin = 0;
    float bottomMargin = 0;
    float leftMargin = 0;
    float rightMargin = 0;

    float GetHeight() const;
    float GetWidth() const;
    // `nowColumnMaxCount`: the number of items in the item's row; rows and columns count from 0.
    float GetItemX(std::int32_t column, std::int32_t nowColumnMaxCount) const;
    // `nowRowMaxCount`: the number of items in the item's column.
    float GetItemY(std::int32_t row, std::int32_t nowRowMaxCount) const;
    float GetLeftOneItemX() const;
    float GetRightOneItemX() const;
    float GetTopMidY() const;
};

}  // namespace Infrastructure::Component
