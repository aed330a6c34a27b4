/*
 * Drives the race's join, race and finish windows, from opening and page reports to claims and the
 * prize popup. The static helper reads state from the request layer and sends actions; the windows
 * call it and read the state again after a claim, as a claim can change it. The race window takes
 * rows from the system, fills its lanes, plays their runs as one track, then claims when it closes
 * on an ended race. A close action is passed from window to window, so the home flow resumes after
 * the last one. The registration at the end binds component fields and buttons.
 */
#include "activities/races/water_race/water_race_popups.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <utility>

#include "activities/entrance/activity_helpers.h"
#include "activities/races/water_race/art/art_water_race_views.h"
#include "core/log/log_manager.h"
#include "core/platform/coroutine_util.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/view/component_registry.h"
#include "engine/ui/view/field_readers.h"
#include "engine/waits.h"
#include "home/popup_stack/home_services.h"
#include "home/popup_stack/popup/popup_manager.h"
#include "launch/language/language_manager.h"
#include "state/rules/request.h"
#include "state/rules/reward_helper.h"
#include "state/store/corvane_durnel.h"
#include "ui_binding/views/art_act_service.h"
#include "ui_kit/animation/animation_script_creator.h"
#include "ui_kit/animation/animation_script_group_builder.h"
#include "ui_kit/layout/layout_control.h"
#include "ui_kit/widgets/world_space.h"

