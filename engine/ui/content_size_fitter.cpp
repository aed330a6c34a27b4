/*
 * Keeps deciding on a size apart from applying it. Changing a mode or enabling only marks the
 * rectangle for a layout rebuild; the size is written when the layout calls SetLayoutHorizontal
 * and SetLayoutVertical, which run Fit for axis 0 and axis 1.
 */
#include "engine/ui/content_size_fitter.h"

#include "engine/game_object.h"

namespace engine::ui {

void ContentSizeFitter::SetHorizontalFit(FitMode m) {
    if (horizontal_ == m) return;
    horizontal_ = m;
    SetDirty();
}

void ContentSizeFitter::SetVerticalFit(FitMode m) {
    if (vertical_ == m) return;
    vertical_ = m;
    SetDirty();
}

// An unconstrained axis returns before any write, so its size stays whatever the anchors or other
// code made it.
void ContentSizeFitter::Fit(int axis) {
    FitMode mode = axis == 0 ? horizontal_ : vertical_;
    auto* rt = dynamic_cast<RectTransform*>(GetTransform());
    if (mode == FitMode::Unconstrained || !rt) return;
    float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*rt, axis)
                                          : LayoutUtility::GetPreferredSize(*rt, axis);
    rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical,
                                  size);
}

void ContentSizeFitter::SetDirty() {
    if (!IsActiveAndEnabled()) return;
    if (auto* rt = dynamic_cast<RectTransform*>(GetTransform())) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

void ContentSizeFitter::OnEnable() {
    RectTransform::Ensure(GetGameObject());
    SetDirty();
}

// Marks the rectangle directly, because SetDirty would drop the request once the component no
// longer counts as active and enabled.
void ContentSizeFitter::OnDisable() {
    if (auto* rt = dynamic_cast<RectTransform*>(GetTransform())) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

Component* ContentSizeFitter::CopyTo(GameObject& target) const {
    auto* copy = target.AddComponent<ContentSizeFitter>();
    copy->SetHorizontalFit(horizontal_);
    copy->SetVerticalFit(vertical_);
    return copy;
}

}  // namespace engine::ui
