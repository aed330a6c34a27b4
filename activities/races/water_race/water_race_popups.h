#pragma once
// The boat race's windows: the classic ones, pushed through the popup manager (the join window,
// the finish window and the race window with its five lanes and three prize boxes), and the helper
// that opens them, or the art views of the "pool_pursuit" look (water_race_art_windows.cpp), and
// claims the reward.
//
//   WaterRacePopupHelper::OpenJoinWindow(false, done);   // done runs once, at the end of the road
//
// Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "activities/core/pvp_list/pvp_list_cell.h"
#include "activities/entrance/activity_timer_view.h"
#include "activities/races/water_race/water_race_system.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "home/popup_stack/popup/popup_base.h"
#include "ui_kit/animation/animation_script_progress.h"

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
    // The art race window's reward: the prize box of `rank` when a reward waits, else the end of
    // the race; then the next join window or the continuation.
    static void ClaimReward(std::int32_t rank, std::function<void()> closeAction);
    static void ShowClaimPopup(const std::string& rewardStr, std::function<void()> finishCb,
                               std::int32_t rank);
    static void DoClaim(const std::string& rewardStr);
    static void NotifyRewardClaimed();
    // The join window when a new race can be joined, else the continuation.
    static void ShowAssetPopupFinish(std::function<void()> finishAction);
    static void SendDurnelAction();
    // "claim_reward" of the race's task.
    static void SendClaim(std::int32_t taskId, std::int32_t index);
    // Waits 0.5 s, then runs the callback.
    static engine::Routine WaitForClose(std::function<void()> callback);
    static void ReportPageShow(std::int32_t loopId, bool isIconClick, std::int32_t pageType);
    static void ReportClickClose(std::int32_t loopId, bool isIconClick, std::int32_t pageType);

    static std::shared_ptr<Rules::IWaterRaceSystem> System();
    static ::Corvane::ServerData::Requests::ActivityRelated::Enums::ActivityState State();
    static std::int32_t LoopId();
    static std::string UiType();
    static bool IsNewIcon() { return UiType() == "pool_pursuit"; }
    static std::string Text(std::int32_t id, const char* fallback);

private:
    static void OpenArtJoinWindow(bool isUserClick, std::function<void()> closeAction);
    static void OpenArtFinishWindow(bool isUserClick, std::function<void()> closeAction);
    static void OpenArtRankWindow(bool isUserClick, std::function<void()> closeAction);
};

// The rank boxes of one lane.
class WaterRaceCellBoxView : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> boxRank1, boxRank2, boxRank3;
    void UpdateRankBox(std::int32_t rank);
};

// One lane of the race window: the racer's name (plain text), score and rank box; a tap on it
// shows the racer's team.
class WaterRaceCellView : public engine::Behaviour, public Pvp::IPvpListCell {
public:
    // The celebration at the target after a run to it.
    static constexpr float CelebrationSeconds = 0.5f;

    engine::Ref<WaterRaceCellBoxView> boxIconView;
    engine::Ref<engine::ui::Text> nameText, teamNameText, countText;
    engine::Ref<AnimationScript::ProgressBar::AnimationScriptWaterRaceMove> moveAni;
    engine::Ref<engine::GameObject> completeAni;

    void InitUi(const Rules::RowPtr& data);
    // The run from the last score to the score now, then the celebration when it reaches the
    // target; null without data or when the racer has not moved.
    AnimationScript::Base::AnimationScriptBase* GetMoveAsg();
    std::int32_t GetRank() const { return _cellData ? _cellData->Rank : 0; }
    std::string GetClanId() override;
    const Rules::RowPtr& Data() const { return _cellData; }

private:
    // The boat's place in its lane at a score (past the line at the target).
    engine::Vector3 BoatAt(float score) const;
    void PlaceBoat(float score);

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
    void AnimationEnd();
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
