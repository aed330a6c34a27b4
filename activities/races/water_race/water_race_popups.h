#pragma once
// The boat race's classic windows, pushed through the popup manager: the join window, the finish
// window and the race window with its five lanes and three prize boxes; and the helper that opens
// them and claims the reward.
//
//   WaterRacePopupHelper::OpenJoinWindow(false, done);   // done runs once, at the end of the road
//
// Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "activities/entrance/activity_timer_view.h"
#include "activities/races/water_race/water_race_system.h"
#include "engine/ref.h"
#include "home/popup/popup_base.h"

namespace engine::ui {
class Text;
}

namespace Corvane::Activity::Systems::WaterRace {

namespace Rules = ::Corvane::ServerData::Requests::ActivityRelated::Systems::WaterRace;

class WaterRaceJoinPopupParam : public Home::Popup::PopupNoneParam {
public:
    WaterRaceJoinPopupParam() = default;
    explicit WaterRaceJoinPopupParam(bool isUserClick) : IsUserClick(isUserClick) {}
    bool IsUserClick = false;
};
class WaterRaceFinishPopupParam : public Home::Popup::PopupNoneParam {
public:
    WaterRaceFinishPopupParam() = default;
    explicit WaterRaceFinishPopupParam(bool isUserClick) : IsUserClick(isUserClick) {}
    bool IsUserClick = false;
};
class WaterRacePopupParam : public Home::Popup::PopupNoneParam {
public:
    WaterRacePopupParam() = default;
    explicit WaterRacePopupParam(bool isUserClick) : IsUserClick(isUserClick) {}
    bool IsUserClick = false;
};

class WaterRacePopupHelper {
public:
    WaterRacePopupHelper() = delete;
    static constexpr std::int32_t ActivityId = 6;
    static constexpr const char* RewardSource = "activity_water_race";

    static void OpenJoinWindow(bool isUserClick, std::function<void()> closeAction);
    static void OpenFinishWindow(bool isUserClick, std::function<void()> closeAction);
    static void OpenRankWindow(bool isUserClick, std::function<void()> closeAction);
    static void DoClaim(const std::string& rewardStr);
    static void NotifyRewardClaimed();
    // The join window when a new race can be joined, else the continuation.
    static void ShowAssetPopupFinish(std::function<void()> finishAction);
    static void SendDurnelAction();
    static void ReportPageShow(std::int32_t loopId, bool isIconClick, std::int32_t pageType);
    static void ReportClickClose(std::int32_t loopId, bool isIconClick, std::int32_t pageType);

    static std::shared_ptr<Rules::IWaterRaceSystem> System();
    static ::Corvane::ServerData::Requests::ActivityRelated::Enums::ActivityState State();
    static std::int32_t LoopId();
    static std::string UiType();
    static bool IsNewIcon() { return UiType() == "pool_pursuit"; }
    static std::string Text(std::int32_t id, const char* fallback);
};

// The rank boxes of one lane.
class WaterRaceCellBoxView : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> boxRank1, boxRank2, boxRank3;
    void UpdateRankBox(std::int32_t rank);
};

// One lane of the race window: the racer's name (plain text), score and rank box.
class WaterRaceCellView : public engine::Behaviour {
public:
    engine::Ref<WaterRaceCellBoxView> boxIconView;
    engine::Ref<engine::ui::Text> nameText, teamNameText, countText;
    engine::Ref<engine::GameObject> completeAni;

    void InitUi(const Rules::RowPtr& data);
    std::int32_t GetRank() const { return _cellData ? _cellData->Rank : 0; }
    std::string GetClanId() const;
    const Rules::RowPtr& Data() const { return _cellData; }

private:
    Rules::RowPtr _cellData;
};

class WaterRaceJoinPopup : public Home::Popup::PopupBaseV2<WaterRaceJoinPopupParam> {
public:
    engine::Ref<engine::ui::Text> titleText, discText, buttonText;
    engine::Ref<Entrance::Ui::ActivityTimerView> timerView;

    void StartButtonPressed();
    void CloseButtonPressed();

protected:
    void OnInit() override;
    void WillAppear() override;
    void WillDisappear() override;

private:
    bool UserClick() const { return Param() && Param()->IsUserClick; }
    std::int32_t _loopId = 0;
};

class WaterRaceFinishPopup : public Home::Popup::PopupBaseV2<WaterRaceFinishPopupParam> {
public:
    engine::Ref<engine::ui::Text> titleText, discText, buttonText;
    engine::Ref<Entrance::Ui::ActivityTimerView> timerView;

    void OnContinueButtonClick() { Close(); }
    void CloseButtonPressed();

protected:
    void OnInit() override;
    void WillAppear() override;
    void WillDisappear() override;

private:
    void Close();
    bool UserClick() const { return Param() && Param()->IsUserClick; }
    std::int32_t _loopId = 0;
};

class WaterRacePopup : public Home::Popup::PopupBaseV2<WaterRacePopupParam> {
public:
    static constexpr float TallHeight = 25.32f;
    static constexpr float ShortHeight = 21.16f;

    engine::Ref<engine::ui::Text> titleText, discText;
    engine::Ref<Entrance::Ui::ActivityTimerView> timerView;
    std::vector<engine::Ref<WaterRaceCellView>> cellViews;
    engine::Ref<engine::GameObject> box1Transform, box2Transform, box3Transform;

    // Runs once a showing: reports, then claims after the end or closes.
    void CloseButtonPressed();
    bool CanBeAutoDeactive() override { return false; }
    // The layout at a screen height: (scale, y position, position set).
    struct Layout {
        float scale = 1;
        float y = 0;
        bool world = false;
    };
    static Layout LayoutFor(float height);

protected:
    void WillAppear() override;
    void WillDisappear() override;

private:
    void BindData();
    void LayOut();
    void BuildLanes();
    void SetTexts();
    void PlayMoveAnimation();
    void Refresh();
    void ClaimReward();
    void ShowClaimPopup(const std::string& rewardStr, std::int32_t rank);
    void PopupFinish();
    bool UserClick() const { return Param() && Param()->IsUserClick; }

    std::vector<Rules::RowPtr> _allPlayers;
    bool _clicked = false;
    std::function<void()> _finishAction;
    std::int32_t _loopIdOnlyToReport = 0;
    std::int32_t _stateOnlyToReport = 0;
};

// The windows' components for their view assets and their asset paths. Once, at start-up.
void RegisterWaterRaceViews();

}  // namespace Corvane::Activity::Systems::WaterRace
