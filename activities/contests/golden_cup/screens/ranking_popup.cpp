/*
 * Runs the ranking popup from showing to claiming. WillAppear sends the open action, binds the
 * event's data, sizes the list, fills the views and starts the timer, whose callback goes through
 * Rebuild to do most of this again with fresh data. Update swaps the pinned row in and out as the
 * list scrolls. The play button closes the popup first, then asks for the next level or claims the
 * place reward. _pressed and _closing let one press and one close through per showing.
 */
#include "activities/contests/golden_cup/screens/ranking_popup.h"

#include <string>
#include <utility>

#include "activities/contests/golden_cup/screens/ranking_popup_flow.h"
#include "activities/entrance/activity_helpers.h"
#include "core/event_bus/event_bus.h"
#include "core/event_bus/event_param.h"
#include "core/log/log_manager.h"
#include "core/platform/coroutine_util.h"
#include "engine/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/waits.h"
#include "home/popup_stack/home_services.h"
#include "home/reward/common_reward_views.h"
#include "launch/language/language_manager.h"
#include "level/pregame/pre_game_popup_manager.h"
#include "state/rules/game_actions.h"
#include "state/rules/reward_helper.h"
#include "ui_kit/layout/layout_control.h"
#include "ui_kit/widgets/world_space.h"

