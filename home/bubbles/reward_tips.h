#pragma once
// ArtAssetRewardTips: the bubble "ArtAssetRewardTips", a self-closing tip that pops a reward's
// items out one after another at fixed spots over the anchor (at most six), holds them and then
// removes itself. A tip is made for every request; the framework's hide leaves it running.
// Its life: `nextDelay` after each item, then 0.9 s per item (n x 1.4 s with the default delay).
// A reward text that cannot be read shows nothing and removes the tip at once.
#include <memory>
#include <string>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/ui/anim/animator.h"
#include "engine/ui/canvas.h"
#include "home/bubbles/reward_parser.h"
#include "home/currency/art_currency_view.h"
#include "ui_kit/widgets/bubble/bubble_params.h"
#include "ui_kit/widgets/bubble/i_bubble.h"
#include "ui_kit/widgets/object_template.h"
#include "ui_kit/widgets/tools/sprite_group.h"

namespace ArtTile::ArtBubble::Bubble {

// One item of a tip: its icon and count, and the pop it plays.
class RewardItemAsg : public engine::Behaviour {
public:
    static constexpr const char* PlayTipAni = "prop02_Animation";

    engine::Ref<engine::anim::Animator> tipsAnimator;
    engine::Ref<ArtCurrency::View::ArtCurrencyView> artCurrencyView;
    engine::Ref<Infrastructure::Component::SpriteGroup> spriteGroup;

    void AddRewardView(const AssetData& assetData);
    void PlayAnimation();
    static engine::Routine PlayWaitForComplete(engine::Ref<engine::anim::Animator> animator);
};

class ArtAssetRewardTips : public engine::Behaviour, public Infrastructure::Bubble::IBubble {
public:
    static constexpr const char* ListPathName = "RewardItemList";
    static constexpr const char* ItemPathName = "ListItem";
    static constexpr int MaxItems = 6;
    static constexpr float HoldSecondsPerItem = 0.9f;

    engine::Ref<engine::GameObject> targetPos;
    engine::Ref<engine::ui::Canvas> SortingGroup;
    ArtCore::ObjectTemplate rewardItem;
    engine::Ref<engine::GameObject> rewardPosList;
    float nextDelay = 0.5f;

    bool IsWorldPointInBubble(engine::ui::Vector2) const override { return false; }
    float GetAutoHideSeconds() const override { return 0.5f; }
    engine::Transform* GetTransform() const override { return engine::Component::GetTransform(); }
    Infrastructure::Bubble::BubbleParamPtr GetParam() const override { return _param; }
    bool CanShow() const override { return true; }
    void DoShow(const Infrastructure::Bubble::BubbleParamPtr& param) override;
    void DoHide() override {}
    bool Reuse() const override { return false; }

    static int GetItemCount(const BubbleData& rewardData);
    void HideInternal();

private:
    static engine::Routine BuildAsg(engine::Ref<ArtAssetRewardTips> self, BubbleData rewardData);

    std::shared_ptr<const ArtCore::ArtAssetRewardTipsParam> _param;
};

}  // namespace ArtTile::ArtBubble::Bubble
