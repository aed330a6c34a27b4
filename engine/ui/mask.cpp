/*
 * Masks turn their rectangle into a clip area in screen pixels, and a walk up the parents combines
 * those areas into the one that applies to an object. Nothing is cached, so each query reads the
 * current transforms and padding.
 */
#include "engine/ui/mask.h"

#include "engine/game_object.h"
#include "engine/ui/canvas.h"

namespace engine::ui {

Rect Mask::ClipRect() const {
    auto* rt = dynamic_cast<RectTransform*>(GetTransform());
    return rt ? rt->WorldRect() : Rect{};
}

Rect RectMask2D::ClipRect() const {
    auto* rt = dynamic_cast<RectTransform*>(GetTransform());
    if (!rt) return {};
    Rect r = rt->WorldRect();
    float x0 = r.XMin() + padding_.left, y0 = r.YMin() + padding_.bottom;
    float x1 = r.XMax() - padding_.right, y1 = r.YMax() - padding_.top;
    // Padding wider than the rectangle collapses it to a line midway between the crossed edges: 0
    // to 10 with 8 left and 6 right gives 8 and 4, so both become 6.
    if (x1 < x0) x0 = x1 = (x0 + x1) / 2;
    if (y1 < y0) y0 = y1 = (y0 + y1) / 2;
    return Rect::MinMax(x0, y0, x1, y1);
}

bool ClipRectFor(const GameObject* go, Rect& out) {
    bool clipped = false;
    for (const GameObject* p = go ? go->Parent() : nullptr; p; p = p->Parent()) {
        if (!p->ActiveInHierarchy()) continue;
        for (auto* m : p->GetComponents<Mask>()) {
            if (!m->IsActiveAndEnabled()) continue;
            // The first mask overwrites out, so its incoming value is irrelevant; without a mask
            // it stays untouched.
            out = clipped ? out.Intersect(m->ClipRect()) : m->ClipRect();
            clipped = true;
        }
        for (auto* m : p->GetComponents<RectMask2D>()) {
            if (!m->IsActiveAndEnabled()) continue;
            out = clipped ? out.Intersect(m->ClipRect()) : m->ClipRect();
            clipped = true;
        }
        // Tested after the masks on the same object, so a mask on the overriding canvas still
        // clips, while those above it do not.
        if (auto* c = p->GetComponent<Canvas>(); c && c->IsActiveAndEnabled() && c->OverrideSorting()) break;
    }
    return clipped;
}

Component* Mask::CopyTo(GameObject& target) const {
    auto* copy = target.AddComponent<Mask>();
    copy->SetShowMaskGraphic(showMaskGraphic_);
    return copy;
}

Component* RectMask2D::CopyTo(GameObject& target) const {
    auto* copy = target.AddComponent<RectMask2D>();
    copy->SetPadding(padding_);
    return copy;
}

}  // namespace engine::ui
