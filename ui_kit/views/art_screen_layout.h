#pragma once
// ArtScreenLayout: an object placed and sized by anchoring rules against its parent layout, the
// screen or the safe area (see ArtScreen for the pass). Its size is that of its sprites (by
// scale or by drawn size) or its touch areas, unless a component on the object answers for it.
#include <vector>

#include "engine/ref.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "ui_kit/views/art_view.h"
#include "ui_kit/views/i_art_screen_layout.h"

namespace ArtCore {

class ArtScreenLayout : public ArtView, public IArtScreenLayout {
public:
    ArtScreenLayoutParam leftLayoutParam;
    ArtScreenLayoutParam topLayoutParam;
    ArtScreenLayoutParam rightLayoutParam;
    ArtScreenLayoutParam bottomLayoutParam;
    // Used when neither edge of the axis is set.
    ArtScreenLayoutParam centerXLayoutParam;
    ArtScreenLayoutParam centerYLayoutParam;
    ArtScreenLayoutParam scaleXLayoutParam;
    ArtScreenLayoutParam scaleYLayoutParam;
    // Sprites sized through their transform's scale.
    std::vector<engine::Ref<engine::ui::Image>> spriteScaleRenderers;
    // Sprites sized through their drawn size.
    std::vector<engine::Ref<engine::ui::Image>> spriteSizeRenderers;
    // Touch areas sized with the object.
    std::vector<engine::Ref<engine::ui::Graphic>> boxColliders;
    // Lay out this subtree when the object is created...
    bool enableAutoLayout = false;
    // ...or every time it is enabled instead.
    bool onEnableRelayout = false;

    engine::ui::Vector2 GetSize() const override;
    void SetSize(engine::ui::Vector2 size) override;
    engine::ui::Vector2 GetCenter() const override;
    void SetCenter(engine::ui::Vector2 center) override;
    engine::ui::Vector2 GetScale() const override;
    void SetScale(engine::ui::Vector2 scale) override;
    ArtScreenLayoutParam GetLeftParam() const override { return leftLayoutParam; }
    ArtScreenLayoutParam GetTopParam() const override { return topLayoutParam; }
    ArtScreenLayoutParam GetRightParam() const override { return rightLayoutParam; }
    ArtScreenLayoutParam GetBottomParam() const override { return bottomLayoutParam; }
    ArtScreenLayoutParam GetCenterXParam() const override { return centerXLayoutParam; }
    ArtScreenLayoutParam GetCenterYParam() const override { return centerYLayoutParam; }
    ArtScreenLayoutParam GetScaleXParam() const override { return scaleXLayoutParam; }
    ArtScreenLayoutParam GetScaleYParam() const override { return scaleYLayoutParam; }

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void LayoutSelf();
};

}  // namespace ArtCore
