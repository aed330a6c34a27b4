#pragma once
// A canvas that takes its sorting from the sorting groups above it: each time the helper is
// enabled, every enclosing canvas that heads a sorting group (a root canvas, or one with
// override sorting), from the nearest up, gives the canvas its sorting layer and adds its
// sorting order to the canvas's order as it was; the highest one decides. Enabling again starts
// from the order the previous enable set.
#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/ui/canvas.h"

namespace Infrastructure::Component {

class UiCanvasLayerHelper : public engine::Behaviour {
public:
    // The canvas to sort; the one on the helper's object when not set.
    engine::Ref<engine::ui::Canvas> canvas;

protected:
    void OnEnable() override;
};

}  // namespace Infrastructure::Component
