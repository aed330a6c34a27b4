/*
 * Tracks the tiles and task an event's entrance icon last showed and plays the catch-up when more
 * arrive. Init takes both values as a baseline and registers a flow item. When the pool has grown,
 * that item flies a number in, AfterFlight accepts the new total, and chained RunEntry calls move
 * the bar task by task. The flow's finish callback is stored until the chain or an early exit
 * calls it. A run counter lets a newer run, or the icon's destruction, stop an older chain.
 */
#include "activities/contests/treasure/screens/treasure_icon_view.h"

#include <algorithm>
#include <string>
#include <utility>

#include "activities/contests/treasure/screens/treasure_popups.h"
#include "activities/contests/treasure/treasure_system.h"
#include "core/platform/network_utils.h"
#include "core/routines/ruvel_coroutine.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/ui/text.h"
#include "home/popup_stack/flow/flow_chance_manager.h"
#include "home/popup_stack/outlet/art_tile_plugins.h"
#include "launch/framework/bootstrap/bootstrap.h"
#include "state/rules/request.h"
#include "ui_binding/views/art_act_service.h"
#include "ui_kit/animation/animation_script_group.h"

namespace Corvane::Activity::Systems::Treasure {

namespace {

namespace Rel = ServerData::Requests::ActivityRelated;
using Rel::Enums::ActivityState;
using Rel::Enums::TaskState;
using ServerData::Requests::Request;

// Takes the number from the first plug-in that both matches the activity and has the double-buff
// interface. A match without that interface is passed over, and 0 comes back when none fits.
std::int32_t PluginBaseCount(std::int32_t activityType) {
    for (auto* plugin :
         Assets::Bootstrap::GetComponentsInChildren<ArtTile::Outlet::IArtTileHomeActivityCollectPlugin>(
             true)) {
        if (plugin->ActivityId() != activityType) continue;
        if (auto* buff = dynamic_cast<ArtTile::Outlet::IArtTileDoubleBuffPlugin*>(plugin))
            return buff->GetBaseCollectNumber();
    }
    return 0;
}

}  // namespace

// Works by position in the track, so with ids 1 to 5, from 2 to 4 gives 2, 3, 4, while from 4 to 2
// gives just 2. A null target gives an empty list.
std::vector<std::shared_ptr<TreasureTask>> ProgressRunTasks(
    const std::vector<std::shared_ptr<TreasureTask>>& track, const std::shared_ptr<TreasureTask>& from,
    const std::shared_ptr<TreasureTask>& to) {
    if (!to) return {};
    auto indexOf = [&track](const std::shared_ptr<TreasureTask>& task) -> std::ptrdiff_t {
        if (!task) return -1;
        for (std::size_t i = 0; i < track.size(); ++i)
            if (track[i] && track[i]->GetTaskId() == task->GetTaskId()) return static_cast<std::ptrdiff_t>(i);
        return -1;
    };
    const auto first = indexOf(from);
    const auto last = indexOf(to);
    // A target the track doesn't hold still gets its own one-step run.
    if (last < 0) return {to};
    // A null or unknown starting task has index -1 and lands here too, so the bar goes straight to
    // the target.
    if (first < 0 || first > last) return {track[static_cast<std::size_t>(last)]};
    return {track.begin() + first, track.begin() + last + 1};
}

// The current task and pool total become the baseline here, so tiles already in the pool at this
// point are not flown in later.
void TreasureIconView::Init() {
    activityType = traits_.TypeValue();
    _info = Request::GetInfo<TreasureInfo>(traits_.Type);
    _system = Request::GetSystem<TreasureRules>(traits_.Type);
    _icon = std::make_unique<Icons::DefaultIcon>();
    _icon->Init(_info, _system);
    _lastTask = _system ? _system->GetCurrentTask() : nullptr;
    _itemCount = PoolTotal();
    engine::Ref<TreasureIconView> self(this);
    // The flow manager holds these callbacks, so they go through a reference that is tested before
    // use. If the icon is gone, finish is still called, or the flow would wait for it.
    FlowChance::FlowChanceManager::Instance().RegisterFlowItem(
        traits_.CollectFlowName,
        [self](std::function<void()> finish) {
            if (self)
                self->PlayCollectAnimation(std::move(finish));
            else if (finish)
                finish();
        },
        [self] { return self && self->GetGameObject()->ActiveInHierarchy() && self->CollectNumber() > 0; },
        false);
    if (progressView) {
        progressView->SetTraits(traits_);
        progressView->InitRewardAnimationCallback();
    }
    ShowCurrentProgress();
}

void TreasureIconView::OnDestroy() {
    // A bar callback that arrives after this carries an older number and stops at the first check
    // in RunEntry.
    ++run_;
    _finishCb = nullptr;
    BaseActivityIconView::OnDestroy();
}

bool TreasureIconView::IconEnabled() {
    return _icon && _icon->IconEnabled();
}

std::vector<Entrance::Ui::ActivityUpdateSource> TreasureIconView::GetNeedUpdateSources() {
    return {traits_.ClaimReward, traits_.StateChange, traits_.DebugCommand};
}

std::int32_t TreasureIconView::PoolTotal() const {
    return _system ? _system->GetTotalKeysCount() : 0;
}

// The change in the pool decides what happens. With 40 tiles last shown, a pool of 55 leaves the
// bar alone so the collect flow can animate the 15; a pool still at 40 redraws it; a pool of 5
// counts as a reset, which moves the baseline to the first task and 5 tiles, then redraws.
void TreasureIconView::UpdateUi() {
    if (timerView) timerView->Init(traits_.TypeValue(), nullptr);
    auto current = _system ? _system->GetCurrentTask() : nullptr;
    // Covers a current task that first appears after Init, so that a later run has a starting
    // point.
    if (current && !_lastTask) _lastTask = current;
    const std::int32_t added = NewTiles();
    if (added < 0) {
        // A new run: the pool was reset.
        auto track = _system ? _system->GetAllTasks() : std::vector<std::shared_ptr<TreasureTask>>{};
        _lastTask = track.empty() ? nullptr : track.front();
        _itemCount = PoolTotal();
    }
    if (added < 1) ShowCurrentProgress();
}

void TreasureIconView::ShowCurrentProgress() {
    auto current = _system ? _system->GetCurrentTask() : nullptr;
    if (!current || !progressView) return;
    const auto [cur, need] = current->GetTaskProgress();
    progressView->UpdateProgress(cur, need, &current->GetFreeReward().GetTaskReward());
}

// Pool growth decides whether there is a number, and the traits decide which one. With 6 new tiles
// and a plug-in count of 3, the result is 3 if FlyPluginCount is set and 6 if not. A missing
// plug-in gives 0, which also keeps the flow item from starting.
std::int32_t TreasureIconView::CollectNumber() {
    // The golden plug-in keeps its count until the next level: only tiles not yet shown fly.
    if (NewTiles() < 1) return 0;
    return traits_.FlyPluginCount ? PluginBaseCount(traits_.TypeValue()) : NewTiles();
}

void TreasureIconView::PlayCollectAnimation(std::function<void()> finishCb) {
    _finishCb = std::move(finishCb);
    const std::int32_t number = CollectNumber();
    // The number is worked out again here because the pool may have changed since the flow's
    // condition was checked.
    if (number <= 0) {
        CallFinish();
        return;
    }
    auto* copy = collectView ? collectView.Instantiate(GetGameObject()) : nullptr;
    auto* view = copy ? copy->GetComponentInChildren<TreasureCollectView>(true) : nullptr;
    // With no usable view, or with the icon inactive, the flight is skipped but the bar still
    // runs, and that run leads to the finish callback.
    if (!view || !view->animationGroup || !GetGameObject()->ActiveInHierarchy()) {
        if (copy) engine::Object::Destroy(copy);
        AfterFlight();
        return;
    }
    collectCopy_ = engine::Ref<engine::GameObject>(copy);
    copy->SetActive(true);
    if (view->collectText) view->collectText->SetText(std::to_string(number));
    engine::Ref<TreasureIconView> self(this);
    engine::Ref<TreasureCollectView> flight(view);
    auto* group = view->animationGroup.Get();
    group->OnStart = [self] {
        if (self) ArtCore::ArtMonoBehaviour::Act(self.Get(), self->traits_.CollectAppearAct, Logic::Object{});
    };
    group->OnEnd = [self, flight] {
        if (flight) {
            // The flag sits on the copy, so a second end signal for the same flight can't start
            // the bar run twice.
            if (flight->_finished) return;
            flight->_finished = true;
        }
        if (!self) return;
        ArtCore::ArtMonoBehaviour::Act(self.Get(), self->traits_.CollectCollectAct, Logic::Object{});
        if (auto* made = self->collectCopy_.Get()) engine::Object::Destroy(made);
        self->collectCopy_ = nullptr;
        self->AfterFlight();
    };
    RuvelCoroutine::StartCoroutine(group->Play());
}

// Accepting the total brings NewTiles back to 0, so the same tiles are not flown again.
void TreasureIconView::AfterFlight() {
    _itemCount = PoolTotal();
    if (progressView) progressView->PlayCollectParticleSystem();
    StartProgressRun();
}

// Catches the bar up when the flow ends, without a flying number. If a run is still going, the new
// one replaces it and takes over the stored finish callback.
void TreasureIconView::OnFlowFinish() {
    if (!_lastTask || _lastTask->GetTaskState() == TaskState::Completed) return;
    _itemCount = PoolTotal();
    StartProgressRun();
}

void TreasureIconView::StartProgressRun() {
    auto current = _system ? _system->GetCurrentTask() : nullptr;
    if (!current || !progressView) {
        CallFinish();
        return;
    }
    if (!_lastTask) _lastTask = current;
    // _lastTask stays put until a run completes, so a run that replaces another starts again from
    // the same task.
    RunEntry(++run_, ProgressRunTasks(_system->GetAllTasks(), _lastTask, current), 0);
}

// Plays one list entry, then calls itself from the animation's callback with the next index. Going
// past the end closes the run. StartProgressRun has already checked progressView and is the way
// in.
void TreasureIconView::RunEntry(std::uint64_t run, std::vector<std::shared_ptr<TreasureTask>> list,
                                std::size_t i) {
    if (run != run_) return;
    if (i >= list.size()) {
        if (!list.empty()) {
            _lastTask = list.back();
            auto track = _system ? _system->GetAllTasks() : std::vector<std::shared_ptr<TreasureTask>>{};
            const bool lastOfTrack = !track.empty() && track.back()->GetTaskId() == _lastTask->GetTaskId();
            // When the track's final task is completed, the bar is set once more without animation
            // to that task's own progress and reward.
            if (lastOfTrack && _lastTask->GetTaskState() == TaskState::Completed && progressView) {
                const auto [cur, need] = _lastTask->GetTaskProgress();
                progressView->UpdateProgress(cur, need, &_lastTask->GetFreeReward().GetTaskReward());
            }
        }
        CallFinish();
        return;
    }
    const auto task = list[i];
    const auto [cur, need] = task->GetTaskProgress();
    // The reward passed belongs to the following task: for 2, 3, 4 the steps pass the rewards of
    // 3, 4 and 4, the last having no successor.
    const auto& next = (i + 1 < list.size() ? list[i + 1] : task)->GetFreeReward().GetTaskReward();
    engine::Ref<TreasureIconView> self(this);
    progressView->UpdateProgressWithAnimation(cur, need, &next, [self, run, list, i] {
        if (self) self->RunEntry(run, list, i + 1);
    });
}

// The callback is moved out and the member cleared before the call, so it runs once and may itself
// store a new one.
void TreasureIconView::CallFinish() {
    if (auto finish = std::move(_finishCb)) {
        _finishCb = nullptr;
        finish();
    }
}

void TreasureIconView::IconPressed() {
    if (!QxFramework::NetworkUtils::IsNetworkAvailable()) {
        Icons::ActivityIconViewHelper::ShowTip(kNoNetworkTextId,
                                               "You need an internet connection to see your progress!");
        return;
    }
    // Without event info, or while the event is not enabled, a tap does nothing; other states open
    // the popup.
    if (!_info || _info->GetState() == ActivityState::NotEnable) return;
    OpenPopup();
}

}  // namespace Corvane::Activity::Systems::Treasure

namespace Corvane::Activity::Systems::GoldenTreasure::IconView {
void GoldenTreasureIconView::OpenPopup() {
    Treasure::TreasurePopupHelper::Open<GoldenTreasurePopup>();
}
}  // namespace Corvane::Activity::Systems::GoldenTreasure::IconView

namespace Corvane::Activity::Systems::BountyTreasure::IconView {
void BountyTreasureIconView::OpenPopup() {
    Treasure::TreasurePopupHelper::Open<BountyTreasurePopup>();
}
}  // namespace Corvane::Activity::Systems::BountyTreasure::IconView