namespace Corvane::Activity::Systems::Contests {

namespace {

using ServerData::Requests::ActivityRelated::Enums::TaskRewardState;

constexpr std::int32_t kCanJoin = 10;
constexpr std::int32_t kActive = 20;
constexpr std::int32_t kExpired = 30;
constexpr std::int32_t kCompleted = 40;
constexpr std::int32_t kRankTaskId = 1;

std::string Text(std::int32_t id, const char* fallback) {
    return Basic::Language::LanguageManager::Instance().GetTextWithId(id, fallback);
}

void SetText(const engine::Ref<engine::ui::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

bool Available(ITaskReward* reward) {
    return reward && reward->GetTaskRewardState() == TaskRewardState::Available;
}

// Separate from Available: a place can have a claimable reward with no items, which is claimed
// without the assets popup.
bool Real(ITaskReward* reward) {
    return reward && !reward->GetTaskReward().Content.empty();
}

engine::Routine NextFrame(std::function<void()> action) {
    co_yield engine::NextFrame;
    if (action) action();
}

// The player's place reward as it stands now; null without the event.
ITaskReward* CurrentReward(const RankingScreenTraits& traits) {
    auto system = RankingEvent::System(traits);
    return system ? &system->GetRankTask().GetCurrentRankRewards() : nullptr;
}

// Pays nothing out by itself in this flow: for a reward with items the caller runs gain_assets
// first. The result of the action is not looked at.
void ClaimRank(const RankingScreenTraits& traits) {
    ServerData::Actions::ActionCollection::TryDoAction(
        "claim_reward", {Logic::Object(static_cast<std::int32_t>(traits.Type)), Logic::Object(kRankTaskId),
                         Logic::Object(static_cast<std::int32_t>(0))});
}

// The world height of a rect set through its size in the parent's space.
void SetWorldHeight(engine::Transform* transform, float worldHeight) {
    auto* rect = dynamic_cast<engine::ui::RectTransform*>(transform);
    if (!rect) return;
    // Converting two points and subtracting them cancels the parent's offset and leaves its scale:
    // if the parent is scaled by 0.01, a world height of 12 becomes 1200.
    const auto origin = ArtCore::WorldSpace::ToParentSpace(rect, {0, 0, 0});
    const auto top = ArtCore::WorldSpace::ToParentSpace(rect, {0, worldHeight, 0});
    auto size = rect->SizeDelta();
    size.y = top.y - origin.y;
    rect->SetSizeDelta(size);
}

}  // namespace

// Derives the look from three facts alone, without touching views. State 40 with a claimable
// reward gives the finished background and no close button; state 10 gives neither background.
RankingPopupLook RankingPopupLook::Of(std::int32_t state, bool canClaimReward, bool hasRealReward) {
    RankingPopupLook look;
    look.inProgressBg = state == kActive;
    look.finishedBg = state == kExpired || state == kCompleted;
    look.closeButton = !canClaimReward;
    look.claims = canClaimReward;
    look.claimText = hasRealReward;
    return look;
}

// Both callers run this ahead of BindData, so the views show the event as the action leaves it.
template <class Param>
void RankingPopup<Param>::SendDurnelAction() {
    ServerData::Actions::ActionCollection::TryDoAction(
        "open_activity", {Logic::Object(static_cast<std::int32_t>(traits_.Type))});
}

template <class Param>
void RankingPopup<Param>::WillAppear() {
    // Reset at each showing; flags left over from an earlier one would block both the buttons and
    // the closing.
    _pressed = false;
    _closing = false;
    SendDurnelAction();
    Home::Popup::PopupBaseV2<Param>::WillAppear();
    BindData();
    AutoLayout();
    InitViews();
    if (timerView) {
        engine::Ref<RankingPopup> self(this);
        // The callback can fire after the popup is gone, so it holds a ref and checks it instead
        // of using a bare this.
        timerView->Init(static_cast<std::int32_t>(traits_.Type), [self] {
            if (self) self->Rebuild();
        });
        timerView->SetStateText(traits_.FinishId);
    }
    // Kept for the close report, so that it names the same loop and state as the show report even
    // if the event moves on while the popup is open.
    _loopIdOnlyToReport = RankingEvent::LoopId(traits_);
    _stateOnlyToReport = RankingEvent::State(traits_);
    PageShowReporter::ReportPageShow(
        static_cast<std::int32_t>(traits_.Type),
        static_cast<std::int32_t>(PageShowReporter::PageTypeOf(_stateOnlyToReport)), FromClick() ? 0 : 1,
        _loopIdOnlyToReport, "");
}

template <class Param>
void RankingPopup<Param>::WillDisappear() {
    // ClosePopup may have done this already; a second release finds no rows and changes nothing.
    CleanUp();
    if (timerView) timerView->Release();
    Home::Popup::PopupBaseV2<Param>::WillDisappear();
}

// Without the event the lists are empty and the reward is null, which InitViews treats as an empty
// field. The reward pointers are borrowed from the event, so they are bound again on every
// Rebuild.
template <class Param>
void RankingPopup<Param>::BindData() {
    auto system = RankingEvent::System(traits_);
    _allPlayers = system ? system->GetAllPlayers() : std::vector<std::shared_ptr<IPvpUserInfo>>{};
    _allTaskRewards = system ? system->GetRankTask().GetRankRewards() : std::vector<ITaskReward*>{};
    _curUserTaskRewards = system ? &system->GetRankTask().GetCurrentRankRewards() : nullptr;
    _canClaimReward = Available(_curUserTaskRewards);
    _hasRealReward = Real(_curUserTaskRewards);
}

template <class Param>
void RankingPopup<Param>::AutoLayout() {
    if (!uiScrollView) return;
    // The difference of two converted points is the size of one layout unit after conversion. With
    // a factor of 0.01 and a layout height of 1920, the list gets (1920 - 10) * 0.01 = 19.1.
    const float pixelsPerUnit = Infrastructure::Layout::LayoutControl::LayoutToScreen({1, 0, 0}).x -
                                Infrastructure::Layout::LayoutControl::LayoutToScreen({0, 0, 0}).x;
    const float height = Infrastructure::Layout::LayoutControl::GetScreenSize().y - 10;
    SetWorldHeight(uiScrollView->GetTransform(), height * pixelsPerUnit);
}

template <class Param>
void RankingPopup<Param>::InitViews() {
    if (_allPlayers.empty()) {
        Basic::Log::LogManager::LogFatal(traits_.EmptyFieldLog, nullptr, "Activity", "P1");
        // Deferred: this popup is still being shown.
        engine::Ref<RankingPopup> self(this);
        // By the next frame WillAppear has also stored the loop and state that CloseButtonPressed
        // reports.
        QxFramework::CoroutineUtil::StartCoroutine(NextFrame([self] {
            if (self) self->CloseButtonPressed();
        }));
        return;
    }
    UpdateViewsActive();
    UpdateUIText();
    // Init does not release earlier rows; Rebuild does that through CleanUp before it comes here.
    if (scrollView) scrollView->Init(RankingCellMetas(_allPlayers, _allTaskRewards));
    // Stays null when the player is not in the field, and then the pinned row and the finish texts
    // are not filled.
    _curPlayerCellMeta = nullptr;
    for (const auto& meta : RankingCellMetas(_allPlayers, _allTaskRewards))
        if (meta->CellType() == SelfPlayer) {
            // RankingCellMetas gives the SelfPlayer type only to a RankingCellMeta, so the static
            // cast holds.
            _curPlayerCellMeta = std::static_pointer_cast<RankingCellMeta>(meta);
            break;
        }
    UpdateCurPlayerCellView();
    const auto look = RankingPopupLook::Of(RankingEvent::State(traits_), _canClaimReward, _hasRealReward);
    // While a reward can be claimed the close button is hidden, which leaves the claim button as
    // the way out.
    Show(closeBtn, look.closeButton);
    SetText(claimBtnText, look.claimText ? Text(ClaimTextId, "Claim") : Text(ContinueTextId, "Continue"));
}

template <class Param>
void RankingPopup<Param>::UpdateViewsActive() {
    const auto look = RankingPopupLook::Of(RankingEvent::State(traits_), _canClaimReward, _hasRealReward);
    Show(activityInprogressBg, look.inProgressBg);
    Show(activityFinishedBg, look.finishedBg);
    Show(activityFinishedButton, look.finishedBg);
    // Only the starting value: with a pinned row, Update decides again each frame once the list
    // has the player's row.
    if (curPlayerCellView) curPlayerCellView->GetGameObject()->SetActive(traits_.PinnedRow);
}

template <class Param>
void RankingPopup<Param>::UpdateUIText() {
    SetText(titleText, Text(traits_.TitleId, traits_.Title));
    SetText(rankText, Text(traits_.RankId, "Rank"));
    SetText(rewardText, Text(traits_.RewardId, "Reward"));
    SetText(finishText, Text(traits_.FinishId, "Finished"));
}

template <class Param>
void RankingPopup<Param>::UpdateCurPlayerCellView() {
    if (!_curPlayerCellMeta) return;
    if (traits_.PinnedRow && curPlayerCellView) {
        // Must come before InitUi, which reads the traits for the badges and the way the count is
        // shown.
        curPlayerCellView->traits = &traits_;
        curPlayerCellView->InitUi(_curPlayerCellMeta);
    }
    SetText(curPlayerRankText, "#" + std::to_string(_curPlayerCellMeta->ShowIndex));
    // Depends on the reward row, not on its items. With three reward rows, place 4 asks for index
    // 3, gets null and shows the "none" object.
    const bool rewarded = _curPlayerCellMeta->TaskReward != nullptr;
    Show(finishRewardNone, !rewarded);
    Show(finishRewardBox, rewarded);
    auto* box =
        finishRewardBox
            ? finishRewardBox->GetComponentInChildren<Home::View::CommonReward::CommonRewardBoxIconView>(true)
            : nullptr;
    if (const std::int32_t item = FirstItemAssetId(_curPlayerCellMeta->TaskReward); item && box)
        box->UpdateInvertedSprite(item);
}

template <class Param>
bool RankingPopup<Param>::PinnedShown() const {
    return curPlayerCellView && curPlayerCellView->GetGameObject()->ActiveSelf();
}

// The pinned row stands in for the player's own row while that one lies lower on the screen. As
// soon as the list brings it level or higher, the pinned copy hides so the player is not shown
// twice.
template <class Param>
void RankingPopup<Param>::Update() {
    if (!traits_.PinnedRow || !scrollView || !curPlayerCellView) return;
    auto* self = scrollView->GetSelfListCellTrans();
    if (!self) return;
    const float y1 = ArtCore::WorldSpace::Position(self->GetTransform()).y;
    const float y2 = ArtCore::WorldSpace::Position(curPlayerCellView->GetTransform()).y;
    const bool pinned = y1 < y2;
    curPlayerCellView->GetGameObject()->SetActive(pinned);
    if (uiScrollMask && uiScrollView) {
        auto* rect = dynamic_cast<engine::ui::RectTransform*>(uiScrollView->GetTransform());
        const float h = rect ? rect->Size().y : 0;
        // The mask grows by 3 units when the pinned row is hidden, freeing its strip for the list:
        // a height of 15 gives a scale of 1500 when pinned and 1800 when not.
        uiScrollMask->GetTransform()->localScale = {1170, (pinned ? h : h + 3) * 100, 1};
    }
}

template <class Param>
void RankingPopup<Param>::CleanUp() {
    if (scrollView) scrollView->Release();
}

// Starts with CleanUp, since filling the list over unreleased rows would leave the old ones in
// place. The timer is released rather than started again, and the report fields keep their values
// from WillAppear.
template <class Param>
void RankingPopup<Param>::Rebuild() {
    CleanUp();
    SendDurnelAction();
    BindData();
    AutoLayout();
    InitViews();
    if (timerView) timerView->Release();
}

template <class Param>
void RankingPopup<Param>::ClosePopup() {
    if (_closing) return;
    // Set before the rest, so a close that comes in during CleanUp or Popup returns at once.
    _closing = true;
    CleanUp();
    this->Popup();
}

template <class Param>
void RankingPopup<Param>::CloseButtonPressed() {
    // Checked here as well as in ClosePopup, so that a second tap does not send a second report.
    if (_closing) return;
    PageShowReporter::ReportPageClickClose(
        static_cast<std::int32_t>(traits_.Type),
        static_cast<std::int32_t>(PageShowReporter::PageTypeOf(_stateOnlyToReport)), FromClick() ? 0 : 1,
        _loopIdOnlyToReport, "");
    ClosePopup();
}

template <class Param>
void RankingPopup<Param>::PlayButtonPressed() {
    if (_pressed || _closing) return;
    _pressed = true;
    // What the press does is read now: a reward claimed meanwhile is not offered again.
    ITaskReward* reward = CurrentReward(traits_);
    const bool claim = Available(reward);
    const bool real = Real(reward);
    const std::int32_t place = _curPlayerCellMeta ? _curPlayerCellMeta->ShowIndex : 0;
    const RankingScreenTraits& traits = traits_;
    // A copy, because the reward object belongs to the event and may change before the assets
    // popup shows it. After ClosePopup the code works from these locals and no longer reads the
    // popup's members.
    const ServerData::Model::Reward2 shown = reward ? reward->GetTaskReward() : ServerData::Model::Reward2{};
    ClosePopup();
    if (!claim) {
        Basic::EventBus::GenericEventParam<Home::PreGame::Ui::PreGamePopupSource> event(
            static_cast<Home::PreGame::Ui::PreGamePopupSource>(traits.NextLevelSource));
        Basic::EventBus::EventBus::Trigger(Home::HomeViewShowNextLevelEvent, event);
        return;
    }
    if (traits.ClaimSounds) RankingSounds::Play(RankingRules::ClaimSound(place));
    // With no items there is nothing to show or pay, so the place is claimed straight away.
    if (!real) {
        ClaimRank(traits);
        return;
    }
    Home::AssetPopupData data;
    data.Reward = shown;
    data.StartPoint = {2, 5, 0};
    // Shared, so that all copies of the handler see the same flag and the reward is paid at most
    // once.
    auto paid = std::make_shared<bool>(false);
    const RankingScreenTraits* row = &traits;
    data.OnClick = [paid, row] {
        if (*paid) return;
        *paid = true;
        // The reward is looked up again at the tap: one claimed in the meantime is not paid, and
        // what is paid is its contents at that moment, not the copy on display.
        ITaskReward* now = CurrentReward(*row);
        if (!Available(now)) return;
        const std::string text = ServerData::Helper::RewardHelper::ConvertRewardToStr(now->GetTaskReward());
        // Paying comes before claiming: if gain_assets fails, the place is not marked as claimed.
        // The other order could use up the claim without giving the items.
        if (!ServerData::Actions::ActionCollection::TryDoAction(
                "gain_assets", {Logic::Object(text), Logic::Object(std::string(row->Reason))}))
            return;
        ClaimRank(*row);
    };
    Home::IHomeServices::Instance().PushAssetsPopup(data, nullptr, nullptr);
}

// The member templates are defined in this source file, so each parameter type in use needs its
// own instantiation here; without it the popup would fail to link.
template class RankingPopup<GoldenCupParam>;
template class RankingPopup<FlowerFestivalPopupParam>;

}  // namespace Corvane::Activity::Systems::Contests
