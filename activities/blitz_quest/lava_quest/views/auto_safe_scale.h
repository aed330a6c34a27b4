#pragma once
// Fits a part of the lava race's popups to the screen's aspect: on a screen wider than the
// layout it was made for, the part shrinks by the ratio of the two aspects (never below its
// minimum, when set, unless only one axis falls under it), and grows on a taller one only when
// asked; a pad keeps the layout. It changes the scale, or the part's size with `isChangeSize`.
#include <optional>

#include "engine/behaviour.h"
#include "engine/component.h"
#include "engine/ui/rect_transform.h"

namespace ArtViziReruv::View {

class AutoSafeScale final : public engine::Behaviour {
public:
    engine::ui::Vector2 baseSize{720, 1280};
    bool isChangeSize = false;
    bool enableMinScale = false;
    engine::Vector3 minScale{0, 0, 0};
    bool isAwakeTrigger = false;
    bool enableMagnify = false;

    struct Fit {
        engine::Vector3 scale;
        std::optional<engine::ui::Vector2> size;
    };
    // The part's scale and size on `screen`; unchanged on a pad or at the same aspect.
    Fit Compute(bool isPad, engine::ui::Vector2 screen, engine::Vector3 scale,
                engine::ui::Vector2 size) const;
    void SetSafeScale();

protected:
    void Awake() override;
    void Start() override;
};

void RegisterAutoSafeScale();

}  // namespace ArtViziReruv::View
