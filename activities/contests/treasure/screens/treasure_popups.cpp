/*
 * Fills the event popup, answers taps on its rewards, and pays out the rewards that wait. On
 * opening, the popup takes the tasks and the current one, BuildCellMetas turns them into cell
 * data, and the scroll view makes a cell from each usable entry and passes the data to its index
 * and reward views. Payment takes a separate path through the home flow: CanShow collects the ids
 * of waiting tasks, DoShow shows their rewards, and the click grants and records them. CanShow and
 * DoShow share one id list per traits object, so the check normally comes first.
 */
#include "activities/contests/treasure/screens/treasure_popups.h"

#include <algorithm>
#include <exception>
#include <map>
#include <utility>

#include "activities/contests/treasure/treasure_system.h"
#include "activities/entrance/activity_helpers.h"
#include "activities/entrance/base_activity_icon_view.h"
#include "core/event_bus/event_bus.h"
#include "core/event_bus/event_param.h"
#include "core/log/log_manager.h"
#include "core/platform/coroutine_util.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "home/bubbles/assets_bubble_popup.h"
#include "home/bubbles/text_bubble_popup.h"
#include "home/popup_stack/home_services.h"
#include "home/view/home_view_home_show.h"
#include "launch/language/language_manager.h"
#include "level/pregame/pre_game_popup_manager.h"
#include "state/rules/game_actions.h"
#include "state/rules/request.h"
#include "state/rules/reward_helper.h"
#include "ui_kit/animation/animation_script_base.h"
#include "ui_kit/scroll/cell_button.h"
#include "ui_kit/scroll/ui_scroll_mask.h"
#include "ui_kit/scroll/ui_scroll_view.h"
#include "ui_kit/widgets/world_space.h"

