#pragma once
// ArtAssetBubble: the bubble "ArtAssetBubble" that lists what a reward holds, next to the tapped
// reward icon; made once by the bubble provider and reused. A reward text that cannot be read
// shows an error line instead of items.
//
//   BubbleManager::Instance().ShowBubble(std::make_shared<ArtCore::ArtAssetBubbleParam>(
//       "100_50;201_2", 0, minPosY, icon, iconRect, 0));
#include <memory>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/ui/canvas.h"
#include "home/bubbles/reward_bubble_body_view.h"
#include "ui_kit/widgets/bubble/bubble_params.h"
#include "ui_kit/widgets/bubble/i_bubble.h"
#include "ui_kit/widgets/object_template.h"

namespace ArtTile::ArtBubble::Bubble {

class ArtAssetBubble : public engine::Behaviour, public Infrastructure::Bubble::IBubble {
public:
    // The error line's text.
    static constexpr int ErrorTextId = 106600;

    engine::Ref<RewardBubbleBodyView> bubble;
    float autoDismissSecond = 3;
    ArtCore::ObjectTemplate rewardItem;
    // Drawing order of the bubble, counted from the bubbles' canvas.
    engine::Ref<engine::ui::Canvas> SortingGroup;

    bool IsWorldPointInBubble(engine::ui::Vector2 worldPoint) const override;
    float GetAutoHideSeconds() const override { return autoDismissSecond; }
    engine::Transform* GetTransform() const override { return engine::Component::GetTransform(); }
    Infrastructure::Bubble::BubbleParamPtr GetParam() const override { return _param; }
    bool CanShow() const override { return true; }
    void DoShow(const Infrastructure::Bubble::BubbleParamPtr& param) override;
    void DoHide() override;
    bool Reuse() const override { return true; }

    void SetRewardView(const BubbleData& rewardData);
    // Whether the last show found nothing it could show.
    bool ShowsError() const { return showsError_; }

private:
    std::shared_ptr<const ArtCore::ArtAssetBubbleParam> _param;
    bool showsError_ = false;
};

}  // namespace ArtTile::ArtBubble::Bubble
