#pragma once
// The base of the layout groups: padding, child alignment, the children it lays out and the
// sizes it reports to its own parent.
#include <vector>

#include "engine/behaviour.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int Horizontal() const { return left + right; }
    int Vertical() const { return top + bottom; }
    friend bool operator==(const RectOffset&, const RectOffset&) = default;
};

class LayoutGroup : public Behaviour, public ILayoutElement, public ILayoutGroup, public ILayoutWatcher {
public:
    const RectOffset& Padding() const { return padding_; }
    void SetPadding(const RectOffset& p);
    TextAnchor ChildAlignment() const { return childAlignment_; }
    void SetChildAlignment(TextAnchor a);

    // Active children that take part (not ignoring layout), as of the last input calculation.
    const std::vector<RectTransform*>& RectChildren() const { return rectChildren_; }

    void CalculateLayoutInputHorizontal() override;
    float MinWidth() const override { return totalMin_[0]; }
    float PreferredWidth() const override { return totalPreferred_[0]; }
    float FlexibleWidth() const override { return totalFlexible_[0]; }
    float MinHeight() const override { return totalMin_[1]; }
    float PreferredHeight() const override { return totalPreferred_[1]; }
    float FlexibleHeight() const override { return totalFlexible_[1]; }

    void CheckForLayoutChanges() override;
    void LayoutRebuilt() override;
    RectTransform* GetRectTransform() const;

protected:
    LayoutGroup() = default;
    void OnEnable() override;
    void OnDisable() override;

    void SetDirty();
    float GetTotalMinSize(int axis) const { return totalMin_[axis]; }
    float GetTotalPreferredSize(int axis) const { return totalPreferred_[axis]; }
    float GetTotalFlexibleSize(int axis) const { return totalFlexible_[axis]; }
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    // Where content of this size (padding excluded) starts along the axis, from the left or top.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float GetAlignmentOnAxis(int axis) const;
    // Pins the child to the left (x) or top (y) edge at `pos`, with this size, or keeping its own.
    void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size);
    void SetChildAlongAxis(RectTransform* child, int axis, float pos);

    template <class T>
    void Set(T& field, const T& v) {
        if (field == v) return;
        field = v;
        SetDirty();
    }

    std::vector<RectTransform*> rectChildren_;

private:
    struct Snapshot {
        Vector2 size;
        std::vector<std::pair<RectTransform*, Vector2>> children;  // and their size deltas
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot Take() const;

    RectOffset padding_{};
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
    Vector2 totalMin_{}, totalPreferred_{}, totalFlexible_{};
    Snapshot last_{};
};

}  // namespace engine::ui