namespace Corvane::Activity::Systems::Treasure {

namespace {

namespace Rel = ServerData::Requests::ActivityRelated;
using Basic::Log::LogManager;
using Rel::Systems::PVE::PveRewardType;
using ServerData::Requests::Request;

std::string Text(std::int32_t id, const char* fallback) {
    return Basic::Language::LanguageManager::Instance().GetTextWithId(id, fallback);
}

// An unset reference is skipped, so a prefab may leave out parts it doesn't use.
void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void SetText(const engine::Ref<engine::ui::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

// May return null; the callers treat that as an event without tasks.
std::shared_ptr<Rel::Systems::PVE::IPveSystem> Track(const TreasureScreenTraits& traits) {
    return Request::GetSystem<Rel::Systems::PVE::IPveSystem>(traits.Type);
}

}  // namespace

// Null tasks get no entry, but ShowIndex keeps the position in the full list, so the numbering on
// the cells doesn't shift.
std::vector<std::shared_ptr<TreasureCellMeta>> BuildCellMetas(const std::vector<TreasureTaskPtr>& tasks,
                                                              const TreasureTaskPtr& current) {
    std::vector<std::shared_ptr<TreasureCellMeta>> metas;
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        const auto& task = tasks[i];
        if (!task) continue;
        auto meta = std::make_shared<TreasureCellMeta>();
        meta->ShowIndex = static_cast<std::int32_t>(i);
        meta->TaskDate.TaskId = task->GetTaskId();
        meta->TaskDate.Reward2Data = task->GetFreeReward().GetTaskReward();
        meta->TaskDate.RewardState = task->GetFreeReward().GetTaskRewardState();
        meta->IsCurrent = current && current->GetTaskId() == task->GetTaskId();
        meta->IsEnd = i + 1 == tasks.size();
        metas.push_back(std::move(meta));
    }
    // The scroll view places entries from the top down, so reversing puts the first task at the
    // bottom. Five tasks come out with ShowIndex 4, 3, 2, 1, 0.
    std::reverse(metas.begin(), metas.end());
    return metas;
}

// ---- index view

void TreasureCellIndexView::Init(std::int32_t index, TaskRewardState state, bool isCurrent, bool isEnd) {
    // The index counts from zero and the label from one, so index 0 reads 1. Both colour variants
    // get the same text.
    SetText(indexTextRed, std::to_string(index + 1));
    SetText(indexTextGreen, std::to_string(index + 1));
    // Available and Claimed both count as completed here: reaching the task matters, not having
    // taken the reward.
    Show(completedIcon, state != TaskRewardState::Unavailable);
    Show(unCompleteIcon, state == TaskRewardState::Unavailable);
    Show(currentGo, isCurrent);
    const bool bottom = index == 0;
    // Bottom wins over top, so a track with a single task shows the bottom icon and exactly one of
    // the three is on.
    const bool top = !bottom && isEnd;
    Show(indexIconBottom, bottom);
    Show(indexIconTop, top);
    Show(indexIconNormal, !bottom && !top);
}

// ---- task reward view

void TreasureTaskRewardView::InitTaskReward(const TreasureTaskRewardData& data, bool isCurrent) {
    _rewardData = data;
    _isCurrent = isCurrent;
    // Locked means the task's reward is not reached yet. The reward item shows just in that state,
    // the lock cover is left off the current task, and an Available reward shows neither of them
    // nor the claimed mark.
    const bool locked = data.RewardState == TaskRewardState::Unavailable;
    if (taskRewardItemView) {
        taskRewardItemView->SetReward(data.Reward2Data);
        taskRewardItemView->GetGameObject()->SetActive(locked);
    }
    Show(taskRewardLockView, locked && !isCurrent);
    Show(taskRewardClaimView, data.RewardState == TaskRewardState::Claimed);
    if (boxButton) {
        // The button keeps the handler, so it holds a reference that is tested at the tap instead
        // of a bare pointer.
        engine::Ref<TreasureTaskRewardView> self(this);
        boxButton->Init([self](engine::ui::PointerEventData&) {
            if (self) self->OnClickTip();
        });
    }
}

// The double-buff text needs a nonzero tip id in the traits and the double-buff asset as the first
// item of the reward; later items are not looked at. Otherwise the ordinary locked text is used.
std::string TreasureTaskRewardView::LockedTip() const {
    const auto& content = _rewardData.Reward2Data.Content;
    if (traits_->DoubleBuffTipId != 0 && !content.empty() &&
        static_cast<std::int32_t>(content.front().AssetId) == kDoubleBuffAsset)
        return Text(traits_->DoubleBuffTipId,
                    "level reward for tournaments and events will be doubled for a limited time!");
    return Text(traits_->LockedTipId, "Collect more tiles to unlock the stage and get this reward!");
}

// The reward's state is sorted out first: Available goes to the claim handler, Claimed does
// nothing, and a visible finish text blocks the rest. For a locked reward, a box shows its
// contents even on the current task, while other rewards explain the lock only when the task is
// not current.
void TreasureTaskRewardView::OnClickTip() {
    if (_rewardData.RewardState == TaskRewardState::Available) {
        OnClickClaimButton();
        return;
    }
    if (_rewardData.RewardState != TaskRewardState::Unavailable) return;
    if (finishText && finishText->ActiveInHierarchy()) return;
    if (_rewardData.Reward2Data.Type == ServerData::Model::RewardType::Box) {
        lastTip_ = TreasureTipKind::Assets;
        lastTipText_.clear();
        OpenBubble(boxBubblePopup, true);
    } else if (!_isCurrent) {
        lastTip_ = TreasureTipKind::Text;
        lastTipText_ = LockedTip();
        OpenBubble(textBubblePopup, false);
    }
    if (!_isCurrent) {
        // The count goes up even when the animation can't play because its object is missing or
        // inactive.
        ++lockPlays_;
        if (lockAni && lockAni->GetGameObject()->ActiveInHierarchy())
            QxFramework::CoroutineUtil::StartCoroutine(lockAni->Play());
    }
}

void TreasureTaskRewardView::OnClickClaimButton() {
    // Waiting rewards are paid by the reward popup of the home flow only.
    LogManager::LogFatal(
        "GoldenTreasureTaskRewardView reward is Available: " + std::to_string(_rewardData.TaskId), nullptr,
        "Activity", "P2");
}

void TreasureTaskRewardView::OpenBubble(const ArtCore::ObjectTemplate& bubbleTemplate, bool box) {
    // One bubble per reward view: the previous one goes before a new copy is made, even if the new
    // template turns out to be unset.
    if (auto* open = bubble_.Get()) engine::Object::Destroy(open);
    bubble_ = nullptr;
    auto* copy = bubbleTemplate ? bubbleTemplate.Instantiate(GetGameObject()) : nullptr;
    if (!copy) return;
    bubble_ = engine::Ref<engine::GameObject>(copy);
    copy->SetActive(true);
    // The close callback refers to this copy and not to bubble_, so a late close from an older
    // bubble can't destroy the one that replaced it.
    engine::Ref<engine::GameObject> made(copy);
    auto close = [made] {
        if (auto* open = made.Get()) engine::Object::Destroy(open);
    };
    const auto at = ArtCore::WorldSpace::Position(GetTransform());
    if (box) {
        if (auto* popup =
                copy->GetComponentInChildren<Home::Popup::Assets::Bubble::AssetsBubblePopup>(true)) {
            auto param = std::make_shared<Home::Popup::Assets::AssetPopupParam>();
            param->Reward = _rewardData.Reward2Data;
            param->PopupType = Home::Popup::Assets::AssetsPopupType::AssetBubble;
            param->InputPosition = at;
            param->OnClose = close;
            popup->Show(param);
        }
        return;
    }
    if (auto* popup = copy->GetComponentInChildren<ArtTile::ArtBubble::Bubble::TextBubblePopup>(true)) {
        popup->Show(lastTipText_, at, close);
        return;
    }
    // A template without the bubble component can still show the tip through a plain text label.
    if (auto* label = copy->GetComponentInChildren<engine::ui::Text>(true)) label->SetText(lastTipText_);
}

// ---- cell

void TreasureCellView::InitUi(std::shared_ptr<UI::BaseScrollCellMeta> meta) {
    BaseScrollCell::InitUi(meta);
    // Metadata of another type gives null, and the cell's views are then left as they are.
    _cellMeta = std::dynamic_pointer_cast<TreasureCellMeta>(meta);
    if (!_cellMeta) return;
    if (indexView)
        indexView->Init(_cellMeta->ShowIndex, _cellMeta->TaskDate.RewardState, _cellMeta->IsCurrent,
                        _cellMeta->IsEnd);
    if (rewardTaskView) rewardTaskView->InitTaskReward(_cellMeta->TaskDate, _cellMeta->IsCurrent);
}

// ---- track

void TreasureScrollView::Init(const std::vector<std::shared_ptr<TreasureCellMeta>>& metas) {
    // Expects _cells to be empty. The heights list starts empty here and is read with the same
    // index as _cells below, so a refill has to go through UpdateData, which cleans up first.
    auto* content = scrollView ? scrollView->GetContentTransform() : nullptr;
    if (!content) return;
    if (mask) mask->SetMaskAll(mask->GetGameObject());
    _contentValue = 0;
    _currentCells = nullptr;
    std::vector<float> heights;
    for (const auto& meta : metas) {
        auto sample =
            std::find_if(sampleCells.begin(), sampleCells.end(),
                         [&meta](const TreasureSampleCell& s) { return s.cellType == meta->CellType(); });
        // An entry with no sample for its type is left out entirely: it takes no height and leaves
        // no gap.
        if (sample == sampleCells.end() || !sample->view) continue;
        auto* copy = sample->view.Instantiate(content->GetGameObject());
        auto* cell = copy ? copy->GetComponentInChildren<TreasureCellView>(true) : nullptr;
        if (!cell) {
            if (copy) engine::Object::Destroy(copy);
            continue;
        }
        // The cell's taps count only inside the track's mask.
        for (auto* button : copy->GetComponentsInChildren<UI::CellButton>(true)) button->mask = mask.Get();
        // The traits must be set before the cell can be tapped, because LockedTip reads them
        // without a null check.
        if (auto* reward = cell->rewardTaskView.Get()) reward->SetTraits(*traits_);
        cell->InitUi(meta);
        const float h = cell->GetSize().y;
        _contentValue += h;
        // Heights are kept per cell because samples of different types may differ in size. The
        // push stays next to the one into _cells to keep both lists in step.
        heights.push_back(h);
        _cells.emplace_back(cell);
        if (meta->IsCurrent) _currentCells = engine::Ref<TreasureCellView>(cell);
    }
    scrollView->SetContentSize({0, _contentValue});
    if (traits_->ScrollToEdgeFirst) scrollView->SetContentLocalPosition();
    float placed = 0;
    for (std::size_t i = 0; i < _cells.size(); ++i) {
        auto* object = _cells[i]->GetGameObject();
        // Positions are cell centres measured from the middle of the content. Three cells of
        // height 100 give a total of 300 and land at 100, 0 and -100; the first is 150 - (0 + 50).
        Entrance::Ui::SetLocalPosition(object, 0, _contentValue / 2 - (placed + heights[i] / 2));
        placed += heights[i];
        object->SetActive(true);
    }
    if (auto* current = _currentCells.Get()) {
        const auto at = Entrance::Ui::LocalPositionOf(current->GetGameObject());
        // The offset is the opposite of the cell's position, so a current cell at y 100 gives
        // -100. Cells must be placed before this is read.
        scrollView->SetContentOffset({-at.x, -at.y}, false, 0);
    }
}

void TreasureScrollView::UpdateData(const std::vector<std::shared_ptr<TreasureCellMeta>>& metas) {
    CleanCell();
    Init(metas);
}

void TreasureScrollView::CleanCell() {
    for (auto& cell : _cells)
        if (auto* made = cell.Get()) {
            // The cell releases what it holds while its object still exists, and then the object
            // is destroyed. Cells that are already gone are skipped by the reference check.
            made->Release();
            if (auto* object = made->GetGameObject()) engine::Object::Destroy(object);
        }
    _cells.clear();
    _currentCells = nullptr;
}

// ---- event popup

void TreasurePopup::WillAppear() {
    PopupBaseV2::WillAppear();
    auto track = Track(traits_);
    // Both members must be filled before InitViews, which reads them and doesn't ask the event
    // again. The popup therefore shows the state at the moment it opened.
    _duzeVezuTasks = track ? track->GetAllTasks() : std::vector<TreasureTaskPtr>{};
    _currentTask = track ? track->GetCurrentTask() : nullptr;
    InitViews();
    PageAct(true);
}

void TreasurePopup::InitViews() {
    if (scrollView) {
        scrollView->SetTraits(traits_);
        scrollView->Init(BuildCellMetas(_duzeVezuTasks, _currentTask));
    }
    if (timerView) timerView->Init(traits_.TypeValue(), nullptr);
    SetText(titleText, Text(traits_.TitleId, traits_.TitleDefault));
    SetText(stateText, Text(kFinishedTextId, "Finished"));
    // Without a current task the bar is not touched.
    if (progressView && _currentTask) {
        progressView->SetTraits(traits_);
        const auto [cur, need] = _currentTask->GetTaskProgress();
        progressView->UpdateProgress(cur, need, &_currentTask->GetFreeReward().GetTaskReward());
    }
}

void TreasurePopup::WillDisappear() {
    // The child views are released before the base class runs its own closing step.
    if (scrollView) scrollView->Release();
    if (timerView) timerView->Release();
    PopupBaseV2::WillDisappear();
}

void TreasurePopup::CloseButtonPressed() {
    // The close is reported before the popup goes away.
    PageAct(false);
    Popup();
}

// Reports showing or closing the page, but only for events whose traits ask for it and which have
// info. The activity id comes from the event's metadata, or from the traits when there is none;
// the loop id falls back to 0.
void TreasurePopup::PageAct(bool show) {
    if (!traits_.PageActs) return;
    auto info = Request::GetInfo<Rel::System::Interface::IInfo>(traits_.Type);
    if (!info) return;
    auto meta = info->GetMeta();
    const std::int32_t activityId =
        meta ? static_cast<std::int32_t>(meta->GetActivityType()) : traits_.TypeValue();
    auto loop = info->GetLoopInfo();
    const std::int32_t loopId = loop ? loop->Id : 0;
    if (show)
        PageShowReporter::ReportPageShow(activityId, 1, 0, loopId, {});
    else
        PageShowReporter::ReportPageClickClose(activityId, 1, 0, loopId, {});
}

// ---- guide

void TreasureGuidePopup::PlayButtonPressed() {
    // Leaves the popup first, as the close button does, and then asks the home view for the next
    // level. The source number in the traits is cast to the enum so that the receiver can tell
    // which event sent the player.
    Popup();
    Basic::EventBus::GenericEventParam<Home::PreGame::Ui::PreGamePopupSource> event(
        static_cast<Home::PreGame::Ui::PreGamePopupSource>(traits_.GuideSource));
    Basic::EventBus::EventBus::Trigger(Home::View::HomeView_HomeShow::HomeViewShowNextLevel, event);
}

void TreasurePopupHelper::OpenFailed(std::exception_ptr error, const std::function<void()>& closeAction) {
    LogManager::LogFatal("Treasure popup failed to open", std::move(error), "Activity", "P1");
    // The close action still runs after a failed opening, so a caller waiting for the popup to
    // close can go on.
    if (closeAction) closeAction();
}

// ---- reward popup

std::vector<TreasureTaskPtr> TreasureGetRewardPopupHelper::Waiting(const TreasureScreenTraits& traits) {
    // The result is in track order and holds no null tasks; CanShow and OnClickClaim use the
    // entries without checking.
    std::vector<TreasureTaskPtr> waiting;
    auto track = Track(traits);
    if (!track) return waiting;
    for (auto& task : track->GetAllTasks())
        if (task && task->GetFreeReward().GetTaskRewardState() == TaskRewardState::Available)
            waiting.push_back(task);
    return waiting;
}

// Keyed by the address of the traits, so it relies on callers passing the same long-lived object
// and not a copy. The first use creates an empty list.
std::vector<std::int32_t>& TreasureGetRewardPopupHelper::List(const TreasureScreenTraits& traits) {
    static std::map<const TreasureScreenTraits*, std::vector<std::int32_t>> lists;
    return lists[&traits];
}

// More than a test: it rebuilds the shared id list that DoShow reads afterwards.
bool TreasureGetRewardPopupHelper::CanShow(const TreasureScreenTraits& traits) {
    auto& list = List(traits);
    list.clear();
    for (const auto& task : Waiting(traits)) list.push_back(task->GetTaskId());
    return !list.empty();
}

void TreasureGetRewardPopupHelper::DoShow(const TreasureScreenTraits& traits, std::function<void()> finish) {
    // With this trait the list is made afresh, so rewards that became available after the flow's
    // check are included.
    if (traits.PrizeListRebuilt) CanShow(traits);
    // Taken as a copy, because the click handler keeps these ids while a later CanShow may clear
    // the shared list.
    const auto ids = List(traits);
    std::vector<ServerData::Model::Reward2> rewards;
    auto track = Track(traits);
    for (const std::int32_t id : ids)
        for (const auto& task : track ? track->GetAllTasks() : std::vector<TreasureTaskPtr>{})
            if (task && task->GetTaskId() == id) rewards.push_back(task->GetFreeReward().GetTaskReward());
    // With nothing to show, finish is called at once so that the home flow moves on.
    if (rewards.empty()) {
        if (finish) finish();
        return;
    }
    Home::AssetPopupData data;
    // The first reward is the main one and the rest are extras. Three rewards give one main, two
    // extras and the title for several; a single reward leaves the extras empty and uses the
    // single title.
    data.Reward = rewards.front();
    data.ExtraRewards.assign(rewards.begin() + 1, rewards.end());
    data.TitleId = rewards.size() > 1 ? traits.PrizeManyTitleId : kSingleRewardTitleId;
    data.TipId = kRewardTipId;
    // The flag is shared because copying a std::function copies its captures. All copies of the
    // handler then see the same flag, and a second click pays nothing.
    auto claimed = std::make_shared<bool>(false);
    const TreasureScreenTraits* which = &traits;
    data.OnClick = [claimed, which, ids] {
        if (*claimed) return;
        *claimed = true;
        OnClickClaim(*which, ids);
    };
    Home::IHomeServices::Instance().PushAssetsPopup(data, std::move(finish), nullptr);
}

void TreasureGetRewardPopupHelper::OnClickClaim(const TreasureScreenTraits& traits,
                                                const std::vector<std::int32_t>& taskIds) {
    // Only what still waits at the click is paid, each grant recorded in the same turn.
    std::vector<std::pair<std::int32_t, std::string>> due;
    // The ids date from when the popup was built, so they are matched against the tasks waiting
    // now. With ids 3, 4, 5 and task 4 claimed in the meantime, just 3 and 5 are due.
    const auto waiting = Waiting(traits);
    for (const std::int32_t id : taskIds)
        for (const auto& task : waiting)
            if (task->GetTaskId() == id)
                due.emplace_back(id, ServerData::Helper::RewardHelper::ConvertRewardToStr(
                                         task->GetFreeReward().GetTaskReward()));
    using ServerData::Actions::ActionCollection;
    // The grant comes before the claim record, so a task is not marked as claimed for a reward
    // that was refused.
    for (const auto& [id, reward] : due) {
        if (!ActionCollection::TryDoAction(
                "gain_assets", {Logic::Object(reward), Logic::Object(std::string(traits.GrantSource))})) {
            LogManager::LogFatal("Treasure reward not granted: task " + std::to_string(id), nullptr,
                                 "Activity", "P1");
            // Stops at the first refused grant. Pairs before it are already paid; this one and
            // those after it are not recorded as claimed here, so Waiting can list them again.
            return;
        }
        ActionCollection::TryDoAction("claim_reward",
                                      {Logic::Object(traits.TypeValue()), Logic::Object(id),
                                       Logic::Object(static_cast<std::int32_t>(PveRewardType::Free))});
    }
}

std::vector<ActivityFlowItem> TreasureRewardPopupFlow::GetFlowItems() {
    // The callbacks capture the traits pointer and not this flow object, so they don't depend on
    // how long the flow object lives. The traits themselves must outlive them.
    const TreasureScreenTraits* traits = &traits_;
    ActivityFlowItem item;
    item.FlowName = traits_.PrizeFlowName;
    item.FlowAction = [traits](std::function<void()> finish) {
        TreasureGetRewardPopupHelper::DoShow(*traits, std::move(finish));
    };
    // Besides deciding whether the flow runs, this call prepares the list for the action above.
    item.CanDoFlow = [traits] { return TreasureGetRewardPopupHelper::CanShow(*traits); };
    item.NeedInteract = true;
    return {std::move(item)};
}

// Registers one factory per event type, each holding its own traits pointer and making a new flow
// object when called.
void RegisterTreasurePopupFlows() {
    for (const auto* traits : {&TreasureScreenTraits::Golden(), &TreasureScreenTraits::Bounty()})
        ActivityViewFlowHelper::RegisterPopupFlow(
            traits->TypeValue(), [traits] { return std::make_unique<TreasureRewardPopupFlow>(*traits); });
}

}  // namespace Corvane::Activity::Systems::Treasure
