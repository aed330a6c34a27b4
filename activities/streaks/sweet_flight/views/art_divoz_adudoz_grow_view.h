#pragma once
// The tree the bee climbs along: a crown at the top of the track, a trunk stretched between and
// roots at its foot, fitted to the track's height. Main thread only.
#include "engine/behaviour.h"
#include "engine/ref.h"

namespace engine::ui {
class RectTransform;
}

namespace ArtDivozAdudoz::Art {

class ArtDivozAdudozGrowView final : public engine::Behaviour {
public:
    // Set on the view asset: the crown's and the roots' heights and the three parts.
    float topHeight = 0;
    float bottomHeight = 0;
    engine::Ref<engine::ui::RectTransform> topTransform;
    engine::Ref<engine::ui::RectTransform> trunkTransform;
    engine::Ref<engine::ui::RectTransform> bottomTransform;
    engine::Ref<engine::ui::RectTransform> trunkSprite;

    void SetTreeHeight(float height);
    // The trunk keeps its width and reaches from the roots to the crown.
    void SetTrunkHeight(float height);
};

// The tree's component by the name the main view asset uses. Once.
void RegisterDivozAdudozGrowView();

}  // namespace ArtDivozAdudoz::Art
