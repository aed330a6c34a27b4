/*
 * Runs the race on top of the PVP base: it binds the record, builds the info, reporters, bot
 * controller, tasks and players, then lets the info's state drive the handlers. Those handlers
 * report each stage and push the info towards its next state. Bot moves come back through
 * OnBotSet, which either refreshes the ranking or closes an expired race. When a loop finishes,
 * the record and players are cleared and the race is set up again on the same info.
 * InitializeByIRecord must run before the handlers, which use what it builds.
 */
#include "activities/blitz_quest/ball_blitz/divo_varuv_system.h"

#include <algorithm>
#include <utility>

#include "activities/core/activity_interfaces.h"
#include "modules/act/i_zur_act_service.h"

namespace ZurActivityDivoVaruv::Bot {

using ActivityCore::TileProvider;
using ActivityCore::Enum::TaskState;
using ActivityCore::PVP::PvpStrategyHelper;
using Corvane::Activities::ActivityState;
using Source = ActivityCore::Enum::ActivityUpdateSource;

namespace {

constexpr const char* kRouteContext = "ActivityEvent";
// End reasons for the task-end event: a completed race sends complete for rank 1 and fail for
// other ranks, while both expiry paths send timeout.
constexpr std::int32_t kEndComplete = 0;
constexpr std::int32_t kEndFail = 1;
constexpr std::int32_t kEndTimeout = 2;
constexpr std::int32_t kRaceTaskIndex = 1;

template <class T>
void Act(T act) {
    // Without an act service the event is dropped and the race carries on.
    if (auto* bus = Zur::IZurActService::GetInstance()) bus->Act(std::move(act));
}

}  // namespace

// ---- DivoVaruvRankTask ----

void DivoVaruvRankTask::UpdateTaskState() {
    // Items won after the end must not reopen a finished race and take its reward back.
    if (GetTaskState() == TaskState::Completed) return;
    // With nothing left to collect the state stays as it is; completion is set by TryComplete, not
    // here.
    if (GetLeftCollectItems() > 0) SetTaskState(TaskState::Ongoing);
}

// ---- DivoVaruvInfo ----

DivoVaruvInfo::DivoVaruvInfo(DivoVaruvSystem& system, const ActivityCore::Core::Interface::IConfig& config,
                             DivoVaruvRecord& record)
    : PvpInfo(config, record, kRouteContext), _system(system) {}

std::int32_t DivoVaruvInfo::UnclaimedRewardCount() const {
    // Goes through the system's own count, so the minimum of 1 held during a pending expiry shows
    // here too.
    return _system.GetUnclaimedRewardCount();
}

const ActivityCore::PVP::PvpJoinTask* DivoVaruvInfo::JoinTaskOfSystem() const {
    return _system.GetJoinTask();
}

// ---- DivoVaruvSystem ----

DivoVaruvSystem::DivoVaruvSystem() {
    // The base's method is named explicitly because this class's AddUpdateCallback takes rule
    // listeners and hides it. Base updates are passed on to those listeners.
    PvpSystem::AddUpdateCallback(UpdateCallback(this, &DivoVaruvSystem::TellRuleListeners));
}

DivoVaruvSystem::~DivoVaruvSystem() {
    // The controller leaves the info's callbacks while the info lives.
    BotController.reset();
}

ActivityState DivoVaruvSystem::GetState() const {
    // Before InitializeByIRecord there is no info, and the activity counts as not enabled.
    return _activityInfo ? _activityInfo->GetState() : ActivityState::NotEnable;
}

std::int32_t DivoVaruvSystem::GetUnclaimedRewardCount() const {
    const std::int32_t count = PvpSystem::GetUnclaimedRewardCount();
    // While an expired race waits for its bots, at least one reward counts as unclaimed: a base
    // count of 0 gives 1, and 3 stays 3.
    return expiredCalled ? std::max(count, 1) : count;
}

std::int32_t DivoVaruvSystem::GetUnclaimedRewardCount() {
    // The const view selects the const overload; a plain call would pick this method again and
    // recurse without end.
    return std::as_const(*this).GetUnclaimedRewardCount();
}

void DivoVaruvSystem::AddUpdateCallback(const Rules::ActivityUpdateCallback& callback) {
    _ruleListeners.Add(callback);
}

void DivoVaruvSystem::RemoveUpdateCallback(const Rules::ActivityUpdateCallback& callback) {
    _ruleListeners.Remove(callback);
}

void DivoVaruvSystem::TellRuleListeners(Source source) {
    // The race's own source numbers (7000, 7001, 7004) go on as they are.
    _ruleListeners.Invoke(static_cast<Rules::ActivityUpdateSource>(static_cast<std::int32_t>(source)));
}

std::unique_ptr<ActivityCore::PVP::PvpRankTask> DivoVaruvSystem::CreateRankTask(
    const std::vector<ActivityCore::Raw::PvpRewardRawMeta>& rows) {
    return std::make_unique<DivoVaruvRankTask>(rows, ActivityId(), Reporter, *Record);
}

std::unique_ptr<ActivityCore::PVP::PvpBotController> DivoVaruvSystem::CreateBotController() {
    auto controller = std::make_unique<ActivityCore::PVP::PvpBotController>(*_activityInfo, *Config, *Record);
    controller->Start();
    // Set after Start, so moves made during Start do not reach OnBotSet. The callback holds this
    // system's pointer, so the controller must not outlive the system.
    controller->SetOnBotsMoved([this] { OnBotSet(); });
    return controller;
}

void DivoVaruvSystem::InitializeByIRecord(ActivityCore::Core::Interface::IConfig& config,
                                          DivoVaruvRecord& record) {
    BindRecord(config, record);
    _activityInfo = std::make_unique<DivoVaruvInfo>(*this, config, record);
    FollowInfo(*_activityInfo, [this] { OnLoopFinished(); });
    _reporter = std::make_shared<ActivityCore::Report::PvpReporter>(*_activityInfo, record, Config);
    _reporter->SetBotReporter(Difficulty.get());
    Reporter = _reporter;
    // The controller observes the bot set and applies this activity's scores before OnBotSet.
    BotController = CreateBotController();
    pvpEventReporter =
        std::make_unique<ActivityCore::Report::PvpEventReporter>(*_activityInfo, *Config, record);
    TryInitTasks();
    UpdateAllTasks();
    InitCurrentUser();
    AddBotsAndUpdateRank();
    // Comes last because a state handler may need the reporters, tasks and players built above.
    _activityInfo->UpdateState();
}

void DivoVaruvSystem::HandleNotEnable() {
    ClearAllInfo();
    Record->RecordGrade(1);
}

void DivoVaruvSystem::HandleCanJoin() {
    // A config without a bot model is stored as an empty string. HandleExpired later reads the
    // model from the record, not from the config.
    Record->SetBotModel(Config->GetBotModel().value_or(""));
    Record->RecordActivityStartCount();
    Act(Zur::ZurActActivityStart{ActivityId(), GetLoopId(), ""});
    TryInitTasks();
    SendStateChanged();
    _activityInfo->TryActive();
}

void DivoVaruvSystem::HandleActive() {
    _activityInfo->TryFinish();
    UpdateCupBotByActive(false);
    UpdateRank();
    SendStateChanged();
    RecordRaceStart();
    pvpEventReporter->ReportActivityRaceStart(kRaceTaskIndex);
    Act(Zur::ZurActActivityTaskBegin{ActivityId(), GetLoopId(), kRaceTaskIndex, GetMaxTaskIndex(), ""});
    _activityInfo->TryFinish();
}

void DivoVaruvSystem::HandleCompleted() {
    // Rank 1 gives "Win" and reason 0; rank 3 gives "Fail" and reason 1.
    const std::int32_t rank = OwnRank();
    pvpEventReporter->ReportActivityRaceEnd(RankTaskId(), rank == 1 ? "Win" : "Fail", rank);
    ReportActivityTaskEnd(rank == 1 ? kEndComplete : kEndFail, rank);
    SendStateChanged();
    _activityInfo->TryFinish();
}

void DivoVaruvSystem::HandleExpired() {
    const bool ongoing = RankTask && RankTask->GetTaskState() == TaskState::Ongoing;
    if (ongoing && PvpStrategyHelper::IsNewStrategyOpen(Record->BotModel())) {
        // Set before the bots are updated, so an OnBotSet raised inside that call already takes
        // the closing path. The reports and completion are left to it.
        expiredCalled = true;
        UpdateCupBotByExpired(false);
        return;
    }
    if (ongoing) UpdateCupBotByExpired(false);
    pvpEventReporter->ReportActivityRaceEnd(RankTaskId(), "Timeout", OwnRank());
    ReportActivityTaskEnd(kEndTimeout, OwnRank());
    SendStateChanged();
    UpdateRank();
    TryComplete();
    _reporter->ReportActivityEnd(RankTaskId(), OwnRank());
    _activityInfo->UpdateState();
}

void DivoVaruvSystem::OnBotSet() {
    if (!expiredCalled) {
        UpdateRank();
        OnSystemUpdated(Source::Unknown);
        return;
    }
    // Cleared before the closing steps, so another OnBotSet during them takes the ordinary path
    // and does not close the race twice.
    expiredCalled = false;
    UpdateRank();
    _reporter->ReportActivityEnd(RankTaskId(), OwnRank());
    pvpEventReporter->ReportActivityRaceEnd(RankTaskId(), "Timeout", OwnRank());
    ReportActivityTaskEnd(kEndTimeout, OwnRank());
    SendStateChanged();
    TryComplete();
    _activityInfo->UpdateState();
}

void DivoVaruvSystem::TryComplete() {
    // Completes the race if any player, bot or user, has reached the requirement. With a
    // requirement of 100 and cups of 40 and 100, the second player completes it. If nobody
    // qualifies, nothing changes.
    if (!RankTask || AllPlayers.empty()) return;
    const std::int32_t requirement = DivoRankTask()->GetRequirement();
    // Walks a copy, so a change to AllPlayers during the loop cannot break the iteration.
    const auto players = AllPlayers;
    for (const auto& player : players) {
        if (player->GetCupCount() < requirement) continue;
        _activityInfo->TryComplete();
        DivoRankTask()->TaskStateCompleted();
        return;
    }
}

void DivoVaruvSystem::UpdateCupBot(bool isForce) {
    // Does nothing until both a controller and the current player exist; without a rank task the
    // requirement is passed as 0.
    if (!BotController || !CurrentPlayer) return;
    ActivityCore::PVP::ActivityBotEnterModel enter{
        CurrentPlayer->GetCupCount(), CurrentPlayer->GetLevelCost(),
        DivoRankTask() ? DivoRankTask()->GetRequirement() : 0, false};
    BotController->UpdateBotInfos(isForce, GetActivityDateTime(), enter);
}

void DivoVaruvSystem::AddItemNumber(std::int32_t number) {
    Record->ChangeItemCount(number);
    // Tasks are brought up to date before listeners are told of the change.
    UpdateAllTasks();
    OnSystemUpdated(Source::DebugCommand);
}

void DivoVaruvSystem::UpdateAllTasks() {
    UpdateTasks();
    if (auto* rank = DivoRankTask()) rank->UpdateTaskState();
}

void DivoVaruvSystem::OnLoopFinished() {
    // Sent before ResetData clears the record, and skipped when the loop had no rank task.
    if (RankTask) Act(Zur::ZurActActivityFinish{ActivityId(), GetLoopId(), ""});
    if (Difficulty) Difficulty->RefreshDifficulty();
    _reporter->SetBotReporter(Difficulty.get());
    ResetData();
}

void DivoVaruvSystem::ResetData() {
    AllPlayers.clear();
    CurrentPlayer.reset();
    Record->ClearRecord();
    // Built after the record is cleared, so the new controller starts from the emptied record.
    // Tasks and the current user follow, then the bots and the ranking.
    BotController = CreateBotController();
    TryInitTasks();
    InitCurrentUser();
    AddBotsAndUpdateRank();
}

void DivoVaruvSystem::ReportActivityTaskEnd(std::int32_t reason, std::int32_t rank) {
    Act(Zur::ZurActActivityTaskEnd{ActivityId(), GetLoopId(), RankTaskId(), GetMaxTaskIndex(), rank, reason,
                                   ""});
}

}  // namespace ZurActivityDivoVaruv::Bot
