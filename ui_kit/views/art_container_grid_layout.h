#pragma once
// The grid layout of a container: items of one size in rows of colCount, left to right from the
// layout rectangle's minimum corner plus the lead padding, rows advancing towards greater y.
// A colCount below 1 lays out one item per row. Main thread only.
#include "engine/behaviour.h"
#include "engine/ui/rect_transform.h"
#include "ui_kit/views/art_container_view.h"

namespace ArtCore {

class ArtContainerGridLayout : public engine::Behaviour, public IArtContainerLayout {
public:
    // x, y: lead (left, first row); z, w: trail.
    struct Padding {
        float x = 0, y = 0, z = 0, w = 0;
    };

    Padding padding;
    engine::ui::Vector2 spacing{};
    engine::ui::Vector2 itemSize{};
    int rowCount = 0;  // not read: rows follow from the count
    int colCount = 1;

    engine::ui::Vector2 OnLayout(const std::vector<IArtContainerLayoutItem*>& items) override;

protected:
    void Start() override;

private:
    engine::ui::RectTransform* _rectTransform = nullptr;
};

}  // namespace ArtCore
