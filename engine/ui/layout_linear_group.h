/*
 * A common base holds the settings and declares the per-axis measuring and placing, and the row
 * and column classes supply the layout callbacks. A rebuild calls those callbacks in a fixed
 * order: horizontal inputs, horizontal placement, vertical inputs, vertical placement. Heights may
 * therefore depend on widths that are already set, but widths must not depend on heights from the
 * same rebuild.
 */
#pragma once
// Rows and columns: children side by side along one axis, each sized from its minimum,
// preferred and flexible sizes when the group controls that size.
#include "engine/ui/layout_group.h"

namespace engine::ui {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float Spacing() const { return spacing_; }
    void SetSpacing(float v) { Set(spacing_, v); }
    bool ChildForceExpandWidth() const { return forceExpandWidth_; }
    void SetChildForceExpandWidth(bool v) { Set(forceExpandWidth_, v); }
    bool ChildForceExpandHeight() const { return forceExpandHeight_; }
    void SetChildForceExpandHeight(bool v) { Set(forceExpandHeight_, v); }
    bool ChildControlWidth() const { return controlWidth_; }
    void SetChildControlWidth(bool v) { Set(controlWidth_, v); }
    bool ChildControlHeight() const { return controlHeight_; }
    void SetChildControlHeight(bool v) { Set(controlHeight_, v); }
    bool ReverseArrangement() const { return reverse_; }
    void SetReverseArrangement(bool v) { Set(reverse_, v); }

protected:
    HorizontalOrVerticalLayoutGroup() = default;
    // The settings of both groups, onto a copy.
    void CopySettingsTo(HorizontalOrVerticalLayoutGroup& to) const;
    // The two arguments are independent: axis is the dimension being worked on (0 horizontal, 1
    // vertical), isVertical the direction in which children are stacked. Axis 1 with isVertical
    // true runs along a column, axis 0 with it true runs across one.
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    // Results come back through the three references; the group itself is left unchanged.
    void GetChildSizes(RectTransform* child, int axis, bool controlSize, bool forceExpand, float& min,
                       float& preferred, float& flexible) const;
    float spacing_ = 0;
    bool forceExpandWidth_ = true, forceExpandHeight_ = true;
    bool controlWidth_ = true, controlHeight_ = true;
    bool reverse_ = false;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
    Component* CopyTo(GameObject& target) const override;
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
    Component* CopyTo(GameObject& target) const override;
};

}  // namespace engine::ui
