#pragma once
// ListLayoutHelper: the grid of a reward bubble. Every position is relative to the centre of the
// whole area (grid plus margins), y upwards, in the bubble canvas's units. The view asset sets
// the sizes and margins; the body view writes the rows and columns.
#include "engine/behaviour.h"

namespace ArtTile::ArtBubble::Bubble {

enum class HorizontalAlignment { Left = 0, Center = 1, Right = 2 };
enum class VerticalAlignment { Top = 0, Middle = 1, Bottom = 2 };

class ListLayoutHelper : public engine::Behaviour {
public:
    int maxRowsNum = 1;
    int maxColumnNum = 1;
    float rowHeight = 1;
    float columnWidth = 1;
    HorizontalAlignment horizontalAlignment = HorizontalAlignment::Center;
    VerticalAlignment verticalAlignment = VerticalAlignment::Top;
    float topMargin = 0;
    float bottomMargin = 0;
    float leftMargin = 0;
    float rightMargin = 0;

    float GetWidth() const;
    float GetHeight() const;
    // The centre of a column when the row holds `nowColumnMaxCount` items.
    float GetItemX(int column, int nowColumnMaxCount) const;
    // The centre of a row when the column holds `nowRowMaxCount` items.
    float GetItemY(int row, int nowRowMaxCount) const;
    float GetLeftOneItemX() const;
    float GetRightOneItemX() const;
    float GetTopMidY() const;
};

}  // namespace ArtTile::ArtBubble::Bubble
