#pragma once
// RewardBubbleOpener: a reward icon's tap opener. A tap on its button shows the reward's contents
// bubble ("ArtAssetBubble") or its self-closing tip ("ArtAssetRewardTips") at the icon. A bubble
// that cannot be made is logged, never thrown into the button's handler. The entrance icon's
// reward mark carries one; the event that fills the icon gives it the reward text. An icon whose
// view asset sets `showManager` shows instead, outside the bubble manager, a copy of the shared
// contents bubble or tip of AssetsShowManager at its anchor (a box's contents only when the box
// has a bubble style).
//
//   opener->SetReward("100_50;201_2");
#include <string>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"

namespace ArtTile::ArtBubble::Bubble {

class RewardBubbleOpener : public engine::Behaviour {
public:
    // The control tapped; also the trigger that closes the bubble on a second tap.
    engine::Ref<engine::ui::Button> button;
    // Where the bubble points; the button's object when unset.
    engine::Ref<engine::Transform> bubbleParent;
    std::string reward;
    bool tips = false;
    int baseSortingOrderIndex = 0;
    // Anchors at or above this height get the bubble below them (bubble canvas units, 0 at the
    // screen's middle).
    float minPosY = 0;
    float centerDistanceOffset = 0;
    bool showManager = false;

    void SetReward(std::string text) { reward = std::move(text); }
    // Shows the bubble for `reward` (nothing while it is empty); true when the request reached
    // the bubble manager, or AssetsShowManager made a copy.
    bool Open();

protected:
    void Awake() override;

private:
    bool OpenThroughShowManager(engine::Transform* anchor);
};

}  // namespace ArtTile::ArtBubble::Bubble
