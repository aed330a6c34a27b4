#pragma once
// The lead character of the level-pass celebration, which the celebration view binds.
#include <string>

#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/ui/fx/skeleton.h"
#include "ui_binding/logic/ui_logic.h"
#include "ui_kit/views/art_view.h"

namespace ArtLeadUi {

// Drives the character's skeletal animation: in once, then the idle loop; or out, then the
// action "actionOnFlyCardItemEnd" through the logic.
class ArtCharacterSpineAnim : public ArtCore::ArtView {
public:
    engine::Ref<engine::fx::SkeletonAnimation> skeletonAnimation;
    engine::Ref<Logic::Ui::UiLogic> uiLogic;
    std::string spineAppearAnimationName = "chuxian";
    std::string spineAppearDisappearName = "tuichu";
    std::string spineAppearLoopName = "xunhuan";

    // Cuts the running sequence short: true comes in, false leaves.
    void PlaySpineAnim(bool appear);
    engine::Routine PlayAppearAnim();
    engine::Routine PlayDisAppearAnim();
    // For the view asset's own use: leaves 1.1 seconds later.
    engine::Routine PlayENd();

private:
    static engine::Routine Appear(engine::Ref<ArtCharacterSpineAnim> self);
    static engine::Routine DisAppear(engine::Ref<ArtCharacterSpineAnim> self);
    static engine::Routine End(engine::Ref<ArtCharacterSpineAnim> self);
};

// The character's component type, by the name the view asset uses.
void RegisterLeadUiPartComponents();

}  // namespace ArtLeadUi
