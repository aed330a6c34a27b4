/*
 * Lays children out in a row or a column with one shared algorithm, told by isVertical which way
 * the group runs. For each axis CalcAlongAxis first stores the group's totals, and
 * SetChildrenAlongAxis then divides the actual size by them, so the two must run in that order
 * with the same flags. Along the group's direction sizes add up; across it the largest child
 * counts.
 */
#include "engine/ui/layout_linear_group.h"

#include <algorithm>

#include "engine/game_object.h"

namespace engine::ui {

void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform* child, int axis, bool controlSize,
                                                    bool forceExpand, float& min, float& preferred,
                                                    float& flexible) const {
    // A child whose size is not controlled has a fixed size, so minimum and preferred are the same
    // and nothing stretches.
    if (!controlSize) {
        min = child->SizeDelta()[axis];
        preferred = min;
        flexible = 0;
    } else {
        min = LayoutUtility::GetMinSize(*child, axis);
        preferred = LayoutUtility::GetPreferredSize(*child, axis);
        flexible = LayoutUtility::GetFlexibleSize(*child, axis);
    }
    // Applies to uncontrolled children too: their cell grows, while the child keeps its size and
    // is aligned inside it.
    if (forceExpand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    float combinedPadding = static_cast<float>(axis == 0 ? Padding().Horizontal() : Padding().Vertical());
    bool controlSize = axis == 0 ? controlWidth_ : controlHeight_;
    bool forceExpand = axis == 0 ? forceExpandWidth_ : forceExpandHeight_;
    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
    // True when this axis runs across the group: the width of a column or the height of a row.
    bool alongOtherAxis = isVertical ^ (axis == 1);
    for (auto* child : rectChildren_) {
        float min, preferred, flexible;
        GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
        if (alongOtherAxis) {
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing_;
            totalPreferred += preferred + spacing_;
            totalFlexible += flexible;
        }
    }
    // The loop adds a gap after every child, so the last one is taken off: children of 50 and 70
    // with spacing 10 and padding 20 total 150.
    if (!alongOtherAxis && !rectChildren_.empty()) {
        totalMin -= spacing_;
        totalPreferred -= spacing_;
    }
    // Keeps the divisor of the interpolation in SetChildrenAlongAxis positive whenever the two
    // totals differ.
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    float size = GetRectTransform()->GetRect().Size()[axis];
    bool controlSize = axis == 0 ? controlWidth_ : controlHeight_;
    bool forceExpand = axis == 0 ? forceExpandWidth_ : forceExpandHeight_;
    float alignmentOnAxis = GetAlignmentOnAxis(axis);
    bool alongOtherAxis = isVertical ^ (axis == 1);
    float combinedPadding = static_cast<float>(axis == 0 ? Padding().Horizontal() : Padding().Vertical());
    std::size_t n = rectChildren_.size();
    // Reversal only changes the order in which children are visited; positions still run from the
    // left or top.
    auto childAt = [&](std::size_t i) { return rectChildren_[reverse_ ? n - 1 - i : i]; };

    if (alongOtherAxis) {
        float innerSize = size - combinedPadding;
        for (std::size_t i = 0; i < n; ++i) {
            RectTransform* child = childAt(i);
            float min, preferred, flexible;
            GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
            // With 180 inside the padding, a child preferring 120 gets 120, or all 180 if it is
            // flexible; one with a minimum of 200 gets 200 and sticks out. The inner max keeps the
            // clamp's upper bound from falling below its lower one.
            float required = std::clamp(innerSize, min, std::max(min, flexible > 0 ? size : preferred));
            float start = GetStartOffset(axis, required);
            if (controlSize) {
                SetChildAlongAxis(child, axis, start, required);
            } else {
                float offsetInCell = (required - child->SizeDelta()[axis]) * alignmentOnAxis;
                SetChildAlongAxis(child, axis, start + offsetInCell);
            }
        }
        return;
    }

    float pos = static_cast<float>(axis == 0 ? Padding().left : Padding().top);
    float flexibleMultiplier = 0;
    float surplus = size - GetTotalPreferredSize(axis);
    if (surplus > 0) {
        // With nothing flexible, the spare space moves the whole block by the alignment. The
        // padding is subtracted because GetStartOffset adds it again. Otherwise the space is
        // shared out: 100 spare over a flexible total of 2 gives 50 per unit.
        if (GetTotalFlexibleSize(axis) == 0)
            pos = GetStartOffset(axis, GetTotalPreferredSize(axis) - combinedPadding);
        else if (GetTotalFlexibleSize(axis) > 0)
            flexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
    }
    // Tells how far children grow from minimum to preferred: size 300 between totals 200 and 400
    // gives 0.5, so a child of 50 to 150 gets 100. Below the total minimum it stays 0 and the
    // children run past the edge. When the totals are equal, 0 serves as well, since no child's
    // preferred size is under its minimum.
    float minMaxLerp = 0;
    if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis))
        minMaxLerp =
            std::clamp((size - GetTotalMinSize(axis)) / (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)),
                       0.0f, 1.0f);
    for (std::size_t i = 0; i < n; ++i) {
        RectTransform* child = childAt(i);
        float min, preferred, flexible;
        GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
        float childSize = min + (preferred - min) * minMaxLerp + flexible * flexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxis(child, axis, pos, childSize);
        } else {
            // Aligns the child in its cell: a child of 60 in a cell of 100, centred, moves by 20.
            float offsetInCell = (childSize - child->SizeDelta()[axis]) * alignmentOnAxis;
            SetChildAlongAxis(child, axis, pos + offsetInCell);
        }
        // Advances by the cell, not by the child's own size, so uncontrolled children keep their
        // share of the space.
        pos += childSize + spacing_;
    }
}

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
    // Collects the children before they are summed; the vertical pass relies on this list and does
    // not rebuild it.
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
}
void HorizontalLayoutGroup::CalculateLayoutInputVertical() {
    CalcAlongAxis(1, false);
}
void HorizontalLayoutGroup::SetLayoutHorizontal() {
    SetChildrenAlongAxis(0, false);
}
void HorizontalLayoutGroup::SetLayoutVertical() {
    SetChildrenAlongAxis(1, false);
}

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, true);
}
void VerticalLayoutGroup::CalculateLayoutInputVertical() {
    CalcAlongAxis(1, true);
}
void VerticalLayoutGroup::SetLayoutHorizontal() {
    SetChildrenAlongAxis(0, true);
}
void VerticalLayoutGroup::SetLayoutVertical() {
    SetChildrenAlongAxis(1, true);
}

// Both CopyTo methods go through here, so a new shared setting has to be added here to reach the
// copies.
void HorizontalOrVerticalLayoutGroup::CopySettingsTo(HorizontalOrVerticalLayoutGroup& to) const {
    to.SetPadding(Padding());
    to.SetChildAlignment(ChildAlignment());
    to.SetSpacing(spacing_);
    to.SetChildForceExpandWidth(forceExpandWidth_);
    to.SetChildForceExpandHeight(forceExpandHeight_);
    to.SetChildControlWidth(controlWidth_);
    to.SetChildControlHeight(controlHeight_);
    to.SetReverseArrangement(reverse_);
}

Component* HorizontalLayoutGroup::CopyTo(GameObject& target) const {
    auto* copy = target.AddComponent<HorizontalLayoutGroup>();
    CopySettingsTo(*copy);
    return copy;
}

Component* VerticalLayoutGroup::CopyTo(GameObject& target) const {
    auto* copy = target.AddComponent<VerticalLayoutGroup>();
    CopySettingsTo(*copy);
    return copy;
}

}  // namespace engine::ui
