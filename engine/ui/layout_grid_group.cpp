/*
 * Reports the space a grid needs and places the children in cells of one size. The horizontal
 * input pass collects the children, and the later passes reuse that list, so it has to run first.
 * The horizontal layout pass only sizes the cells; the vertical one works out columns and rows,
 * aligns the whole block in the rectangle and positions each child on both axes.
 */
#include "engine/ui/layout_grid_group.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/game_object.h"

namespace engine::ui {

// Kept at 1 or more because the row and column counts are found by dividing by it.
void GridLayoutGroup::SetConstraintCount(int n) {
    Set(constraintCount_, std::max(1, n));
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    int count = static_cast<int>(rectChildren_.size());
    int minColumns = 0, preferredColumns = 0;
    if (constraint_ == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = constraintCount_;
    } else if (constraint_ == Constraint::FixedRowCount) {
        // The small subtraction keeps rounding noise from adding a column: 6 children in 3 rows
        // give 2 columns, 7 give 3.
        minColumns = preferredColumns =
            static_cast<int>(std::ceil(count / static_cast<float>(constraintCount_) - 0.001f));
    } else {
        minColumns = 1;
        // Aims at a roughly square grid: 10 children prefer 4 columns, while one column is the
        // least accepted.
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    }
    float pad = static_cast<float>(Padding().Horizontal());
    // Each column is counted with a gap, then the one gap too many is taken off: 3 columns of 100
    // with spacing 10 need 320 plus padding. The flexible size of -1 leaves that answer to other
    // elements.
    SetLayoutInputForAxis(pad + (cellSize_.x + spacing_.x) * minColumns - spacing_.x,
                          pad + (cellSize_.x + spacing_.x) * preferredColumns - spacing_.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    int count = static_cast<int>(rectChildren_.size());
    int minRows = 0;
    if (constraint_ == Constraint::FixedColumnCount) {
        minRows = static_cast<int>(std::ceil(count / static_cast<float>(constraintCount_) - 0.001f));
    } else if (constraint_ == Constraint::FixedRowCount) {
        minRows = constraintCount_;
    } else {
        // Reads the width as it stands now, so the horizontal layout has to be applied before this
        // runs; with an old width the row count, and so the height, would be wrong.
        float width = GetRectTransform()->GetRect().width;
        int cellCountX =
            std::max(1, static_cast<int>(std::floor((width - Padding().Horizontal() + spacing_.x + 0.001f) /
                                                    (cellSize_.x + spacing_.x))));
        minRows = static_cast<int>(std::ceil(count / static_cast<float>(cellCountX)));
    }
    float space =
        static_cast<float>(Padding().Vertical()) + (cellSize_.y + spacing_.y) * minRows - spacing_.y;
    SetLayoutInputForAxis(space, space, -1, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    int count = static_cast<int>(rectChildren_.size());
    if (axis == 0) {
        // Sizes only; positions wait for the vertical pass, which knows both.
        for (auto* child : rectChildren_) {
            child->SetAnchorMin({0, 1});
            child->SetAnchorMax({0, 1});
            child->SetSizeDelta(cellSize_);
        }
        return;
    }
    // Also keeps the clamps below valid, as their upper bound would be 0 with no children.
    if (count == 0) return;
    Rect rect = GetRectTransform()->GetRect();
    auto fit = [](float space, float pad, float cell, float gap) {
        if (cell + gap <= 0) return INT_MAX;
        // One gap is added to the space because n cells have n - 1 gaps: width 350, padding 20,
        // cell 100 and gap 10 give 340 / 110, so 3 cells. At least one cell is used even when none
        // fits.
        return std::max(1, static_cast<int>(std::floor((space - pad + gap + 0.001f) / (cell + gap))));
    };
    int cellCountX = 1, cellCountY = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
        cellCountX = constraintCount_;
        if (count > cellCountX) cellCountY = count / cellCountX + (count % cellCountX > 0 ? 1 : 0);
    } else if (constraint_ == Constraint::FixedRowCount) {
        cellCountY = constraintCount_;
        if (count > cellCountY) cellCountX = count / cellCountY + (count % cellCountY > 0 ? 1 : 0);
    } else {
        cellCountX = fit(rect.width, static_cast<float>(Padding().Horizontal()), cellSize_.x, spacing_.x);
        cellCountY = fit(rect.height, static_cast<float>(Padding().Vertical()), cellSize_.y, spacing_.y);
    }
    // Splits the corner's value into right (1) and lower (1) flags: LowerLeft is 2, which gives x
    // 0 and y 1.
    int cornerX = static_cast<int>(startCorner_) % 2;
    int cornerY = static_cast<int>(startCorner_) / 2;
    int cellsPerMainAxis, actualX, actualY;
    if (startAxis_ == Axis::Horizontal) {
        cellsPerMainAxis = cellCountX;
        // Counts the cells really used, so that alignment works on the visible block: 2 children
        // under 3 fixed columns are aligned as a block 2 wide.
        actualX = std::clamp(cellCountX, 1, count);
        actualY = std::clamp(cellCountY, 1, (count + cellsPerMainAxis - 1) / cellsPerMainAxis);
    } else {
        cellsPerMainAxis = cellCountY;
        actualY = std::clamp(cellCountY, 1, count);
        actualX = std::clamp(cellCountX, 1, (count + cellsPerMainAxis - 1) / cellsPerMainAxis);
    }
    Vector2 required{actualX * cellSize_.x + (actualX - 1) * spacing_.x,
                     actualY * cellSize_.y + (actualY - 1) * spacing_.y};
    Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    for (int i = 0; i < count; ++i) {
        int posX, posY;
        if (startAxis_ == Axis::Horizontal) {
            posX = i % cellsPerMainAxis;
            posY = i / cellsPerMainAxis;
        } else {
            posX = i / cellsPerMainAxis;
            posY = i % cellsPerMainAxis;
        }
        // Mirrors the index within the used cells: with 3 columns in use, column 0 becomes column
        // 2.
        if (cornerX == 1) posX = actualX - 1 - posX;
        if (cornerY == 1) posY = actualY - 1 - posY;
        SetChildAlongAxis(rectChildren_[i], 0, start.x + (cellSize_.x + spacing_.x) * posX, cellSize_.x);
        SetChildAlongAxis(rectChildren_[i], 1, start.y + (cellSize_.y + spacing_.y) * posY, cellSize_.y);
    }
}

Component* GridLayoutGroup::CopyTo(GameObject& target) const {
    auto* copy = target.AddComponent<GridLayoutGroup>();
    copy->SetPadding(Padding());
    copy->SetChildAlignment(ChildAlignment());
    copy->SetStartCorner(startCorner_);
    copy->SetStartAxis(startAxis_);
    copy->SetCellSize(cellSize_);
    copy->SetSpacing(spacing_);
    copy->SetConstraint(constraint_);
    copy->SetConstraintCount(constraintCount_);
    return copy;
}

}  // namespace engine::ui
