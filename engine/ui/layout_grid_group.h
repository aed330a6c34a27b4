/*
 * Declares the grid's settings, whose setters pass through the base class's Set, so that only a
 * real change asks for a new layout. Both layout passes share one method, told apart by the axis
 * number.
 */
#pragma once
// Cells of one size in rows and columns, filled from a corner along one axis.
#include "engine/ui/layout_group.h"

namespace engine::ui {

class GridLayoutGroup : public LayoutGroup {
public:
    // The values are used in arithmetic: the remainder by 2 picks left or right, the quotient
    // upper or lower. Renumbering them would move the starting corner.
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class Axis { Horizontal = 0, Vertical = 1 };
    // Flexible takes the counts from the rectangle's size; constraintCount_ affects the layout
    // only in the other two modes.
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Corner StartCorner() const { return startCorner_; }
    void SetStartCorner(Corner c) { Set(startCorner_, c); }
    Axis StartAxis() const { return startAxis_; }
    void SetStartAxis(Axis a) { Set(startAxis_, a); }
    Vector2 CellSize() const { return cellSize_; }
    void SetCellSize(Vector2 v) { Set(cellSize_, v); }
    Vector2 Spacing() const { return spacing_; }
    void SetSpacing(Vector2 v) { Set(spacing_, v); }
    Constraint GetConstraint() const { return constraint_; }
    void SetConstraint(Constraint c) { Set(constraint_, c); }
    // At least 1.
    int ConstraintCount() const { return constraintCount_; }
    void SetConstraintCount(int n);

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
    void SetLayoutVertical() override { SetCellsAlongAxis(1); }
    Component* CopyTo(GameObject& target) const override;

private:
    void SetCellsAlongAxis(int axis);
    Corner startCorner_ = Corner::UpperLeft;
    Axis startAxis_ = Axis::Horizontal;
    Vector2 cellSize_{100, 100};
    Vector2 spacing_{};
    Constraint constraint_ = Constraint::Flexible;
    int constraintCount_ = 2;
};

}  // namespace engine::ui
