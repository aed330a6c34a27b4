#pragma once
// Sizes its own rectangle to the minimum or preferred size of its layout (a group, a text).
#include "engine/behaviour.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_rebuilder.h"

namespace engine::ui {

class ContentSizeFitter : public Behaviour, public ILayoutSelfController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode HorizontalFit() const { return horizontal_; }
    void SetHorizontalFit(FitMode m);
    FitMode VerticalFit() const { return vertical_; }
    void SetVerticalFit(FitMode m);
    Component* CopyTo(GameObject& target) const override;

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Fit(int axis);
    void SetDirty();
    FitMode horizontal_ = FitMode::Unconstrained;
    FitMode vertical_ = FitMode::Unconstrained;
};

}  // namespace engine::ui
