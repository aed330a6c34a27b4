#pragma once
// The climb's cells, as the main view asset lays them out: a task cell for the step that pays a
// task's reward (its number, whether it is reached, the reward as icons with their counts, a box
// reward as its box, the reward's state and its claim button), the same view for the top step,
// and a progress cell for a plain step (its number, a star for the start step). The track's cell
// templates sit on the rows' object. Main thread only.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "activities/streaks/sweet_flight/views/sf_item_data.h"
#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "ui_kit/widgets/object_template.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui
namespace engine::fx {
class SkeletonAnimation;
}
namespace ArtCore {
class ArtAssetBubbleDisPlayer;
class ArtAssetRewardTipsDisPlayer;
}  // namespace ArtCore

namespace ArtDivozAdudoz::Art {

// One item the reward shows: its asset and count (0 for a box, which shows no count).
struct ShownReward {
    std::int32_t AssetId = 0;
    std::int32_t Count = 0;

    friend bool operator==(const ShownReward&, const ShownReward&) = default;
};

// The items of a step's reward text: a box reward is its box alone, otherwise every item with its
// count in the text's order; nothing for an empty or unreadable text.
std::vector<ShownReward> RewardItemsOf(const Def::SFItemData& item);

class ArtDivozAdudozTaskUIPrefab;
class ArtSpineSpineSlotModify;
class ArtSweetSpineChangeView;

// A tap on a step's reward: the bubble lists the reward's items, and taps are held off while it
// opens, 0.7 s an item and 0.5 s more (one item 1.2 s, three 2.6 s).
class ArtDivozAdudozAssetRewardTips final : public engine::Behaviour {
public:
    // Set on the view asset: the cell whose step it shows, and the bubble's displayer.
    engine::Ref<ArtDivozAdudozTaskUIPrefab> cell;
    engine::Ref<ArtCore::ArtAssetRewardTipsDisPlayer> _disPlayer;
    engine::Ref<engine::ui::Button> button;
    // The page's input mask, given by the main view; may be absent.
    engine::Ref<engine::GameObject> pointClickMask;

    void OnClick();
    // How long a reward text holds taps off.
    static float MaskSeconds(const std::string& reward);

protected:
    void Awake() override;

private:
    static engine::Routine HoldTaps(engine::Ref<engine::GameObject> mask, float seconds);
};

// A tap on a step's reward opens the asset bubble listing its items; taps go on meanwhile.
class ArtDivozAdudozRewardBubble final : public engine::Behaviour {
public:
    // Set on the view asset: the cell whose step it shows, the bubble's displayer, the button.
    engine::Ref<ArtDivozAdudozTaskUIPrefab> cell;
    engine::Ref<ArtCore::ArtAssetBubbleDisPlayer> _disPlayer;
    engine::Ref<engine::ui::Button> button;

    void OnClick();

protected:
    void Awake() override;
};

class ArtDivozAdudozTaskUIPrefab : public engine::Behaviour {
public:
    // Set on the view asset.
    engine::Ref<engine::ui::Text> indexSetText;
    engine::Ref<engine::GameObject> statusFinishedSetActive;
    engine::Ref<engine::GameObject> statusUnfinishedSetActive;
    engine::Ref<engine::GameObject> rewardStatusCantReceiveSetActive;
    engine::Ref<engine::GameObject> rewardStatusCanReceiveSetActive;
    engine::Ref<engine::GameObject> rewardStatusHasReceivedSetActive;
    // Where the reward's icons are laid out side by side, each `rewardCellSize` wide and its
    // icon drawn at `rewardIconScale` of the icon template's size.
    engine::Ref<engine::GameObject> rewardRoot;
    float rewardCellSize = 60;
    float rewardIconScale = 1;
    engine::Ref<engine::GameObject> claimButtonGo;
    engine::Ref<engine::ui::Button> claimButton;
    engine::Ref<ArtDivozAdudozAssetRewardTips> rewardTips;
    // The flower: its skeleton under `spineAnimaRoot` waits closed for its opening, which plays
    // `spineName` after `flowerOpenAnimDelay`; once open the objects of `hideRoot` stand instead.
    std::string spineName = "1";
    engine::Ref<engine::fx::SkeletonAnimation> skeletonAnimation;
    engine::Ref<engine::GameObject> spineAnimaRoot;
    std::vector<engine::Ref<engine::GameObject>> hideRoot;
    float flowerOpenAnimDelay = 0.4f;
    // A box reward's art drawn inside the flower: the art of each box, and the flower's slot
    // that takes it.
    engine::Ref<ArtSweetSpineChangeView> _spineChangeView;
    engine::Ref<ArtSpineSpineSlotModify> _slotModify;

    // Runs when the claim button is pressed while the step may be claimed.
    std::function<void(const Def::SFItem&)> onClaim;

    void SetItem(const Def::SFItem& item);
    // Shows the claim button; it shows only for a step that may be claimed.
    void SetClaimButtonVisible(bool visible);
    // The claim button comes up as the bee reaches the step.
    void PlayClaimButtonVisibleAnim();

    // True: the flower waits closed, held at the first frame of its opening; false: it is open.
    void SetSpineStyle(bool show);
    void SetToSpineStartPose();
    void SpineActive(bool active);
    engine::Routine PlaySpineFlowerOpenAnim();
    // Starts the opening on this view; the step's flower counts as open from now on.
    void ShowFlowerOpenSpineAnim();
    // The step's box art goes into the flower; the flower's own art stays for the box 915, for a
    // reward without art of its own and for a flower not shown.
    void OnDidSetCurrencyIdSetCurrencyType(std::int32_t currencyId);

    const Def::SFItem& Item() const { return item_; }
    const std::vector<ShownReward>& Rewards() const { return rewards_; }
    bool ClaimShown() const;
    void SetClickMask(engine::GameObject* mask);

protected:
    void Awake() override;

private:
    void DrawRewards();

    Def::SFItem item_;
    std::vector<ShownReward> rewards_;
    std::string drawnReward_;
    bool drawn_ = false;
    // The flower's state as last applied: a row drawn again keeps an opening under way.
    std::optional<bool> spineStyle_;
    std::optional<std::int32_t> currencyId_;
};

// The last task's reward step, above the table.
class ArtDivozAdudozTopTaskUIPrefab final : public ArtDivozAdudozTaskUIPrefab {
public:
    void SetTopTaskItem(const Def::SFItem& item) { SetItem(item); }
};

class ArtDivozAdudozProgressUIPrefab final : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Text> indexSetText;
    engine::Ref<engine::GameObject> statusFinishedSetActive;
    engine::Ref<engine::GameObject> statusUnfinishedSetActive;
    engine::Ref<engine::GameObject> starGo;
    engine::Ref<engine::GameObject> textGo;

    void SetItem(const Def::SFItem& item);
    const Def::SFItem& Item() const { return item_; }

private:
    // The start step shows a star instead of its number.
    void OnDidIndexSetText(const std::string& text);

    Def::SFItem item_;
};

// The rows' cell templates: a task step ("type" 1) gets the task cell, a plain step the progress
// cell.
class ArtDivozAdudozTrackCells final : public engine::Behaviour {
public:
    ArtCore::ObjectTemplate taskCell;
    ArtCore::ObjectTemplate progressCell;

    // A new cell for the step under `parent`, its item set; null without a template.
    engine::GameObject* Make(const Def::SFItem& item, engine::GameObject* parent) const;
};

// The cells' components by the names the main view asset uses. Once.
void RegisterDivozAdudozCells();

}  // namespace ArtDivozAdudoz::Art
