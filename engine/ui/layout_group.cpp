/*
 * Gives the layout groups their child list, alignment arithmetic and change detection. Derived
 * groups fill the totals from the collected children and place them through SetChildAlongAxis. A
 * snapshot of the group's size and its children's sizes is compared on each check, and a
 * difference asks for a rebuild.
 */
#include "engine/ui/layout_group.h"

#include "engine/game_object.h"

namespace engine::ui {

void LayoutGroup::SetPadding(const RectOffset& p) {
    Set(padding_, p);
}
void LayoutGroup::SetChildAlignment(TextAnchor a) {
    Set(childAlignment_, a);
}

RectTransform* LayoutGroup::GetRectTransform() const {
    return dynamic_cast<RectTransform*>(GetTransform());
}

// Rebuilds the child list that the later passes read, so a derived class that overrides this must
// call it before using rectChildren_.
void LayoutGroup::CalculateLayoutInputHorizontal() {
    rectChildren_.clear();
    auto* go = GetGameObject();
    for (std::size_t i = 0; i < go->ChildCount(); ++i) {
        GameObject* child = go->Child(i);
        if (!child->ActiveInHierarchy() || child->DestroyPending()) continue;
        auto* rt = dynamic_cast<RectTransform*>(child->GetTransform());
        if (!rt || LayoutUtility::IgnoresLayout(*rt)) continue;
        rectChildren_.push_back(rt);
    }
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    totalMin_[axis] = totalMin;
    totalPreferred_[axis] = totalPreferred;
    totalFlexible_[axis] = totalFlexible;
}

// Reads the anchor as a 3 by 3 table: value 5 is column 2, row 1, giving 1 across and 0.5 down.
float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    int a = static_cast<int>(childAlignment_);
    return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

// Size 400, paddings 10 and 20 and content 300 leave a surplus of 70; centred, the content starts
// at 10 + 35 = 45. A negative surplus moves the start back instead.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    float required = requiredSpaceWithoutPadding +
                     static_cast<float>(axis == 0 ? padding_.Horizontal() : padding_.Vertical());
    float available = GetRectTransform()->GetRect().Size()[axis];
    float surplus = available - required;
    return static_cast<float>(axis == 0 ? padding_.left : padding_.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
    child->SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top,
                                         pos, size);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos) {
    SetChildAlongAxis(child, axis, pos, child->SizeDelta()[axis]);
}

// Uses the same child filter as CalculateLayoutInputHorizontal; keep the two in step. Child order
// counts in the comparison, positions do not.
LayoutGroup::Snapshot LayoutGroup::Take() const {
    Snapshot s;
    auto* rt = GetRectTransform();
    if (!rt) return s;
    s.size = rt->GetRect().Size();
    auto* go = GetGameObject();
    for (std::size_t i = 0; i < go->ChildCount(); ++i) {
        GameObject* child = go->Child(i);
        if (!child->ActiveInHierarchy() || child->DestroyPending()) continue;
        auto* c = dynamic_cast<RectTransform*>(child->GetTransform());
        if (!c || LayoutUtility::IgnoresLayout(*c)) continue;
        s.children.emplace_back(c, c->SizeDelta());
    }
    return s;
}

// Makes the present state the baseline, so sizes the group has written to its children do not
// count as changes at the next check.
void LayoutGroup::LayoutRebuilt() {
    last_ = Take();
}

void LayoutGroup::CheckForLayoutChanges() {
    if (IsActiveAndEnabled() && !(Take() == last_)) SetDirty();
}

void LayoutGroup::SetDirty() {
    if (!IsActiveAndEnabled()) return;
    if (auto* rt = GetRectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

void LayoutGroup::OnEnable() {
    // Comes first because SetDirty needs a RectTransform to mark.
    RectTransform::Ensure(GetGameObject());
    LayoutRebuilder::Watch(this);
    SetDirty();
}

void LayoutGroup::OnDisable() {
    LayoutRebuilder::Unwatch(this);
    rectChildren_.clear();
    if (auto* rt = GetRectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

}  // namespace engine::ui
