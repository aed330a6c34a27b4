#pragma once
// A table fitted between two anchor points: its visible area spans from the top point down to
// the bottom point (its width kept), the mask follows, and the table hides itself when the gap is
// smaller than minShowSize.
//
// Points are in the space of the visible area's parent. Main thread only.
#include "engine/component.h"
#include "engine/ui/rect_transform.h"
#include "ui_kit/views/art_table_view.h"

namespace Corvane::UI {
class UiScrollMask;
}

namespace ArtCore {

class ArtLayoutTableView : public ArtTableView {
public:
    engine::Transform* topPointTransform = nullptr;
    engine::Transform* bottomPointTransform = nullptr;
    engine::Transform* maskBottomPointTransform = nullptr;
    engine::ui::RectTransform* showSize = nullptr;
    Corvane::UI::UiScrollMask* mask = nullptr;
    float minShowSize = 0;

    // Fits between the two points, then RefreshAll.
    void SetLayout();
    void AutoLayoutWithTopAndBottom(engine::ui::Vector2 top, engine::ui::Vector2 bottom);

private:
    // A point's position in the space of the visible area's parent.
    engine::ui::Vector2 PointOf(const engine::Transform* point) const;
};

}  // namespace ArtCore
