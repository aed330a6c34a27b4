#pragma once
// A texture drawn whole (or the part its uv rectangle picks) without a sprite.
#include <memory>

#include "engine/ui/graphic.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/texture2d.h"

namespace engine::ui {

class RawImage : public Graphic, public ILayoutElement {
public:
    const std::shared_ptr<Texture2D>& GetTexture() const { return texture_; }
    void SetTexture(std::shared_ptr<Texture2D> texture);
    // The part of the texture shown, as fractions: x right and y down from its top-left.
    const Rect& UvRect() const { return uvRect_; }
    void SetUvRect(const Rect& uv);
    // Sizes the rectangle to the shown part of the texture in pixels.
    void SetNativeSize();
    Component* CopyTo(GameObject& target) const override;

    float MinWidth() const override { return 0; }
    float PreferredWidth() const override;
    float FlexibleWidth() const override { return -1; }
    float MinHeight() const override { return 0; }
    float PreferredHeight() const override;
    float FlexibleHeight() const override { return -1; }

    void PopulateDrawData(DrawData& out) const override;

private:
    std::shared_ptr<Texture2D> texture_;
    Rect uvRect_{0, 0, 1, 1};
};

}  // namespace engine::ui
