#pragma once
// AssetsBubblePopup: a box's contents in a reward bubble, opened by code at a point rather than
// through the bubble manager. Only a box whose "config_client_asset_show" row gives a bubble
// style shows: style 1 the items, style 2 the items under the box's description; anything else
// hides at once. Its close control releases the body and hides it, which calls the
// parameters' OnClose. Main thread only.
//
//   auto param = std::make_shared<AssetPopupParam>();
//   param->Reward = RewardHelper::ParseReward("901|100_50;501_1");
//   param->PopupType = AssetsPopupType::AssetBubble;
//   param->InputPosition = iconWorldPosition;
//   popup->Show(param);
#include <cstdint>
#include <memory>

#include "engine/ref.h"
#include "engine/routine.h"
#include "home/bubbles/reward_bubble_body_view.h"
#include "home/bubbles/reward_parser.h"
#include "home/reward/assets_presentations.h"
#include "ui_kit/widgets/object_template.h"

namespace Corvane::Home::Popup::Assets::Bubble {

class AssetsBubblePopup final : public AssetsPopupBase {
public:
    static constexpr std::int32_t MaxItemCount = 10;

    engine::Ref<ArtTile::ArtBubble::Bubble::RewardBubbleBodyView> bubble;

    std::int32_t GetLimitMaxCount() const override { return MaxItemCount; }
    void Show(std::shared_ptr<AssetPopupParam> param) override;
    // The bubble shows nothing to tap through.
    void ClickForContinue() override {}
    // Points the shown bubble at another world point.
    void SetTargetPos(engine::Vector3 point);
    // Bound to the close control.
    void OnClickClose();

    // The display items (at most MaxItemCount) as the body draws them.
    ArtTile::ArtBubble::Bubble::BubbleData BodyData() const;

private:
    void ChooseContents();

    engine::RoutineHandle layout_;
};

// The popup's components for view assets.
void RegisterAssetsBubblePopupComponents();

}  // namespace Corvane::Home::Popup::Assets::Bubble
