/*
 * Holds a drawable element's colour, looks up its rectangle and canvas, answers pointer hits and
 * reports changes. A new colour flags only the vertices, while enabling flags the layout as well.
 * Disabling makes Canvas forget the graphic and asks for a layout rebuild.
 */
#include "engine/ui/graphic.h"

#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/mask.h"

namespace engine::ui {

void Graphic::SetColor(const Color& color) {
    if (color_ == color) return;
    color_ = color;
    SetVerticesDirty();
}

RectTransform* Graphic::GetRectTransform() const {
    return dynamic_cast<RectTransform*>(GetTransform());
}

Canvas* Graphic::GetCanvas() const {
    for (auto* go = GetGameObject(); go; go = go->Parent())
        if (auto* c = go->GetComponent<Canvas>(); c && c->IsActiveAndEnabled()) return c;
    return nullptr;
}

void Graphic::SetLayoutDirty() {
    if (auto* rt = GetRectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

bool Graphic::Raycast(Vector2 screenPoint) const {
    if (!raycastTarget_ || !IsActiveAndEnabled() || !GetCanvas()) return false;
    auto* rt = GetRectTransform();
    if (!rt || !rt->ContainsScreenPoint(screenPoint)) return false;
    // Read only when ClipRectFor returns true; otherwise no clip limits the point.
    Rect clip;
    if (ClipRectFor(GetGameObject(), clip) && !clip.Contains(screenPoint)) return false;
    if (!CanvasGroup::GroupsBlockRaycasts(GetGameObject())) return false;
    return IsRaycastLocationValid(screenPoint);
}

void Graphic::OnEnable() {
    // The rectangle has to exist before SetAllDirty, because SetLayoutDirty does nothing without
    // one.
    if (LaidOutByRect()) RectTransform::Ensure(GetGameObject());
    SetAllDirty();
}

void Graphic::OnDisable() {
    Canvas::ForgetGraphic(this);
    SetLayoutDirty();
}

void Graphic::CopyGraphicTo(Graphic& to) const {
    to.SetColor(color_);
    to.SetRaycastTarget(raycastTarget_);
}

}  // namespace engine::ui
