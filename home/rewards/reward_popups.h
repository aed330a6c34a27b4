#pragma once
// The three popups of the art reward view: one item, up to ten items in slot layouts, and the
// reward box. Each shows its items, takes the collecting tap (or collects by itself after the
// delay), sends every item to the fly target of its kind and raises "actionOnCloseClick" at the
// tap and "actionOnClaimCompleted" with the coin item's place and count once all have arrived.
//
// Slot layouts: `rewardTargets` holds "RewardItemList{n}" for n = 1..10, each with the slots
// "ListItem{n}_{i}". Main thread only; routines run on the popup and end with it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/ui/image.h"
#include "home/rewards/reward_data.h"
#include "home/rewards/reward_views.h"
#include "ui_kit/widgets/object_template.h"

namespace ArtReward::View {

class BaseRewardPopup : public engine::Behaviour {
public:
    static constexpr int RewardIteMaxCount = 10;
    static constexpr const char* ListPathName = "RewardItemList";
    static constexpr const char* ItemPathName = "ListItem";
    static constexpr const char* ActionOnCloseClick = "actionOnCloseClick";
    static constexpr const char* ActionOnClaimCompleted = "actionOnClaimCompleted";

    engine::Ref<RewardTitleView> titleView;
    engine::Ref<RewardTipView> tipView;
    engine::Ref<RewardDetailsView> detailsView;
    engine::Ref<RewardTipView> detailsTipView;

    std::vector<Def::RewardData> RewardList;
    std::string Rewards;
    float Delay = 0;
    std::optional<Def::Point> CoinPoint;
    Def::RewardData CoinData;
    engine::Vector3 PropCollectPoint{0, -9, 0};
    engine::Vector3 LifeCollectPoint{0, 9, 0};
    engine::Vector3 CoinCollectPoint{0, 9, 0};
    bool UseCoinMoveAni = false;
    bool itemAppearMaxTimeFinish = false;

    virtual void PlayAppearAnimation();
    virtual void ClickForContinue() {}
    virtual bool ItemsAppearFinish() { return true; }

    void SetPropCollectPoint(std::int32_t anchorType);
    void SetLifeCollectPoint(std::int32_t anchorType);
    void SetCoinCollectPoint(std::int32_t anchorType);
    int GetItemCount() const;
    void PlayHideAnimation();
    void AutoCollectReward(std::int32_t type);
    std::string GetClaimCompletedAction() const;
    // The fly target of an asset id.
    engine::Vector3 CollectPointOf(std::int32_t assetId) const;

protected:
    // Through the view's logic: the view above this popup.
    void RaiseAction(const std::string& uri);
    void SendAct(int actType);
    // The slot objects of the layout for `count` items; empty when the layout is incomplete.
    std::vector<engine::GameObject*> Slots(engine::GameObject* targets, int count) const;
    // Copies of the template under `center`, one per slot; records the coin's slot.
    std::vector<engine::Ref<RewardItemView>> CopyItemViews(const ArtCore::ObjectTemplate& item,
                                                           engine::GameObject* targets,
                                                           engine::GameObject* center, bool takeSlotScale);
    // Ends the items in order `collectDelay` apart; `OnAllEnded` once the last arrived.
    static engine::Routine CollectItems(engine::Ref<BaseRewardPopup> self,
                                        std::vector<engine::Ref<RewardItemView>> items, float collectDelay);
    virtual void OnClaimCompleted() = 0;

private:
    void MoveTo(engine::Vector3& point, std::int32_t anchorType);
    static engine::Routine AutoCollect(engine::Ref<BaseRewardPopup> self);
    static engine::Routine MaxAppearTime(engine::Ref<BaseRewardPopup> self);
};

class RewardOnePopup : public BaseRewardPopup {
public:
    engine::Ref<engine::ui::Image> fullScreen;
    engine::Ref<RewardItemView> rewardItem;

    void PlayAppearAnimation() override;
    void ClickForContinue() override;
    bool ItemsAppearFinish() override { return !_isClick; }
    bool IsClick() const { return _isClick; }

protected:
    void OnClaimCompleted() override;

private:
    static engine::Routine ReleaseClickAfter(engine::Ref<RewardOnePopup> self);
    bool _isClick = true;
};

class RewardMultiplePopup : public BaseRewardPopup {
public:
    engine::Ref<engine::ui::Image> fullScreen;
    ArtCore::ObjectTemplate rewardItem;
    engine::Ref<engine::GameObject> rewardTargets;
    engine::Ref<engine::GameObject> center;
    float itemNextDelay = 0.1f;
    float itemCollectDelay = 0.2f;
    std::vector<engine::Ref<RewardItemView>> rewardItemViews;

    void PlayAppearAnimation() override;
    void ClickForContinue() override;
    bool ItemsAppearFinish() override { return !_isClick; }
    bool IsClick() const { return _isClick; }

protected:
    void OnClaimCompleted() override;

private:
    static engine::Routine ShowItems(engine::Ref<RewardMultiplePopup> self);
    static engine::Routine ReleaseClickAfter(engine::Ref<RewardMultiplePopup> self);
    bool _isClick = true;
};

class RewardBoxPopup : public BaseRewardPopup {
public:
    engine::Ref<engine::ui::Image> fullScreen;
    engine::Ref<engine::GameObject> rewardBox;
    ArtCore::ObjectTemplate rewardItem;
    engine::Ref<FlyRewardBoxView> flyRewardBoxView;
    engine::Ref<engine::GameObject> rewardTargets;
    engine::Ref<engine::GameObject> center;
    float itemStartDelay = 0.5f;
    float itemNextDelay = 0.1f;
    float itemCollectDelay = 0.2f;
    std::vector<engine::Ref<RewardItemView>> rewardItemViews;

    void PlayAppearAnimation() override;
    void ClickForContinue() override;
    bool ItemsAppearFinish() override { return !_isClick; }
    void InitBox();
    void PlayRewardBoxAnim();

    bool IsClick() const { return _isClick; }
    bool IsOpenBox() const { return _isOpenBox; }
    bool IsCollect() const { return _isCollect; }

protected:
    void OnClaimCompleted() override;

private:
    static engine::Routine OpenBox(engine::Ref<RewardBoxPopup> self);
    engine::Ref<RewardBoxView> _boxView;
    bool _isOpenBox = false;
    bool _isCollect = false;
    bool _isClick = true;
};

}  // namespace ArtReward::View
