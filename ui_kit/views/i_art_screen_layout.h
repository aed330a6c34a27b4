#pragma once
// What the screen layout pass places and sizes: an object's size, centre and scale in its
// parent's space, and its eight rules.
#include "engine/ui/rect_transform.h"
#include "ui_kit/views/art_screen_layout_param.h"

namespace ArtCore {

class IArtScreenLayout {
public:
    virtual ~IArtScreenLayout() = default;

    virtual engine::ui::Vector2 GetSize() const = 0;
    virtual void SetSize(engine::ui::Vector2 size) = 0;
    virtual engine::ui::Vector2 GetCenter() const = 0;
    virtual void SetCenter(engine::ui::Vector2 center) = 0;
    virtual engine::ui::Vector2 GetScale() const = 0;
    virtual void SetScale(engine::ui::Vector2 scale) = 0;
    virtual ArtScreenLayoutParam GetLeftParam() const = 0;
    virtual ArtScreenLayoutParam GetTopParam() const = 0;
    virtual ArtScreenLayoutParam GetRightParam() const = 0;
    virtual ArtScreenLayoutParam GetBottomParam() const = 0;
    virtual ArtScreenLayoutParam GetCenterXParam() const = 0;
    virtual ArtScreenLayoutParam GetCenterYParam() const = 0;
    virtual ArtScreenLayoutParam GetScaleXParam() const = 0;
    virtual ArtScreenLayoutParam GetScaleYParam() const = 0;
};

}  // namespace ArtCore