namespace Corvane::Activity::Systems::WaterRace {

namespace {

using Basic::Log::LogManager;
using ServerData::Requests::Request;
using ServerData::Requests::ActivityRelated::ActivityType;
using ServerData::Requests::ActivityRelated::Enums::ActivityState;
using ServerData::Requests::ActivityRelated::System::Interface::IInfo;

constexpr std::int32_t kType = WaterRacePopupHelper::ActivityId;
constexpr std::int32_t kFinishedStateText = 151309;

void SetText(const engine::Ref<engine::ui::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

// Replaces the first {0} only, and the 3 is the length of that mark: "Beat {0} levels" with "15"
// becomes "Beat 15 levels". Text without the mark comes back unchanged, so a translation may drop
// it.
std::string Format(std::string text, const std::string& value) {
    if (const auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
    return text;
}

std::shared_ptr<IInfo> Info() {
    return Request::GetInfo<IInfo>(ActivityType::WaterRace);
}

void DoAction(const char* name, Logic::List args) {
    ServerData::Durnel::DoAction(name, std::move(args));
}

// The pair selects what the claim does: (0, 0) joins from the join window, (1, 0) settles an ended
// race, and (-1, -1) is sent by the race window for its save alone.
void ClaimAction(std::int32_t taskId, std::int32_t index) {
    DoAction("claim_reward", Logic::List{Logic::Object::Make<ActivityType>(ActivityType::WaterRace),
                                         Logic::Object(taskId), Logic::Object(index)});
}

// Page types other than JoinTask and InTask are reported as Expired, so the finish window's
// TaskResult is too.
ActivityState PageState(std::int32_t pageType) {
    switch (static_cast<ActivityPageType>(pageType)) {
        case ActivityPageType::JoinTask:
            return ActivityState::CanJoin;
        case ActivityPageType::InTask:
            return ActivityState::Active;
        default:
            return ActivityState::Expired;
    }
}

// The parameters are taken by value because the coroutine keeps them across the wait; references
// to a caller's temporaries would dangle by then.
engine::Routine After(float seconds, std::function<void()> action) {
    auto wait = engine::WaitSeconds(seconds);
    co_yield std::move(wait);
    if (action) action();
}

// A null onFinish is allowed: the join and finish windows pass one, and only the race window
// reacts to the timer's end.
void BindTimer(const engine::Ref<Entrance::Ui::ActivityTimerView>& timer, std::function<void()> onFinish) {
    if (!timer) return;
    timer->Init(kType, std::move(onFinish));
    timer->SetStateText(kFinishedStateText);
}

// A racer or team name shows as written, markup and all.
void SetPlainText(const engine::Ref<engine::ui::Text>& text, const std::string& value) {
    if (!text) return;
    text->SetSupportRichText(false);
    text->SetText(value);
}

}  // namespace

// --- the helper ---

std::shared_ptr<Rules::IWaterRaceSystem> WaterRacePopupHelper::System() {
    return Request::GetSystem<Rules::IWaterRaceSystem>(ActivityType::WaterRace);
}

// Without an info the race counts as NotEnable, which opens no window and allows no claim in the
// callers that test the state.
ActivityState WaterRacePopupHelper::State() {
    auto info = Info();
    return info ? info->GetState() : ActivityState::NotEnable;
}

// Gives 0 when there is no info or no loop, so page reports still carry a number.
std::int32_t WaterRacePopupHelper::LoopId() {
    auto info = Info();
    auto loop = info ? info->GetLoopInfo() : nullptr;
    return loop ? loop->Id : 0;
}

std::string WaterRacePopupHelper::UiType() {
    auto system = System();
    return system ? system->GetUiType() : std::string();
}

std::string WaterRacePopupHelper::Text(std::int32_t id, const char* fallback) {
    return Basic::Language::LanguageManager::Instance().GetTextWithId(id, fallback);
}

void WaterRacePopupHelper::SendDurnelAction() {
    DoAction("open_activity", Logic::List{Logic::Object::Make<ActivityType>(ActivityType::WaterRace)});
}

void WaterRacePopupHelper::SendClaim(std::int32_t taskId, std::int32_t index) {
    ClaimAction(taskId, index);
}

void WaterRacePopupHelper::NotifyRewardClaimed() {
    ClaimAction(1, 0);
}

// An empty reward skips the gain but still sends the claim, so a race without a prize is settled
// as well.
void WaterRacePopupHelper::DoClaim(const std::string& rewardStr) {
    if (!rewardStr.empty())
        DoAction("gain_reward_and_report",
                 Logic::List{Logic::Object(rewardStr), Logic::Object(RewardSource)});
    NotifyRewardClaimed();
}

// The action goes to one place only: to the join window if a new race can be joined, which then
// holds the flow until it closes, or it is called at once.
void WaterRacePopupHelper::ShowAssetPopupFinish(std::function<void()> finishAction) {
    if (State() == ActivityState::CanJoin) {
        OpenJoinWindow(false, std::move(finishAction));
        return;
    }
    if (finishAction) finishAction();
}

void WaterRacePopupHelper::ReportPageShow(std::int32_t loopId, bool isIconClick, std::int32_t pageType) {
    PageShowReporter::ReportPageShow(isIconClick, kType, PageState(pageType), loopId, UiType());
}

void WaterRacePopupHelper::ReportClickClose(std::int32_t loopId, bool isIconClick, std::int32_t pageType) {
    PageShowReporter::ReportPageClickClose(kType, PageState(pageType), loopId, isIconClick, UiType());
}

namespace {

// The close action is copied into the manager, not moved, because the catch block still needs a
// usable one when the push throws. The home flow then goes on as if the window had been closed.
template <class Popup, class Param>
void Push(bool isUserClick, std::function<void()> closeAction) {
    try {
        Home::Popup::PopupManager::Instance().Push<Popup>(std::make_shared<Param>(isUserClick), closeAction);
    } catch (...) {
        // A window that cannot open must not stop the home flow.
        LogManager::LogFatal("WaterRace window failed to open", std::current_exception(), "Activity", "P1");
        if (closeAction) closeAction();
    }
}

}  // namespace

void WaterRacePopupHelper::OpenJoinWindow(bool isUserClick, std::function<void()> closeAction) {
    // With the new icon the art window replaces the one below and takes over the close action, so
    // the two are never both opened. The finish and race windows choose the same way.
    if (IsNewIcon()) return OpenArtJoinWindow(isUserClick, std::move(closeAction));
    Push<WaterRaceJoinPopup, WaterRaceJoinPopupParam>(isUserClick, std::move(closeAction));
}

void WaterRacePopupHelper::OpenFinishWindow(bool isUserClick, std::function<void()> closeAction) {
    if (IsNewIcon()) return OpenArtFinishWindow(isUserClick, std::move(closeAction));
    Push<WaterRaceFinishPopup, WaterRaceFinishPopupParam>(isUserClick, std::move(closeAction));
}

void WaterRacePopupHelper::OpenRankWindow(bool isUserClick, std::function<void()> closeAction) {
    if (IsNewIcon()) return OpenArtRankWindow(isUserClick, std::move(closeAction));
    Push<WaterRacePopup, WaterRacePopupParam>(isUserClick, std::move(closeAction));
}

// --- lanes ---

void WaterRaceCellBoxView::UpdateRankBox(std::int32_t rank) {
    const engine::Ref<engine::GameObject>* boxes[] = {&boxRank1, &boxRank2, &boxRank3};
    // Ranks count from 1 and the array from 0, so rank 2 shows boxes[1] and hides the other two. A
    // rank outside 1 to 3 hides all three boxes.
    for (std::int32_t i = 0; i < 3; ++i)
        if (*boxes[i]) (*boxes[i])->SetActive(rank == i + 1);
}

void WaterRaceCellView::InitUi(const Rules::RowPtr& data) {
    // A lane without a row is logged and left untouched, so it keeps the texts and the row it had
    // before.
    if (!data) {
        LogManager::LogFatal("WaterRaceCellView data is null ", nullptr, "Activity", "P2");
        return;
    }
    _cellData = data;
    SetPlainText(nameText, data->Name);
    SetPlainText(teamNameText, data->Player() ? data->Player()->GetTeamName() : std::string());
    SetText(countText, std::to_string(data->GetClientLastScore()));
    if (boxIconView) boxIconView->UpdateRankBox(data->Rank);
    if (moveAni) {
        const float max = static_cast<float>(data->MaxScore);
        // The upper bound is raised to at least 0 because std::clamp is undefined when the upper
        // bound lies below the lower one. With MaxScore 15, LastScore 4 and NowScore 17 the start
        // is 4 and the target 15.
        const float start = std::clamp(data->LastScore, 0.0f, std::max(max, 0.0f));
        moveAni->SetProgressInfo(start, std::clamp(data->NowScore(), 0.0f, std::max(max, 0.0f)), max,
                                 std::nullopt);
        // Placed at the start, not at the target, so the run from GetMoveAsg begins where the boat
        // already lies. BoatAt reads the step's maxProgress, hence the call after the maximum has
        // been handed over.
        PlaceBoat(start);
        moveAni->ResetStartAni();
    }
    if (completeAni) completeAni->SetActive(data->LastScore < static_cast<float>(data->MaxScore));
}

// Interpolates x and y between startPos and endPos and keeps the start's z. With maxProgress 15
// and score 3 the share is 0.2, so x from 0 to 10 gives 2. A full score goes to endExPos instead
// of endPos, and a maximum of 0 or less ends there too, which avoids the division. moveAni must be
// set; PlaceBoat checks it.
engine::Vector3 WaterRaceCellView::BoatAt(float score) const {
    const auto& ani = *moveAni;
    if (ani.maxProgress <= 0 || score >= ani.maxProgress) return ani.endExPos;
    const float share = score / ani.maxProgress;
    return {ani.startPos.x + (ani.endPos.x - ani.startPos.x) * share,
            ani.startPos.y + (ani.endPos.y - ani.startPos.y) * share, ani.startPos.z};
}

void WaterRaceCellView::PlaceBoat(float score) {
    // The boat is a rect: its place is set through its rect, which the step's own placing misses.
    if (moveAni) ArtCore::WorldSpace::SetLocalPosition(moveAni->GetTransform(), BoatAt(score));
}

// Builds the lane's run from its last score to its present one, with the celebration behind it if
// the boat arrives. Returns null when there is nothing to play, and the caller then leaves that
// rank's slot empty. InitUi has to come first, as it stores the row.
AnimationScript::Base::AnimationScriptBase* WaterRaceCellView::GetMoveAsg() {
    using AnimationScript::Base::AnimationScriptGroupBuilder;
    if (!_cellData || !moveAni) return nullptr;
    const float max = static_cast<float>(_cellData->MaxScore);
    const float start = std::clamp(_cellData->LastScore, 0.0f, std::max(max, 0.0f));
    const float target = std::clamp(_cellData->NowScore(), 0.0f, std::max(max, 0.0f));
    // Compared after clamping, so points beyond the maximum start no run: from 15 to 18 with a
    // maximum of 15 is no move, while 12 to 18 runs from 12 to 15.
    if (target <= start) return nullptr;
    moveAni->SetProgressInfo(start, target, max, std::nullopt);
    PlaceBoat(start);
    // The callbacks run later, when the lane may be gone, so they hold a Ref and test it instead
    // of using this.
    engine::Ref<WaterRaceCellView> self(this);
    moveAni->OnStart = [self] {
        if (self) ArtCore::ArtMonoBehaviour::Act(self.Get(), ArtConst::ActType::WaterRaceProgress, {});
    };
    AnimationScriptGroupBuilder run(GetGameObject());
    run.Sequence({moveAni.Get()});
    if (target >= max && completeAni) {
        // The celebration plays at the target once the boat is in, and is put away after.
        completeAni->SetActive(false);
        // A plain wait step gives the celebration its length: its start shows the object and its
        // end hides it. Being added after the sequence, it begins once the move is over.
        auto* party =
            AnimationScript::Base::AnimationScriptCreator::CreateWaite(GetGameObject(), CelebrationSeconds);
        party->OnStart = [self] {
            if (!self) return;
            if (self->completeAni) self->completeAni->SetActive(true);
            ArtCore::ArtMonoBehaviour::Act(self.Get(), ArtConst::ActType::WaterRaceEnd, {});
        };
        party->OnEnd = [self] {
            if (self && self->completeAni) self->completeAni->SetActive(false);
        };
        run.AddAs(party);
    }
    return run.BuildComplete();
}

// Empty when the lane has no row or the row has no player.
std::string WaterRaceCellView::GetClanId() {
    return _cellData && _cellData->Player() ? _cellData->Player()->GetTeamId() : std::string();
}

// --- join window ---

void WaterRaceJoinPopup::OnInit() {
    // Kept for the close report, which then names the same loop as the show report even if the
    // loop has changed since.
    _loopId = WaterRacePopupHelper::LoopId();
    WaterRacePopupHelper::ReportPageShow(_loopId, UserClick(),
                                         static_cast<std::int32_t>(ActivityPageType::JoinTask));
}

void WaterRaceJoinPopup::WillAppear() {
    PopupBaseV2::WillAppear();
    WaterRacePopupHelper::SendDurnelAction();
    SetText(titleText, WaterRacePopupHelper::Text(151601, "Water Race"));
    SetText(buttonText, WaterRacePopupHelper::Text(151603, "Start"));
    auto system = WaterRacePopupHelper::System();
    // The level count comes from the system; 15 stands in when there is none.
    SetText(discText, Format(WaterRacePopupHelper::Text(151602,
                                                        "Water Race has started! Beat {0} levels before "
                                                        "others to win amazing rewards!"),
                             std::to_string(system ? system->GetMaxProgress() : 15)));
    BindTimer(timerView, nullptr);
}

void WaterRaceJoinPopup::WillDisappear() {
    if (timerView) timerView->Release();
    PopupBaseV2::WillDisappear();
}

void WaterRaceJoinPopup::StartButtonPressed() {
    // The claim is what joins the race, so the state is read again below instead of being assumed.
    // If it is still CanJoin, the window just closes and no race window opens; if the race was
    // Active already, the claim is skipped.
    if (WaterRacePopupHelper::State() == ActivityState::CanJoin) ClaimAction(0, 0);
    if (WaterRacePopupHelper::State() == ActivityState::Active) {
        WaterRacePopupHelper::OpenRankWindow(false, std::move(PopupCloseAction));
        // The race window owns the action now. A moved-from std::function has an unspecified
        // value, so it is cleared before this window pops and cannot be run by both.
        PopupCloseAction = nullptr;
    }
    Popup();
}

void WaterRaceJoinPopup::CloseButtonPressed() {
    WaterRacePopupHelper::ReportClickClose(_loopId, UserClick(),
                                           static_cast<std::int32_t>(ActivityPageType::JoinTask));
    Popup();
}

// --- finish window ---

void WaterRaceFinishPopup::OnInit() {
    _loopId = WaterRacePopupHelper::LoopId();
    WaterRacePopupHelper::ReportPageShow(_loopId, UserClick(),
                                         static_cast<std::int32_t>(ActivityPageType::TaskResult));
}

void WaterRaceFinishPopup::WillAppear() {
    PopupBaseV2::WillAppear();
    SetText(titleText, WaterRacePopupHelper::Text(151601, "Water Race"));
    SetText(discText, WaterRacePopupHelper::Text(151606, "Water Race has finished! See you"));
    SetText(buttonText, WaterRacePopupHelper::Text(151011, "Continue"));
    BindTimer(timerView, nullptr);
    WaterRacePopupHelper::SendDurnelAction();
    // Sent on showing, not on the button, so the expired race is settled however the window is
    // left. The state may therefore be CanJoin already by the time Close reads it.
    ClaimAction(1, 0);
}

void WaterRaceFinishPopup::WillDisappear() {
    if (timerView) timerView->Release();
    PopupBaseV2::WillDisappear();
}

void WaterRaceFinishPopup::CloseButtonPressed() {
    WaterRacePopupHelper::ReportClickClose(_loopId, UserClick(),
                                           static_cast<std::int32_t>(ActivityPageType::TaskResult));
    Close();
}

void WaterRaceFinishPopup::Close() {
    // If a new race can be joined, the join window follows and inherits the close action, so the
    // home flow resumes only after that window.
    if (WaterRacePopupHelper::State() == ActivityState::CanJoin) {
        WaterRacePopupHelper::OpenJoinWindow(false, std::move(PopupCloseAction));
        PopupCloseAction = nullptr;
    }
    Popup();
}

// --- race window ---

WaterRacePopup::Layout WaterRacePopup::LayoutFor(float height) {
    // Above TallHeight the window grows in proportion, below ShortHeight it shrinks and takes a
    // fixed world height, and in between it keeps its size and only shifts. A screen a tenth above
    // TallHeight gets scale 1.1; a height of 26, if in between, gives y = 13 - 12.66 = 0.34.
    if (height > TallHeight) return {height / TallHeight, 0, false};
    if (height < ShortHeight) return {height / ShortHeight, -1.78f, true};
    return {1, height * 0.5f - 12.66f, false};
}

void WaterRacePopup::WillAppear() {
    // Cleared on each showing, or a window shown again would ignore its close button.
    _clicked = false;
    WaterRacePopupHelper::SendDurnelAction();
    PopupBaseV2::WillAppear();
    // The order matters from here: BuildLanes needs the rows from BindData, and PlayMoveAnimation
    // needs the rows that BuildLanes puts into the lanes.
    BindData();
    LayOut();
    BuildLanes();
    PlayMoveAnimation();
    engine::Ref<WaterRacePopup> self(this);
    BindTimer(timerView, [self] {
        if (self) self->Refresh();
    });
    // Loop and state are stored so that the close report matches the show report. Only the reports
    // use them; the closing itself reads the present state.
    _loopIdOnlyToReport = WaterRacePopupHelper::LoopId();
    _stateOnlyToReport = static_cast<std::int32_t>(WaterRacePopupHelper::State());
    WaterRacePopupHelper::ReportPageShow(
        _loopIdOnlyToReport, UserClick(),
        static_cast<std::int32_t>(PageShowReporter::PageTypeOf(_stateOnlyToReport)));
}

void WaterRacePopup::WillDisappear() {
    if (timerView) timerView->Release();
    PopupBaseV2::WillDisappear();
}

void WaterRacePopup::BindData() {
    auto system = WaterRacePopupHelper::System();
    // Without a system the list is empty, which BuildLanes treats as a failure to show and answers
    // by closing the window.
    _allPlayers = system ? system->GetAllPlayers() : std::vector<Rules::RowPtr>{};
    // Claims nothing; the action's save keeps the last scores just moved on.
    ClaimAction(-1, -1);
}

void WaterRacePopup::LayOut() {
    const auto layout = LayoutFor(Infrastructure::Layout::LayoutControl::GetScreenSize().y);
    auto* transform = GetTransform();
    // A tall screen changes the scale alone: neither position branch below applies to it, so the
    // window stays where it is.
    if (layout.scale != 1) transform->localScale = {layout.scale, layout.scale, layout.scale};
    if (layout.world)
        ArtCore::WorldSpace::SetPosition(transform, {0, layout.y, 0});
    else if (layout.scale == 1)
        transform->localPosition = {0, layout.y, 0};
}

void WaterRacePopup::BuildLanes() {
    if (_allPlayers.empty()) {
        LogManager::LogFatal("WaterRace race window without players", nullptr, "Activity", "P1");
        // Deferred: the close step may pop this popup, which is still being shown.
        engine::Ref<WaterRacePopup> self(this);
        QxFramework::CoroutineUtil::StartCoroutine(After(0, [self] {
            if (self) self->CloseButtonPressed();
        }));
        return;
    }
    SetTexts();
    // Lanes and rows are paired by index. With five lanes and four rows the last lane gets null,
    // which InitUi logs and otherwise ignores.
    for (std::size_t i = 0; i < cellViews.size(); ++i)
        if (cellViews[i]) cellViews[i]->InitUi(i < _allPlayers.size() ? _allPlayers[i] : nullptr);
}

void WaterRacePopup::SetTexts() {
    SetText(titleText, WaterRacePopupHelper::Text(151601, "Water Race"));
    auto system = WaterRacePopupHelper::System();
    auto player = system ? system->GetCurrentPlayer() : nullptr;
    const std::string reward = system ? system->GetFinishReward() : std::string();
    // The goal text serves a running race, and also an ended one without a prize, since the
    // congratulation below speaks of a reward.
    if (WaterRacePopupHelper::State() == ActivityState::Active || reward.empty()) {
        SetText(discText, Format(WaterRacePopupHelper::Text(151604,
                                                            "Beat {0} levels before others to win "
                                                            "amazing rewards!"),
                                 std::to_string(player ? player->MaxScore : 15)));
        return;
    }
    std::string place;
    // A missing player is worded as first. A rank above 3 leaves the place empty, so the {0} in
    // the text simply disappears.
    switch (player ? player->Rank : 1) {
        case 1:
            place = WaterRacePopupHelper::Text(151607, "first");
            break;
        case 2:
            place = WaterRacePopupHelper::Text(151608, "second");
            break;
        case 3:
            place = WaterRacePopupHelper::Text(151609, "third");
            break;
        default:
            break;
    }
    SetText(discText,
            Format(WaterRacePopupHelper::Text(151605, "Congratulations! You finished {0} and won a reward!"),
                   place));
}

void WaterRacePopup::PlayMoveAnimation() {
    using AnimationScript::Base::AnimationScriptBase;
    using AnimationScript::Base::AnimationScriptGroupBuilder;
    // One slot a rank: the leader's run starts first, each next rank 0.1 s later.
    std::vector<AnimationScriptBase*> slots(cellViews.size() + 1, nullptr);
    for (const auto& lane : cellViews) {
        if (!lane) continue;
        const auto rank = lane->GetRank();
        // Ranks count from 1, so there is one slot more than there are lanes and slot 0 stays
        // empty. With five lanes ranks 1 to 5 fit; 0 or 6 is skipped before a run is built for it.
        if (rank < 1 || static_cast<std::size_t>(rank) >= slots.size()) continue;
        if (auto* run = lane->GetMoveAsg()) slots[static_cast<std::size_t>(rank)] = run;
    }
    AnimationScriptGroupBuilder track(GetGameObject());
    track.SetPlayType(AnimationScript::Base::AsgPlayType::Parallel).SetNextDelay(0.1f);
    for (auto* run : slots) track.AddAs(run);
    if (track.GetNowAsCount() > 0) {
        engine::Ref<WaterRacePopup> self(this);
        // Set before BuildComplete, and reached only if the track plays; with no runs AnimationEnd
        // is called directly further down.
        track.OnEnd([self] {
            if (self) self->AnimationEnd();
        });
        StartRoutine(track.BuildComplete()->Play());
        return;
    }
    // With no lane moving the built group is never played, so it is destroyed at once instead of
    // being left on the window's object.
    engine::Object::Destroy(track.BuildComplete());
    const auto state = WaterRacePopupHelper::State();
    // No track end will come in this case, so an ended race goes straight to the step that closes
    // the window for a waiting reward.
    if (state == ActivityState::Completed || state == ActivityState::Expired) AnimationEnd();
}

void WaterRacePopup::AnimationEnd() {
    // With a reward waiting the window closes itself 0.5 s after the track.
    auto system = WaterRacePopupHelper::System();
    // Without a reward the window stays open until the player closes it.
    if (!system || system->GetFinishReward().empty()) return;
    engine::Ref<WaterRacePopup> self(this);
    QxFramework::CoroutineUtil::StartCoroutine(After(0.5f, [self] {
        // The player may have closed the window during the half second: the Ref covers a destroyed
        // window, and _clicked makes a second close do nothing.
        if (self) self->CloseButtonPressed();
    }));
}

// Called when the timer ends while the window is open. It takes the rows again, refills the lanes
// and plays what has moved since, without a new layout or page report. The timer is released last,
// as its work for this showing is done.
void WaterRacePopup::Refresh() {
    WaterRacePopupHelper::SendDurnelAction();
    BindData();
    BuildLanes();
    PlayMoveAnimation();
    if (timerView) timerView->Release();
}

void WaterRacePopup::CloseButtonPressed() {
    // The button, the delayed close after the track and the close for missing players all end
    // here, and only the first may pass; a second one would claim again.
    if (_clicked) return;
    _clicked = true;
    WaterRacePopupHelper::ReportClickClose(
        _loopIdOnlyToReport, UserClick(),
        static_cast<std::int32_t>(PageShowReporter::PageTypeOf(_stateOnlyToReport)));
    // Read afresh, because a race that was Active when the window appeared may have ended since.
    // Such a race has to go through the claim instead of just popping.
    const auto state = WaterRacePopupHelper::State();
    if (state == ActivityState::Completed || state == ActivityState::Expired) {
        ClaimReward();
        return;
    }
    Popup();
}

void WaterRacePopup::ClaimReward() {
    auto system = WaterRacePopupHelper::System();
    const std::string rewardStr = system ? system->GetFinishReward() : std::string();
    // Set aside before any pop, so that the home flow continues from PopupFinish, after the prize
    // popup, and not as soon as this window leaves.
    _finishAction = std::move(PopupCloseAction);
    PopupCloseAction = nullptr;
    if (!rewardStr.empty()) {
        // The prize box is offered whenever a reward waits, from the first box without players.
        const auto player = system->GetCurrentPlayer();
        // The first row's rank chooses the box, then the current player's, then 1. The system
        // needs no check here, as a reward that is not empty can only have come from it.
        ShowClaimPopup(rewardStr, !_allPlayers.empty() ? _allPlayers[0]->Rank : (player ? player->Rank : 1));
        return;
    }
    // Claimed before PopupFinish, which looks at the state to see whether a new race can be
    // joined.
    WaterRacePopupHelper::NotifyRewardClaimed();
    PopupFinish();
    Popup();
}

void WaterRacePopup::ShowClaimPopup(const std::string& rewardStr, std::int32_t rank) {
    using Home::Popup::Assets::BoxFlyType;
    Home::AssetPopupData data;
    data.Reward = ServerData::Helper::RewardHelper::ParseReward(rewardStr);
    // Box 3 with height 12 is the default, so ranks of 3 and beyond use it. Rank 1 changes box,
    // height and fly type; rank 2 changes box and fly type but keeps the 12.
    const engine::Ref<engine::GameObject>* box = &box3Transform;
    float height = 12;
    data.FlyType = BoxFlyType::WaterRaceBox3;
    if (rank == 1 || _allPlayers.empty()) {
        box = &box1Transform;
        height = 15;
        data.FlyType = BoxFlyType::WaterRaceBox1;
    } else if (rank == 2) {
        box = &box2Transform;
        data.FlyType = BoxFlyType::WaterRaceBox2;
    }
    // An unbound box leaves StartPoint at its default; the popup is still pushed, so the reward
    // can be claimed.
    if (*box) data.StartPoint = ArtCore::WorldSpace::Position((*box)->GetTransform());
    data.ControlPoint = {0, height, 0};
    data.EndPoint = {0, -9, 0};
    // Passes on the scale LayOut gave the window, so the box matches the one it flies from on tall
    // and short screens.
    data.InputScale = GetTransform()->localScale.x;
    data.IsBox = true;
    engine::Ref<WaterRacePopup> self(this);
    // The string is captured by value because the click comes after ClaimReward's local is gone.
    // The claim does not depend on the window: if that has been destroyed, the reward is still
    // gained and only the pop is skipped.
    data.OnClick = [self, rewardStr] {
        WaterRacePopupHelper::DoClaim(rewardStr);
        if (self) self->Popup();
    };
    Home::IHomeServices::Instance().PushAssetsPopup(
        data,
        [self] {
            // The kept close action runs from here, not from the click, so the home flow waits for
            // the prize popup's own callback.
            if (self) self->PopupFinish();
        },
        nullptr);
}

// Hands the kept action to the join window or runs it, never both: after the first branch it is
// null and the second test fails.
void WaterRacePopup::PopupFinish() {
    if (WaterRacePopupHelper::State() == ActivityState::CanJoin) {
        WaterRacePopupHelper::OpenJoinWindow(false, std::move(_finishAction));
        _finishAction = nullptr;
    }
    if (auto finish = std::move(_finishAction)) {
        // Cleared before the call, so a second PopupFinish, even one made from inside the action,
        // finds nothing to run.
        _finishAction = nullptr;
        finish();
    }
}

// --- components ---

namespace {

using engine::view::ComponentFields;
using engine::view::ComponentRegistry;

using engine::view::ObjectRef;
// A button missing from the fields is passed over, and the window then works without it. The
// handler is bound through a Ref, so a click after the component is gone does nothing.
template <class T>
void OnClick(const ComponentFields& f, const char* name, T* target, void (T::*handler)()) {
    auto* button = f.RefAs<engine::ui::Button>(name);
    if (!button) return;
    engine::Ref<T> self(target);
    button->onClick.Add([self, handler] {
        if (self) (self.Get()->*handler)();
    });
}

}  // namespace

void RegisterWaterRaceViews() {
    ArtActivityWaterRace::Art::RegisterWaterRaceArtViews();
    ComponentRegistry::Register<WaterRaceCellBoxView>("WaterRaceCellBoxView",
                                                      [](engine::Component& c, const ComponentFields& f) {
                                                          // The cast is unchecked: each reader relies on being
                                                          // given a component of the type registered under its
                                                          // name. The same holds for the readers below.
                                                          auto& view = static_cast<WaterRaceCellBoxView&>(c);
                                                          view.boxRank1 = ObjectRef(f, "boxRank1");
                                                          view.boxRank2 = ObjectRef(f, "boxRank2");
                                                          view.boxRank3 = ObjectRef(f, "boxRank3");
                                                      });
    ComponentRegistry::Register<WaterRaceCellView>(
        "WaterRaceCellView", [](engine::Component& c, const ComponentFields& f) {
            auto& view = static_cast<WaterRaceCellView&>(c);
            view.boxIconView = f.RefAs<WaterRaceCellBoxView>("boxIconView");
            view.nameText = f.RefAs<engine::ui::Text>("nameText");
            view.teamNameText = f.RefAs<engine::ui::Text>("teamNameText");
            view.countText = f.RefAs<engine::ui::Text>("countText");
            view.moveAni = f.RefAs<AnimationScript::ProgressBar::AnimationScriptWaterRaceMove>("moveAni");
            view.completeAni = ObjectRef(f, "completeAni");
        });
    ComponentRegistry::Register<WaterRaceJoinPopup>(
        "WaterRaceJoinPopup", [](engine::Component& c, const ComponentFields& f) {
            auto& popup = static_cast<WaterRaceJoinPopup&>(c);
            // Fills the fields of the shared popup template before the window's own ones; the
            // other two windows do the same.
            popup.ApplyTemplateFields(f);
            popup.titleText = f.RefAs<engine::ui::Text>("titleText");
            popup.discText = f.RefAs<engine::ui::Text>("discText");
            popup.buttonText = f.RefAs<engine::ui::Text>("buttonText");
            popup.timerView = f.RefAs<Entrance::Ui::ActivityTimerView>("timerView");
            OnClick(f, "startButton", &popup, &WaterRaceJoinPopup::StartButtonPressed);
            OnClick(f, "closeButton", &popup, &WaterRaceJoinPopup::CloseButtonPressed);
        });
    ComponentRegistry::Register<WaterRaceFinishPopup>(
        "WaterRaceFinishPopup", [](engine::Component& c, const ComponentFields& f) {
            auto& popup = static_cast<WaterRaceFinishPopup&>(c);
            popup.ApplyTemplateFields(f);
            popup.titleText = f.RefAs<engine::ui::Text>("titleText");
            popup.discText = f.RefAs<engine::ui::Text>("discText");
            popup.buttonText = f.RefAs<engine::ui::Text>("buttonText");
            popup.timerView = f.RefAs<Entrance::Ui::ActivityTimerView>("timerView");
            OnClick(f, "continueButton", &popup, &WaterRaceFinishPopup::OnContinueButtonClick);
            OnClick(f, "closeButton", &popup, &WaterRaceFinishPopup::CloseButtonPressed);
        });
    ComponentRegistry::Register<WaterRacePopup>(
        "WaterRacePopup", [](engine::Component& c, const ComponentFields& f) {
            auto& popup = static_cast<WaterRacePopup&>(c);
            popup.ApplyTemplateFields(f);
            popup.titleText = f.RefAs<engine::ui::Text>("titleText");
            popup.discText = f.RefAs<engine::ui::Text>("discText");
            popup.timerView = f.RefAs<Entrance::Ui::ActivityTimerView>("timerView");
            // Entries that are not lanes are skipped, which moves later lanes up. BuildLanes pairs
            // by position, so the order of this list decides which row each lane shows.
            for (auto* component : f.Refs("cellViews"))
                if (auto* cell = dynamic_cast<WaterRaceCellView*>(component))
                    popup.cellViews.emplace_back(cell);
            popup.box1Transform = ObjectRef(f, "box1Transform");
            popup.box2Transform = ObjectRef(f, "box2Transform");
            popup.box3Transform = ObjectRef(f, "box3Transform");
            OnClick(f, "closeButton", &popup, &WaterRacePopup::CloseButtonPressed);
        });
}

}  // namespace Corvane::Activity::Systems::WaterRace
