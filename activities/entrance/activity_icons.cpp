/*
 * Turns the state of an event into the data its entrance icon draws, and holds new items back
 * until their fly-in ends. A reporter's Init fetches info and system and takes a first snapshot;
 * UpdateUi then builds IconData from that snapshot plus a few live values and writes it to the art
 * view. Pending items are the current total minus the total last shown, and the last arrival
 * brings the two level. The open flag, the popup table and the update list are process-wide, so a
 * reporter has to leave the list when it is destroyed.
 */
#include "activities/entrance/activity_icons.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "activities/activity_zur_helper.h"
#include "activities/entrance/activity_collect_anim_views.h"
#include "activities/entrance/activity_entrance_view.h"
#include "activities/entrance/activity_view_flow_helper.h"
#include "core/event_bus/event_bus.h"
#include "core/platform/date_time_utils.h"
#include "core/platform/network_utils.h"
#include "core/routines/ruvel_coroutine.h"
#include "engine/game_object.h"
#include "engine/waits.h"
#include "home/popup_stack/home_services.h"
#include "home/tile_art/art_activity_icon.h"
#include "launch/language/language_manager.h"
#include "state/rules/request.h"
#include "state/rules/time_helper.h"
#include "ui_kit/animation/animation_script_base.h"

namespace Corvane::Activity::Icons {

namespace {

using ArtTile::ArtActivityIcon::IconData;
using QxFramework::DateTimeUtils;
using ServerData::Requests::Request;

// The header's HasTimer and HasQuestionMark compare with the literals 20 and 10, so a change here
// must be made there too. The order matters as well: BuildIconData shows the rank for any state
// above kCanJoin. State() yields 0, which matches none of these, when there is no info.
constexpr std::int32_t kCanJoin = 10, kActive = 20, kExpired = 30, kCompleted = 40;

// One flag shared by all icons. Being a function-local static, it is constructed on first use, so
// callers don't depend on the initialization order of other globals; the two containers below
// follow the same pattern.
bool& IsOpen() {
    static bool isOpen = false;
    return isOpen;
}

struct ClickPopups {
    ActivityIconViewHelper::OpenPopup join, popup;
};

std::map<std::int32_t, ClickPopups>& ClickPopupsByType() {
    static std::map<std::int32_t, ClickPopups> popups;
    return popups;
}

std::vector<ActivityIconViewHelper::UpdateAction>& UpdateActions() {
    static std::vector<ActivityIconViewHelper::UpdateAction> actions;
    return actions;
}

std::string Text(std::int32_t id, const char* defaultText) {
    return Basic::Language::LanguageManager::Instance().GetTextWithId(id, defaultText);
}

// Empty when either the info or its loop is null; callers then leave the countdown unset or treat
// the remaining time as zero.
std::optional<std::int64_t> LoopEnd(const std::shared_ptr<Rel::System::Interface::IInfo>& info) {
    auto loop = info ? info->GetLoopInfo() : nullptr;
    if (!loop) return std::nullopt;
    return DateTimeUtils::DateTimeToUnixMs(loop->EndTime);
}

// What either reporter's icon shows: the shared fields, then the race's rank or the collecting
// event's progress by the icon's classification.
struct IconFields {
    // Both BuildIconData methods fill this struct by position in a braced list, so a member that
    // is added or moved here has to be matched in both lists. Two neighbours of the same type
    // would swap without a compile error.
    std::int32_t id = 0;
    std::optional<std::int64_t> loopEndMs;
    std::string statusText, statusUiType, angleMaskType;
    ActivityEntranceLocation location{};
    ActivityClassification classification{};
    std::int32_t rank = 0;
    bool showRank = false;
    std::pair<std::int32_t, std::int32_t> progress{0, 0};
    std::int32_t rewardNumber = 0;
};

IconData IconDataOf(IconFields fields) {
    IconData data;
    data.Id = fields.id;
    // IconData takes the end time in seconds, not the time left: 1,700,000,000,000 ms becomes
    // 1,700,000,000, which fits 32 bits where the milliseconds would not. Without a loop end the
    // field keeps its default.
    if (fields.loopEndMs) data.CountdownTime = static_cast<std::int32_t>(*fields.loopEndMs / 1000);
    data.StatusText = std::move(fields.statusText);
    data.StatusUiType = std::move(fields.statusUiType);
    data.AngleMaskType = std::move(fields.angleMaskType);
    data.AngleMaskDirection = AngleMaskDirectionOf(fields.location);
    // Only the fields of the chosen kind are written; the other kind's keep their IconData
    // defaults. Any classification other than Pvp takes the progress branch.
    if (fields.classification == ActivityClassification::Pvp) {
        data.Rank = fields.rank;
        data.ShowRank = fields.showRank;
        data.ActivityType = IconData::ActivityTypePvp;
    } else {
        data.Progress = fields.progress.first;
        data.Total = fields.progress.second;
        data.RewardNumber = fields.rewardNumber;
        data.ActivityType = IconData::ActivityTypePve;
    }
    return data;
}

void ShowIconData(const engine::Ref<ArtTile::ArtActivityIcon::ArtActivityIconUIPrefab>& uiPrefab,
                  const IconData& data) {
    // An icon without a prefab or bound data drops the write. Nothing is queued, so it shows data
    // only at the next UpdateUi after binding.
    if (uiPrefab && uiPrefab->Data())
        uiPrefab->Scheme().iconData.Set(nullptr, *uiPrefab->Data(), Logic::Object::Make<IconData>(data));
}

}  // namespace

// Starts a new count, so arrivals left over from an earlier group would be counted into this one.
// The counters are reset even when there is no multi view and the result is null.
AnimationScript::Base::AnimationScriptGroup* CollectFlyIn::Build(ActivityEntranceLocation location,
                                                                 std::int32_t num,
                                                                 std::function<void()> onItemStart) {
    _onCollectNumMax = num;
    _onCollectNumNow = 0;
    return collectMultiView ? collectMultiView->GetPlayAsg(location, num, std::move(onItemStart)) : nullptr;
}

void CollectFlyIn::ArriveAfter(BaseActivityIconView& icon, float delay, std::function<void()> arrived) {
    // On an inactive icon no wait starts and `arrived` is never called, so that item is not
    // counted by Arrive.
    if (!icon.GetGameObject()->ActiveInHierarchy()) return;
    // The lambda captures nothing and takes its values as parameters, because the coroutine
    // outlives this call: parameters are copied into its frame, while captures would die with the
    // local lambda.
    auto wait = [](engine::Ref<BaseActivityIconView> self, float seconds,
                   std::function<void()> then) -> engine::Routine {
        co_yield engine::WaitSeconds(seconds);
        if (self && then) then();
    };
    icon.StartRoutine(wait(engine::Ref<BaseActivityIconView>(&icon), delay, std::move(arrived)));
}

void CollectFlyIn::PlayParticle(const BaseActivityIconView& icon) const {
    if (onCollectParticle && icon.GetGameObject()->ActiveInHierarchy())
        RuvelCoroutine::StartCoroutine(onCollectParticle->Play());
}

// Joinable and active icons are enabled regardless of rewards; an ended one stays only while
// something is left to claim. State 40 with 1 unclaimed is enabled, with 0 it is not, and state 0
// never is.
bool IconState::Enabled(std::int32_t state, std::int32_t unclaimed) {
    return state == kCanJoin || state == kActive ||
           ((state == kCompleted || state == kExpired) && unclaimed > 0);
}

// The timer text comes as a callback so that the countdown is computed only for the active state.
// An unlisted state gives an empty text.
std::string IconState::Text(std::int32_t state, const std::function<std::string()>& timerText) {
    switch (state) {
        case kCanJoin:
            return "Open";
        case kActive:
            return timerText();
        case kExpired:
            return "Finish";
        case kCompleted:
            return "Complete";
        default:
            return {};
    }
}

std::string IconState::TimerTextTo(std::optional<std::int64_t> endUnixMs) {
    const std::int64_t now = DateTimeUtils::DateTimeToUnixMs(QxFramework::DateTime::Now());
    // Whole seconds, rounded toward zero: 90,500 ms left gives 90. No end time counts as 0 seconds
    // left, and an end in the past gives zero or a negative number.
    const std::int64_t seconds = endUnixMs ? (*endUnixMs - now) / 1000 : 0;
    return ServerData::Helper::TimeHelper::GetTimerStrForActivity(static_cast<std::int32_t>(seconds));
}

void DefaultIcon::Init(std::shared_ptr<Rel::System::Interface::IInfo> info,
                       std::shared_ptr<Rel::System::Interface::ISystem> system) {
    _info = std::move(info);
    _system = std::move(system);
}

std::string DefaultIcon::TimerText() {
    return IconState::TimerTextTo(LoopEnd(_info));
}

std::string DefaultIcon::IconText() {
    return IconState::Text(State(), [this] { return TimerText(); });
}

void DefaultZurIcon::Init(std::shared_ptr<const Activities::IInfo> info,
                          std::shared_ptr<Activities::IPvpSystem> system) {
    _info = std::move(info);
    _system = std::move(system);
}

std::string DefaultZurIcon::TimerText() {
    return IconState::TimerTextTo(_info ? _info->LoopEndUnixMs() : std::nullopt);
}

std::string DefaultZurIcon::IconText() {
    return IconState::Text(State(), [this] { return TimerText(); });
}

void ActivityIconViewHelper::SetShouldShowOpen(bool isOpen) {
    IsOpen() = isOpen;
}

bool ActivityIconViewHelper::ShouldShowOpen() {
    return IsOpen();
}

void ActivityIconViewHelper::AddUpdateIconViewAction(const UpdateAction& action) {
    auto& actions = UpdateActions();
    if (std::find(actions.begin(), actions.end(), action) == actions.end()) actions.push_back(action);
}

void ActivityIconViewHelper::RemoveUpdateIconViewAction(const UpdateAction& action) {
    // Matches by equality, which lets OnDestroy pass a newly built delegate of the same object and
    // method instead of keeping the one it added. An action that is not in the list is ignored.
    std::erase(UpdateActions(), action);
}

void ActivityIconViewHelper::UpdateIconView(std::int32_t activityType) {
    // Walks a copy, since an action may add or remove entries while it runs, which would
    // invalidate iterators into the live list. Such changes count from the next call.
    for (const auto& action : std::vector(UpdateActions())) action(activityType);
}

void ActivityIconViewHelper::RegisterClickPopups(std::int32_t activityType, OpenPopup join, OpenPopup popup) {
    ClickPopupsByType()[activityType] = {std::move(join), std::move(popup)};
}

void ActivityIconViewHelper::OpenJoinPopupWhenClick(std::int32_t activityType) {
    const auto found = ClickPopupsByType().find(activityType);
    // The second test covers a type registered with an empty `join`: calling an empty
    // std::function throws, so that case falls through to the tip as well.
    if (found != ClickPopupsByType().end() && found->second.join) {
        found->second.join();
        return;
    }
    ShowTip(151002, "Win levels to earn cups and compete with other players for amazing rewards!");
}

void ActivityIconViewHelper::OpenPopupWhenClick(std::int32_t activityType) {
    const auto found = ClickPopupsByType().find(activityType);
    if (found != ClickPopupsByType().end() && found->second.popup) found->second.popup();
}

void ActivityIconViewHelper::ShowTip(std::int32_t textId, const std::string& defaultText) {
    Home::IHomeServices::Instance().ShowTips(
        Basic::Language::LanguageManager::Instance().GetTextWithId(textId, defaultText), 3);
}

// Unclaimed rewards give a mark only once the event was joined, and a warning once it expired:
// with 2 unclaimed, state 10 gives no reward mark, 20 and 40 the reward mark, 30 the warning.
std::string AngleMaskTypeOf(std::int32_t state, std::int32_t unclaimed) {
    const bool joined = state == kActive || state == kExpired || state == kCompleted;
    if (!joined || unclaimed == 0) return IconData::AngleMaskTypeNoReward;
    return state == kExpired ? IconData::AngleMaskTypeWarning : IconData::AngleMaskTypeReward;
}

std::string AngleMaskDirectionOf(ActivityEntranceLocation location) {
    switch (location) {
        case ActivityEntranceLocation::Left:
            return IconData::AngleMaskDirectionLeft;
        case ActivityEntranceLocation::Right:
            return IconData::AngleMaskDirectionRight;
        default:
            return IconData::AngleMaskDirectionTop;
    }
}

void ActivityIconViewReporter::Init() {
    // The asset's number is checked before the cast, so a value outside the enum becomes Unknown
    // rather than an unnamed enumerator.
    ActivityType = Rel::IsActivityType(activityType) ? static_cast<Rel::ActivityType>(activityType)
                                                     : Rel::ActivityType::Unknown;
    // The order counts: _icon is built from Info and System, and UpdateData reads both.
    // UpdateItemCount comes before UpdateUi so that items owned already are the baseline and not
    // pending ones.
    InitInfo();
    InitSystem();
    _icon = std::make_unique<DefaultIcon>();
    _icon->Init(Info, System);
    UpdateItemCount();
    UpdateData();
    UpdateUi();
    if (!registered_) {
        // Account syncs run Init again: one registration each.
        registered_ = true;
        ActivityIconViewHelper::AddUpdateIconViewAction({this, &ActivityIconViewReporter::UpdateIconView});
        Basic::EventBus::EventBus::AddListener(Entrance::Ui::ActivityEntranceView::BackHome,
                                               {this, &ActivityIconViewReporter::BackHome});
    }
}

void ActivityIconViewReporter::InitInfo() {
    Info = Request::GetInfo<Rel::System::Interface::IInfo>(ActivityType);
}

void ActivityIconViewReporter::InitSystem() {
    System = Request::GetSystem<Rel::System::Interface::ISystem>(ActivityType);
}

// Takes the snapshot that BuildIconData draws from. The mark depends on _rewardNumber, so that is
// read first. A change of state reaches these fields only through this method, so most callers run
// it just before UpdateUi.
void ActivityIconViewReporter::UpdateData() {
    _progress = GetTaskProgress();
    _rewardNumber = Unclaimed();
    _angleMaskType = AngleMaskTypeOf(State(), _rewardNumber);
    _statusUiType = GetStatusUiType();
    _statusText = GetStatusText();
}

// Mixes sources: loop end, rank and the show-rank flag are read now, while texts, mark, progress
// and reward number come from the last UpdateData.
IconData ActivityIconViewReporter::BuildIconData() {
    return IconDataOf({activityType, LoopEnd(Info), _statusText, _statusUiType, _angleMaskType,
                       activityEntranceLocation, activityClassification, GetRank(), State() > kCanJoin,
                       _progress, _rewardNumber});
}

void ActivityIconViewReporter::UpdateUi() {
    // An expired event refreshes its snapshot on every draw, so even a bare UpdateUi call shows
    // the finished text and the warning mark. In other states the caller decides when the snapshot
    // moves.
    if (State() == kExpired) UpdateData();
    ShowIconData(uiPrefab, BuildIconData());
}

std::vector<ActivityUpdateSource> ActivityIconViewReporter::GetNeedUpdateSources() {
    return {ActivityUpdateSource::MagicBeansClaimReward, ActivityUpdateSource::MagicBeansStateChange,
            ActivityUpdateSource::MagicBeansLevelPass, ActivityUpdateSource::MagicBeansLevelFail,
            ActivityUpdateSource::MagicBeansDebugCommand};
}

std::int32_t ActivityIconViewReporter::GetPlayOrder() {
    return ActivityViewFlowHelper::GetIconCollectAnimPlayOrder(activityEntranceLocation,
                                                               activityEntranceIndex);
}

void ActivityIconViewReporter::OnEndCollectAnim() {
    UpdateData();
    // Moves the baseline to the current total. Without it GetCollectNum would go on reporting the
    // items that have just arrived.
    UpdateItemCount();
    UpdateUi();
}

// Called for every type that is announced, so it filters for its own. A disabled icon is left with
// the data it last showed.
void ActivityIconViewReporter::UpdateIconView(std::int32_t type) {
    if (type != activityType || !uiPrefab || !IconEnabled()) return;
    UpdateData();
    UpdateUi();
}

void ActivityIconViewReporter::BackHome(Basic::EventBus::EventParam* /*param*/) {
    UpdateData();
    UpdateUi();
}

void ActivityIconViewReporter::IconPressed() {
    if (!QxFramework::NetworkUtils::IsNetworkAvailable()) {
        ActivityIconViewHelper::ShowTip(151012, "You need an internet connection to see your progress!");
        return;
    }
    const std::int32_t state = State();
    if (state == kCanJoin) {
        ActivityIconViewHelper::ShowTip(
            151002, "Win levels to earn cups and compete with other players for amazing rewards!");
    } else if (state == kActive || state == kExpired || state == kCompleted) {
        // The event popups open from here once the events exist.
        ActivityIconViewHelper::SetShouldShowOpen(false);
    }
    // Must follow the clearing of the open flag: CanBeFullProgressBar reads it, so the same tap
    // turns a bar held full back into the real progress.
    UpdateData();
    UpdateUi();
}

void ActivityIconViewReporter::OnDestroy() {
    // Init may never have run, in which case there is nothing to take back. Otherwise both lists
    // hold a delegate to this object and would call it after its destruction.
    if (!registered_) return;
    ActivityIconViewHelper::RemoveUpdateIconViewAction({this, &ActivityIconViewReporter::UpdateIconView});
    Basic::EventBus::EventBus::RemoveListener(Entrance::Ui::ActivityEntranceView::BackHome,
                                              {this, &ActivityIconViewReporter::BackHome});
}

// Null without a system, with one that is not an IPveSystem, or with no current task, so callers
// test the result.
std::shared_ptr<Rel::Systems::PVE::IPveTask> ActivityPveIconViewReporter::CurrentTask() const {
    auto system = PveSystem();
    return system ? system->GetCurrentTask() : nullptr;
}

void ActivityPveIconViewReporter::Init() {
    // The base Init calls this class's overrides of UpdateItemCount, GetTaskProgress and UpdateUi,
    // so they have to work before the line below has run.
    ActivityIconViewReporter::Init();
    _lastTask = CurrentTask();
}

void ActivityPveIconViewReporter::UpdateItemCount() {
    auto system = PveSystem();
    _itemCount = system ? system->GetTotalKeysCount() : 0;
}

// Keys earned since the baseline: a total of 12 with _itemCount 9 gives 3. The result is negative
// if the total fell; UpdateUi treats anything below 1 as nothing pending and takes a new baseline.
std::int32_t ActivityPveIconViewReporter::GetCollectNum() {
    auto system = PveSystem();
    return (system ? system->GetTotalKeysCount() : 0) - _itemCount;
}

// Asks the task last shown, not the current one: while keys are pending _lastTask stays behind, so
// its completion can still be displayed after the system has moved on to the next task.
bool ActivityPveIconViewReporter::CanBeFullProgressBar() const {
    return _lastTask && ActivityIconViewHelper::ShouldShowOpen() &&
           _lastTask->GetTaskState() == Rel::Enums::TaskState::Completed;
}

std::pair<std::int32_t, std::int32_t> ActivityPveIconViewReporter::GetTaskProgress() {
    const std::int32_t state = State();
    if (state == kActive || state == kExpired) {
        auto task = CurrentTask();
        if (!task) return {0, 0};
        // Seeds the remembered task on the first read, so this getter can change state.
        if (!_lastTask) _lastTask = task;
        const auto [done, total] = task->GetTaskProgress();
        // A held bar uses the current task's total on both sides: progress 2 of 10 is shown as 10
        // of 10 until the flag is cleared or _lastTask moves on.
        return CanBeFullProgressBar() ? std::pair{total, total} : std::pair{done, total};
    }
    return state == kCompleted ? std::pair{1, 1} : std::pair{0, 0};
}

// The active case tests the same condition as GetStatusUiType, and the two must change together:
// the "Open" text goes with the open look, the empty text with the countdown look.
std::string ActivityPveIconViewReporter::GetStatusText() {
    const std::int32_t unclaimed = Unclaimed();
    switch (State()) {
        case kActive:
            return CurrentTask() && CanBeFullProgressBar() && unclaimed > 0 ? Text(151101, "Open")
                                                                            : std::string();
        case kExpired:
            return Text(151103, "Finished");
        case kCompleted:
            return unclaimed < 1 ? Text(151102, "Completed") : Text(151101, "Open");
        default:
            return {};
    }
}

std::string ActivityPveIconViewReporter::GetStatusUiType() {
    const std::int32_t unclaimed = Unclaimed();
    if (State() == kActive)
        return CurrentTask() && CanBeFullProgressBar() && unclaimed >= 1 ? IconData::StatusUiTypeOpen
                                                                         : IconData::StatusUiTypeCountdown;
    return State() == kCompleted && unclaimed >= 1 ? IconData::StatusUiTypeOpen
                                                   : IconData::StatusUiTypeActivity;
}

// Draws first and moves the baseline afterwards, because an expired event recomputes its progress
// inside the base call and needs the earlier _lastTask. With keys pending, neither the count nor
// the task moves, so GetCollectNum keeps reporting them for the fly-in.
void ActivityPveIconViewReporter::UpdateUi() {
    ActivityIconViewReporter::UpdateUi();
    if (GetCollectNum() < 1) {
        UpdateItemCount();
        _lastTask = CurrentTask();
    }
}

AnimationScript::Base::AnimationScriptGroup* ActivityPveIconViewReporter::GetPlayAsg(
    std::int32_t collectNum) {
    engine::Ref<ActivityPveIconViewReporter> self(this);
    return flyIn.Build(activityEntranceLocation, collectNum, [self] {
        if (!self) return;
        CollectFlyIn::ArriveAfter(*self, self->playDelay, [self] {
            // For a group of 3, the first two arrivals stop here and the third refreshes the icon
            // and plays the particle.
            if (!self->flyIn.Arrive()) return;
            self->OnEndCollectAnim();
            self->flyIn.PlayParticle(*self);
        });
    });
}

void ActivityPveIconViewReporter::OnEndCollectAnim() {
    // Runs while _lastTask is still the earlier task, so a task completed by these keys can be
    // shown as a full bar before the memory moves on.
    ActivityIconViewReporter::OnEndCollectAnim();
    _lastTask = CurrentTask();
}

void ActivityIconViewZurReporter::Init() {
    // Info comes from System, so the system is looked up first; without one both stay null,
    // State() is 0 and the icon is disabled.
    InitSystem();
    Info = System ? System->GetInfo() : nullptr;
    _icon = std::make_unique<DefaultZurIcon>();
    _icon->Init(Info, System);
    // Has to precede UpdateLastShowData, which in the PvP class copies the count read here as the
    // shown one. A player who already has 50 cups then starts with 50 - 50 = 0 pending.
    UpdateNowSystemData();
    UpdateLastShowData();
    UpdateUi();
    if (!registered_) {
        registered_ = true;
        ActivityIconViewHelper::AddUpdateIconViewAction({this, &ActivityIconViewZurReporter::UpdateIconView});
    }
}

void ActivityIconViewZurReporter::InitSystem() {
    System = std::dynamic_pointer_cast<Activities::IPvpSystem>(
        Activities::ActivityZurHelper::GetSystemBase(activityType));
}

void ActivityIconViewZurReporter::UpdateLastShowData() {
    _progress = GetTaskProgress();
    _rewardNumber = Unclaimed();
    // A joinable race gets the warning mark, where AngleMaskTypeOf alone would give state 10 no
    // mark.
    _angleMaskType =
        State() == kCanJoin ? IconData::AngleMaskTypeWarning : AngleMaskTypeOf(State(), _rewardNumber);
}

// The rank goes through GetShowRank, which subclasses can hold at the value last shown. Status
// text and look are read live here, unlike the mark, progress and reward number.
IconData ActivityIconViewZurReporter::BuildIconData() {
    return IconDataOf({activityType, Info ? Info->LoopEndUnixMs() : std::nullopt, GetStatusText(),
                       GetStatusUiType(), _angleMaskType, activityEntranceLocation, activityClassification,
                       GetShowRank(), State() > kCanJoin, _progress, _rewardNumber});
}

// An expired race does not wait for a fly-in: its shown data catches up even with items pending.
// The GetCollectNum call also matters for its side effect, as the PvP override rereads the cups.
void ActivityIconViewZurReporter::UpdateUi() {
    InitPrefab(Info, System);
    // Pending items keep the old display until they have flown in.
    if (State() == kExpired || GetCollectNum() < 1) UpdateLastShowData();
    ShowIconData(uiPrefab, BuildIconData());
}

std::vector<ActivityUpdateSource> ActivityIconViewZurReporter::GetNeedUpdateSources() {
    return {ActivityUpdateSource::SpaceRaceStateChange, ActivityUpdateSource::SpaceRaceClaimReward,
            ActivityUpdateSource::SpaceRaceOpenPopup, ActivityUpdateSource::SpaceRaceBackToHome,
            ActivityUpdateSource::SpaceRaceLevelPass};
}

std::int32_t ActivityIconViewZurReporter::GetPlayOrder() {
    return ActivityViewFlowHelper::GetIconCollectAnimPlayOrder(activityEntranceLocation,
                                                               activityEntranceIndex);
}

void ActivityIconViewZurReporter::OnEndCollectAnim() {
    UpdateLastShowData();
    UpdateUi();
}

void ActivityIconViewZurReporter::UpdateIconView(std::int32_t type) {
    if (type != activityType || !uiPrefab || !IconEnabled()) return;
    UpdateLastShowData();
    UpdateUi();
}

void ActivityIconViewZurReporter::IconPressed() {
    if (!QxFramework::NetworkUtils::IsNetworkAvailable()) {
        ActivityIconViewHelper::ShowTip(151012, "You need an internet connection to see your progress!");
        return;
    }
    const std::int32_t state = State();
    if (state == kCanJoin) {
        ActivityIconViewHelper::OpenJoinPopupWhenClick(activityType);
    } else if (state == kActive || state == kExpired || state == kCompleted) {
        // The race moves its bots on the tap, before its popup reads them.
        Basic::EventBus::EventBus::Trigger(ActivityIconPressed);
        ActivityIconViewHelper::OpenPopupWhenClick(activityType);
    }
    // Reads the race again after the event and the popup call, so that whatever they changed
    // before returning is on the icon at once.
    UpdateLastShowData();
    UpdateUi();
}

void ActivityIconViewZurReporter::OnDestroy() {
    if (registered_)
        ActivityIconViewHelper::RemoveUpdateIconViewAction(
            {this, &ActivityIconViewZurReporter::UpdateIconView});
}

void ActivityPvpIconViewReporter::UpdateNowSystemData() {
    auto player = System ? System->GetCurrentPlayer() : nullptr;
    _nowItemCount = player ? player->GetCupCount() : 0;
}

// Rereads the cups before subtracting: 53 now against 50 shown gives 3. It therefore updates
// _nowItemCount on every call.
std::int32_t ActivityPvpIconViewReporter::GetCollectNum() {
    UpdateNowSystemData();
    return _nowItemCount - _lastItemCount;
}

// Commits the cups as last read, without rereading them; cups earned since that read stay pending
// for the next GetCollectNum. The rank, in contrast, is read now.
void ActivityPvpIconViewReporter::UpdateLastShowData() {
    ActivityIconViewZurReporter::UpdateLastShowData();
    _lastItemCount = _nowItemCount;
    LastShowRank = GetRank();
}

// Each cup starts its own OnCollect routine on the icon. A cup that sets off while the icon is
// inactive starts none and is not counted as arrived.
AnimationScript::Base::AnimationScriptGroup* ActivityPvpIconViewReporter::GetPlayAsg(
    std::int32_t collectNum) {
    engine::Ref<ActivityPvpIconViewReporter> self(this);
    return flyIn.Build(activityEntranceLocation, collectNum, [self] {
        if (self && self->GetGameObject()->ActiveInHierarchy()) self->StartRoutine(self->OnCollect());
    });
}

engine::Routine ActivityPvpIconViewReporter::OnCollect() {
    co_yield engine::WaitSeconds(playDelay);
    if (uiPrefab && uiPrefab->Data())
        uiPrefab->Scheme().iconData.iconAnimatorState.Set(
            nullptr, *uiPrefab->Data(), Logic::Object(std::string(IconData::IconAnimatorStateCollect)));
    // Each cup has triggered the collect state above, but only the last goes on. OnEndCollectAnim
    // then commits the count, and the rebuilt data replaces the collect state with idle, or with
    // stop if more cups came in meanwhile.
    if (!flyIn.Arrive()) co_return;
    OnEndCollectAnim();
    flyIn.PlayParticle(*this);
}

// Rank 0 stands for no system or no current player. The icon draws LastShowRank instead, which
// takes this value in UpdateLastShowData.
std::int32_t ActivityPvpIconViewReporter::GetRank() {
    auto player = System ? System->GetCurrentPlayer() : nullptr;
    return player ? player->GetRank() : 0;
}

std::string ActivityPvpIconViewReporter::GetStatusText() {
    switch (State()) {
        case kExpired:
            return Text(151103, "Finished");
        case kCompleted:
            return Unclaimed() < 1 ? Text(151102, "Completed") : Text(151101, "Open");
        default:
            return {};
    }
}

// A countdown before the end; afterwards the open look only for a completed race with something to
// claim. An expired one keeps the activity look even with rewards left.
std::string ActivityPvpIconViewReporter::GetStatusUiType() {
    const std::int32_t state = State();
    if (state == kActive || state == kCanJoin) return IconData::StatusUiTypeCountdown;
    return state == kCompleted && Unclaimed() > 0 ? IconData::StatusUiTypeOpen
                                                  : IconData::StatusUiTypeActivity;
}

IconData ActivityPvpIconViewReporter::BuildIconData() {
    IconData data = ActivityIconViewZurReporter::BuildIconData();
    // Idle with nothing pending, stop while cups wait for their fly-in. UpdateUi builds this after
    // its own commit, so a commit there already counts as nothing pending.
    data.IconAnimatorState =
        GetCollectNum() < 1 ? IconData::IconAnimatorStateIdle : IconData::IconAnimatorStateStop;
    return data;
}

}  // namespace Corvane::Activity::Icons
