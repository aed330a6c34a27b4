#pragma once
// The layout contracts. Layout elements report minimum, preferred and flexible sizes; layout
// controllers (groups, fitters) set rectangles from them, horizontally first, then vertically.
#include "engine/behaviour.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    // Called children first, before the controllers of that axis run.
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    // A negative value means "no opinion" (a lower-priority element decides).
    virtual float MinWidth() const = 0;
    virtual float PreferredWidth() const = 0;
    virtual float FlexibleWidth() const = 0;
    virtual float MinHeight() const = 0;
    virtual float PreferredHeight() const = 0;
    virtual float FlexibleHeight() const = 0;
    virtual int LayoutPriority() const { return 0; }
};

class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

// Places its children.
class ILayoutGroup : public ILayoutController {};
// Sizes its own rectangle; runs before the groups on the same object.
class ILayoutSelfController : public ILayoutController {};

class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool IgnoreLayout() const = 0;
};

// Sizes given by hand; they win over the sizes of images, texts and groups on the same object.
class LayoutElement : public Behaviour, public ILayoutElement, public ILayoutIgnorer {
public:
    bool IgnoreLayout() const override { return ignoreLayout_; }
    void SetIgnoreLayout(bool on);
    float MinWidth() const override { return minWidth_; }
    void SetMinWidth(float v) { Set(minWidth_, v); }
    float MinHeight() const override { return minHeight_; }
    void SetMinHeight(float v) { Set(minHeight_, v); }
    float PreferredWidth() const override { return preferredWidth_; }
    void SetPreferredWidth(float v) { Set(preferredWidth_, v); }
    float PreferredHeight() const override { return preferredHeight_; }
    void SetPreferredHeight(float v) { Set(preferredHeight_, v); }
    float FlexibleWidth() const override { return flexibleWidth_; }
    void SetFlexibleWidth(float v) { Set(flexibleWidth_, v); }
    float FlexibleHeight() const override { return flexibleHeight_; }
    void SetFlexibleHeight(float v) { Set(flexibleHeight_, v); }
    int LayoutPriority() const override { return layoutPriority_; }
    void SetLayoutPriority(int v);
    Component* CopyTo(GameObject& target) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Set(float& field, float v);
    void MarkDirty();
    bool ignoreLayout_ = false;
    float minWidth_ = -1, minHeight_ = -1;
    float preferredWidth_ = -1, preferredHeight_ = -1;
    float flexibleWidth_ = -1, flexibleHeight_ = -1;
    int layoutPriority_ = 1;
};

// The sizes the layout sees for an object: of its enabled layout elements, the value of the
// highest priority that has one (minimum and flexible default to 0; preferred is at least the
// minimum).
namespace LayoutUtility {
float GetMinSize(const RectTransform& rect, int axis);
float GetPreferredSize(const RectTransform& rect, int axis);
float GetFlexibleSize(const RectTransform& rect, int axis);
inline float GetMinWidth(const RectTransform& r) {
    return GetMinSize(r, 0);
}
inline float GetPreferredWidth(const RectTransform& r) {
    return GetPreferredSize(r, 0);
}
inline float GetFlexibleWidth(const RectTransform& r) {
    return GetFlexibleSize(r, 0);
}
inline float GetMinHeight(const RectTransform& r) {
    return GetMinSize(r, 1);
}
inline float GetPreferredHeight(const RectTransform& r) {
    return GetPreferredSize(r, 1);
}
inline float GetFlexibleHeight(const RectTransform& r) {
    return GetFlexibleSize(r, 1);
}
// Whether an enabled ILayoutIgnorer on the object asks to be left out of its parent's group.
bool IgnoresLayout(const RectTransform& rect);
}  // namespace LayoutUtility

}  // namespace engine::ui
