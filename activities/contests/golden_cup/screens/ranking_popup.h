#pragma once
// The ranking popup of a ranking event: the whole field best first, the player's own place and
// reward, and once the event is over the claim of that reward. Opened by the icon (IsFromClick)
// or by the home flow after the event's end; built anew at every opening and rebuilt when its
// countdown ends while it is open.
//
//   PopupManager::Instance().Push<GoldenCupPopup>(std::make_shared<GoldenCupParam>(true), done);
//
// A claim pays only a reward still Available at the press, records it in the same turn, and a
// second press does nothing. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "activities/contests/golden_cup/screens/ranking_icon_view.h"
#include "activities/contests/golden_cup/screens/ranking_list.h"
#include "engine/ref.h"
#include "home/popup_stack/popup/popup_base.h"

namespace Corvane::Activity::Systems::Contests {

class RankingPopupParam : public Home::Popup::PopupNoneParam {
public:
    RankingPopupParam() = default;
    explicit RankingPopupParam(bool isFromClick) : IsFromClick(isFromClick) {}
    bool IsFromClick = false;
};

// What the popup shows and offers at a state, with the player's place reward.
struct RankingPopupLook {
    bool inProgressBg = false, finishedBg = false, closeButton = true, claims = false, claimText = false;
    static RankingPopupLook Of(std::int32_t state, bool canClaimReward, bool hasRealReward);
};

template <class Param>
class RankingPopup : public Home::Popup::PopupBaseV2<Param> {
public:
    engine::Ref<RankingScrollView> scrollView;
    engine::Ref<engine::GameObject> activityInprogressBg, activityFinishedBg, activityFinishedButton,
        finishRewardNone, closeBtn, finishRewardBox;
    engine::Ref<RankingCellView> curPlayerCellView;
    engine::Ref<engine::ui::Text> curPlayerRankText, claimBtnText, titleText, rankText, rewardText,
        finishText;
    engine::Ref<Entrance::Ui::ActivityTimerView> timerView;
    engine::Ref<engine::GameObject> uiScrollView, uiScrollMask;

    explicit RankingPopup(const RankingScreenTraits& traits) : traits_(traits) {}

    bool CanBeReusable() override { return false; }
    void CloseButtonPressed();
    void PlayButtonPressed();
    const RankingScreenTraits& Traits() const { return traits_; }
    const RankingCellMeta* SelfCellMeta() const { return _curPlayerCellMeta.get(); }
    bool PinnedShown() const;

protected:
    void WillAppear() override;
    void WillDisappear() override;
    void Update() override;
    virtual void AutoLayout();
    // "open_activity": a running event moves its bots and ranks before the popup reads it.
    void SendDurnelAction();
    void BindData();
    void InitViews();
    void UpdateViewsActive();
    void UpdateUIText();
    void UpdateCurPlayerCellView();
    void PostClaimReward();
    void DoClaim();
    void ShowClaimPopup(const ServerData::Model::Reward2& reward);
    void CleanUp();
    void Rebuild();
    void ClosePopup();
    bool FromClick() const { return this->Param() && this->Param()->IsFromClick; }

    const RankingScreenTraits& traits_;
    std::vector<std::shared_ptr<IPvpUserInfo>> _allPlayers;
    std::vector<ITaskReward*> _allTaskRewards;
    ITaskReward* _curUserTaskRewards = nullptr;
    bool _canClaimReward = false;
    bool _hasRealReward = false;
    std::shared_ptr<RankingCellMeta> _curPlayerCellMeta;
    std::int32_t _loopIdOnlyToReport = 0;
    std::int32_t _stateOnlyToReport = 0;
    bool _pressed = false;
    bool _closing = false;
};

class GoldenCupParam final : public RankingPopupParam {
public:
    using RankingPopupParam::RankingPopupParam;
};
class FlowerFestivalPopupParam final : public RankingPopupParam {
public:
    using RankingPopupParam::RankingPopupParam;
};

extern template class RankingPopup<GoldenCupParam>;
extern template class RankingPopup<FlowerFestivalPopupParam>;

}  // namespace Corvane::Activity::Systems::Contests

namespace Corvane::Activity::Systems::GoldenCup {

using GoldenCupParam = Contests::GoldenCupParam;

class GoldenCupPopup final : public Contests::RankingPopup<GoldenCupParam> {
public:
    GoldenCupPopup() : RankingPopup(Contests::GoldenCupScreens()) {}
};

}  // namespace Corvane::Activity::Systems::GoldenCup
