#pragma once
// Images: a sprite (or plain colour) drawn simple, nine-sliced with unscaled borders, or filled
// part way (horizontal, vertical or radial), optionally keeping the sprite's aspect ratio.
#include <memory>

#include "engine/ui/graphic.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/sprite.h"

namespace engine::ui {

class Image : public Graphic, public ILayoutElement {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // Fill origins by method (FillOrigin() is one of these as an int).
    enum class OriginHorizontal { Left, Right };
    enum class OriginVertical { Bottom, Top };
    enum class Origin90 { BottomLeft, TopLeft, TopRight, BottomRight };
    enum class Origin180 { Bottom, Left, Top, Right };
    enum class Origin360 { Bottom, Right, Top, Left };

    const std::shared_ptr<Sprite>& GetSprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite);
    Type GetType() const { return type_; }
    void SetType(Type type);
    bool PreserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool on);
    // Sliced: whether the middle slice is drawn.
    bool FillCenter() const { return fillCenter_; }
    void SetFillCenter(bool on);
    FillMethod GetFillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method);
    // 0..1 (clamped); below 0.001 nothing is drawn.
    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);
    // Radial fills sweep like a clock hand when set, the other way when not.
    bool FillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool on);
    int FillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin);
    // Scales the sliced borders down (above 1) or up (below 1).
    float PixelsPerUnitMultiplier() const { return pixelsPerUnitMultiplier_; }
    void SetPixelsPerUnitMultiplier(float v);

    // Sprite pixels per canvas unit: the sprite's pixels per unit over the canvas's reference.
    float PixelsPerUnit() const;
    // Sizes the rectangle to the sprite's pixel size (in canvas units).
    void SetNativeSize();

    // The local rectangle the picture covers (the rect, narrowed when keeping the aspect).
    Rect DrawingRect() const;

    // ILayoutElement: the sprite's size (for sliced, its borders).
    float MinWidth() const override { return 0; }
    float PreferredWidth() const override;
    float FlexibleWidth() const override { return -1; }
    float MinHeight() const override { return 0; }
    float PreferredHeight() const override;
    float FlexibleHeight() const override { return -1; }

    void PopulateDrawData(DrawData& out) const override;
    Component* CopyTo(GameObject& target) const override;

private:
    void Changed();
    void AddSimple(DrawData& out, const Matrix2D& m) const;
    void AddSliced(DrawData& out, const Matrix2D& m) const;
    void AddFilled(DrawData& out, const Matrix2D& m) const;

    std::shared_ptr<Sprite> sprite_;
    Type type_ = Type::Simple;
    bool preserveAspect_ = false;
    bool fillCenter_ = true;
    FillMethod fillMethod_ = FillMethod::Radial360;
    float fillAmount_ = 1;
    bool fillClockwise_ = true;
    int fillOrigin_ = 0;
    float pixelsPerUnitMultiplier_ = 1;
};

}  // namespace engine::ui
