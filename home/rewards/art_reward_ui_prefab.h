#pragma once
// The art reward view: one view asset holding the three reward popups, of which the key "type"
// shows one (1 one item, 2 several, 3 the box). Writing "rewardList" starts the show, so the
// opener writes it last; the view then raises "actionOnCloseClick" at the collecting tap and
// "actionOnClaimCompleted" (x, y, z and v of the coin item, v = -1 without one) once every item
// has arrived. Closing the view is the opener's.
//
// Main thread only.
#include <cstdint>

#include "content/Catalog/Packages/art.reward/Assets/Art/art_reward_uiprefab_prefab.h"
#include "engine/ref.h"
#include "home/rewards/reward_popups.h"
#include "ui_kit/views/art_popup_view.h"

namespace ArtReward::Art {

// The popup component of the view's root: the open view takes part in the popup stack, and
// other views tell the open reward view by this type.
class ArtAssetsPopupView : public ArtCore::ArtPopupView {};

class ArtRewardUIPrefab : public Gen::RewardUIPrefab {
public:
    static inline const char* Address = "Packages/art.reward/Assets/Art/ArtRewardUIPrefab.prefab";
    static inline const ArtCore::ArtKey<Logic::Object> actionOnClaimCompleted{"actionOnClaimCompleted"};
    static inline const ArtCore::ArtKey<Logic::Object> actionOnCloseClick{"actionOnCloseClick"};

    engine::Ref<View::RewardOnePopup> rewardOnePopup;
    engine::Ref<View::RewardMultiplePopup> rewardMultiplePopup;
    engine::Ref<View::RewardBoxPopup> rewardBoxPopup;

    // 1, 2 or 3 shows that popup alone and selects it; any other value is only stored.
    void SetType(std::int32_t type);
    // The full-screen tap: ignored while the popup collects by itself (types 1 and 2).
    void ClickForContinue();

    std::int32_t Type() const { return _type; }
    View::BaseRewardPopup* SelectedPopup() const { return _rewardPopup.Get(); }

protected:
    void Awake() override;

private:
    void OnDidRewardsSetRewardList();
    std::vector<View::BaseRewardPopup*> Popups() const;

    engine::Ref<View::BaseRewardPopup> _rewardPopup;
    std::int32_t _type = 0;
};

}  // namespace ArtReward::Art
