/*
 * A texture region is drawn as one quad filling the object's rectangle, and that region's pixel
 * size serves as the preferred layout size. Setters mark the graphic dirty only when the value
 * really changes.
 */
#include "engine/ui/raw_image.h"

#include <cmath>

#include "engine/game_object.h"
#include "engine/ui/draw_data.h"

namespace engine::ui {

void RawImage::SetTexture(std::shared_ptr<Texture2D> texture) {
    if (texture == texture_) return;
    texture_ = std::move(texture);
    SetAllDirty();
}

void RawImage::SetUvRect(const Rect& uv) {
    if (uv == uvRect_) return;
    uvRect_ = uv;
    SetAllDirty();
}

// The absolute value keeps a mirrored region's size positive: a 256 pixel texture with uv width
// -0.5 prefers 128.
float RawImage::PreferredWidth() const {
    return texture_ ? float(texture_->Width()) * std::abs(uvRect_.width) : 0;
}
float RawImage::PreferredHeight() const {
    return texture_ ? float(texture_->Height()) * std::abs(uvRect_.height) : 0;
}

void RawImage::SetNativeSize() {
    auto* rt = GetRectTransform();
    if (!rt || !texture_) return;
    // With both anchors at one point the parent contributes nothing, so the size delta is the size
    // itself.
    rt->SetAnchorMax(rt->AnchorMin());
    rt->SetSizeDelta({PreferredWidth(), PreferredHeight()});
    SetAllDirty();
}

void RawImage::PopulateDrawData(DrawData& out) const {
    auto* rt = GetRectTransform();
    if (!rt) return;
    const Rect r = rt->GetRect();
    if (r.width <= 0 || r.height <= 0) return;
    // The quad is built in the object's own space in a scratch list, then its corners are
    // transformed before it joins the output.
    DrawData local;
    local.AddRect(texture_, r, {uvRect_.x, uvRect_.y}, {uvRect_.XMax(), uvRect_.YMax()}, GetColor());
    out.AddQuad(texture_, TransformQuad(local.batches.front().quads.front(), rt->LocalToWorld()));
}

Component* RawImage::CopyTo(GameObject& target) const {
    auto* copy = target.AddComponent<RawImage>();
    CopyGraphicTo(*copy);
    copy->SetTexture(texture_);
    copy->SetUvRect(uvRect_);
    return copy;
}

}  // namespace engine::ui
