/*
 * Carries a race from joining to claiming. Level results, coming home, icon presses and the bot
 * timer move the bots, rank the players again and test whether somebody has reached the grade's
 * requirement. The info holds the state, and the Handle methods answer its changes by reporting
 * and storing. InitializeByIRecord has to run first, as the other steps use the info, the
 * reporters and the record it sets up. An expiry can stay open for a last bot result, and
 * FinishExpiry then closes it. A claim may raise the grade before the data is reset for the next
 * race.
 */
#include "activities/races/space_race/space_race_system.h"

#include <algorithm>
#include <charconv>

#include "activities/core/activity_interfaces.h"
#include "activities/races/space_race/space_race_icon.h"
#include "activities/races/space_race/space_race_popups.h"
#include "activities/zur_activity_launcher.h"
#include "core/log/log_manager.h"
#include "engine/ui/view/component_registry.h"
#include "modules/act/i_zur_act_service.h"

namespace ActivitySpaceRace {

using ActivityCore::TileProvider;
using ActivityCore::Enum::TaskRewardState;
using ActivityCore::Enum::TaskState;
using ActivityCore::PVP::PvpStrategyHelper;
using Corvane::Activities::ActivityState;
using QxFramework::DateTime;
using Source = ActivityCore::Enum::ActivityUpdateSource;

namespace {

// Reasons sent with the task's end: HandleCompleted picks one of the first two by rank, and both
// ways of expiring send the third.
constexpr std::int32_t kEndComplete = 0;
constexpr std::int32_t kEndFail = 1;
constexpr std::int32_t kEndTimeout = 2;

// Without a service instance the act is dropped, so callers need no check of their own.
template <class T>
void Act(T act) {
    if (auto* bus = Zur::IZurActService::GetInstance()) bus->Act(std::move(act));
}

// The whole text has to be one number: "20" gives 20, while "20a", " 20", an empty text or a value
// beyond 32 bits gives nothing.
std::optional<std::int32_t> ParseInt(const std::string& text) {
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

std::string GradeText(std::int32_t grade) {
    return "grade" + std::to_string(grade);
}

std::string ConvertToRoman(std::int32_t number) {
    if (number < 1 || number > 3999) return std::to_string(number);
    static const std::pair<std::int32_t, const char*> kDigits[] = {
        {1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"}, {90, "XC"}, {50, "L"},
        {40, "XL"},  {10, "X"},   {9, "IX"},  {5, "V"},    {4, "IV"},  {1, "I"}};
    std::string text;
    // The values fall from large to small and the subtractive pairs have entries of their own, so
    // plain repeated subtraction is enough: 14 takes X, then IV, and leaves 0.
    for (const auto& [value, digits] : kDigits)
        for (; number >= value; number -= value) text += digits;
    return text;
}

// ---- SpaceRankTask ----

SpaceRankTask::SpaceRankTask(const std::vector<ActivityCore::Raw::PvpRewardRawMeta>& rows, std::int32_t grade,
                             std::int32_t activityId,
                             std::shared_ptr<ActivityCore::PVP::ITaskReporter> reporter,
                             ActivityCore::PVP::PvpRecord& record)
    : PvpRankTask(rows, activityId, std::move(reporter), record), _rows(rows) {
    UpdateRequirement(grade);
}

// The first row whose taskIndex equals the grade decides, and later ones are ignored. When no row
// matches, the requirement and its text keep their earlier values, which in a new task means 0 and
// therefore not valid.
void SpaceRankTask::UpdateRequirement(std::int32_t grade) {
    for (const auto& row : _rows) {
        if (row.taskIndex != grade) continue;
        const auto value = ParseInt(row.customParameters);
        // A race nobody can finish, or one everybody has finished at once: such a grade is not joined.
        _requirement = value && *value >= 1 ? *value : 0;
        // Kept even when it does not parse, so that the log in CreateRankTask can quote it.
        _requirementText = row.customParameters;
        return;
    }
}

// UpdateByLevelPass passes the player's own cup count here, not a number of players. With a
// requirement of 10, a count of 0 changes nothing, 4 sets Ongoing, and 10 sets Ongoing and then
// Completed.
void SpaceRankTask::UpdateTaskState(std::int32_t playerCount) {
    if (playerCount > 0) SetTaskState(TaskState::Ongoing);
    if (_requirement >= 1 && playerCount >= _requirement) SetTaskState(TaskState::Completed);
}

// ---- SpaceRaceInfo ----

SpaceRaceInfo::SpaceRaceInfo(SpaceRaceSystem& system, const ActivityCore::Core::Interface::IConfig& config,
                             SpaceRaceRecord& record)
    : PvpInfo(config, record, SpaceRaceConst::RouteContext), _system(system) {}

std::int32_t SpaceRaceInfo::UnclaimedRewardCount() const {
    return _system.GetUnclaimedRewardCount();
}

const ActivityCore::PVP::PvpJoinTask* SpaceRaceInfo::JoinTaskOfSystem() const {
    return _system.JoinTaskOf();
}

// ---- SpaceRaceSystem ----

SpaceRaceSystem::~SpaceRaceSystem() {
    // The controller leaves the info's callbacks while the info lives.
    BotController.reset();
}

// Before InitializeByIRecord has made the info, the state reads as NotEnable.
ActivityState SpaceRaceSystem::GetState() const {
    return _info ? _info->GetState() : ActivityState::NotEnable;
}

std::string SpaceRaceSystem::GetUiType() const {
    if (Record && !Record->GetUiType().empty()) return Record->GetUiType();
    return _info ? _info->Meta().UiType() : std::string();
}

std::int32_t SpaceRaceSystem::GetUnclaimedRewardCount() const {
    const std::int32_t count = PvpSystem::GetUnclaimedRewardCount();
    // The race's end waits for the strategy's last result: the loop may not finish meanwhile.
    return _expiry.IsWaiting() ? std::max(count, 1) : count;
}

// The rows are picked by the grade in the record, so a new grade must be recorded before the tasks
// are made.
std::unique_ptr<ActivityCore::PVP::PvpRankTask> SpaceRaceSystem::CreateRankTask(
    const std::vector<ActivityCore::Raw::PvpRewardRawMeta>& rows) {
    std::vector<ActivityCore::Raw::PvpRewardRawMeta> kept;
    for (const auto& row : rows)
        if (row.taskIndex == Record->GetGrade()) kept.push_back(row);
    auto task = std::make_unique<SpaceRankTask>(kept, Record->GetGrade(), ActivityId(), Reporter, *Record);
    // A plain pointer to the task the caller is about to own; it may be used only as long as that
    // task lives.
    _spaceRankTask = task.get();
    // The set remembers the grades already reported, so a bad grade is logged once per system
    // however often its task is made.
    if (!task->HasValidRequirement() && _loggedGrades.insert(Record->GetGrade()).second)
        Basic::Log::LogManager::LogFatal("space race grade " + std::to_string(Record->GetGrade()) +
                                             " has no valid requirement '" + task->RequirementText() + "'",
                                         std::exception_ptr(), "Activity", "P1");
    return task;
}

// The grade text and the requirement are copied into the controller, so a new grade needs a new
// controller; ResetData makes one for that reason.
std::unique_ptr<ActivityCore::PVP::PvpBotController> SpaceRaceSystem::CreateBotController() {
    auto controller =
        std::make_unique<SpaceRaceBotController>(*_info, *Config, *Record, GetGradeStr(), GetRequirement());
    controller->Start();
    controller->SetOnBotsMoved([this] { OnBotResult(); });
    return controller;
}

void SpaceRaceSystem::InitializeByIRecord(ActivityCore::Core::Interface::IConfig& config,
                                          SpaceRaceRecord& record) {
    BindRecord(config, record);
    _info = std::make_unique<SpaceRaceInfo>(*this, config, record);
    FollowInfo(*_info, [this] { OnLoopFinished(); });
    _info->SetLoopStartAction([this] { OnLoopStart(); });
    _reporter = std::make_shared<ActivityCore::Report::PvpReporter>(*_info, record, Config);
    _reporter->SetBotReporter(Difficulty.get());
    // CreateRankTask hands Reporter to the new task, so it is set before the tasks are made.
    Reporter = _reporter;
    TryInitTasks();
    // The reporter gets a plain pointer, so this call follows each TryInitTasks here; otherwise it
    // could hold on to a task that has been replaced.
    _reporter->SetRankTask(RankTask.get());
    UpdateTasks();
    // Comes after the tasks, because GetRequirement gives 0 until there is a rank task and the
    // controller copies that number.
    BotController = CreateBotController();
    _eventReporter = std::make_unique<ActivityCore::Report::PvpEventReporter>(*_info, *Config, record);
    InitCurrentUser();
    AddBotsAndUpdateRank();
    // The game ended while the race's end waited for the strategy: it ends now, with the bots as
    // they stand.
    if (record.GetExpiryPending()) {
        // Needed before FinishExpiry, which returns at once when the wait has nothing to finish.
        _expiry.Resume();
        FinishExpiry();
    }
    _info->UpdateState();
    // The stored cups may already meet the requirement, and then the race completes right on
    // loading.
    TryComplete();
}

void SpaceRaceSystem::HandleNotEnable() {
    ClearAllInfo();
    // Recorded before ResetData, which makes the tasks and bots from the grade; ClearRecord would
    // leave the old grade in place.
    Record->RecordGrade(1);
    // The next race's bots are made after the clear, so those shown are those stored.
    ResetData();
}

void SpaceRaceSystem::HandleCanJoin() {
    // HandleExpired reads the bot model back from the record, so the choice made here holds for
    // this race even if the config changes later.
    Record->SetBotModel(Config->GetBotModel().value_or(""));
    Record->RecordIsFirstShowInRace(true);
    Record->RecordActivityStartCount();
    TryInitTasks();
    _reporter->SetRankTask(RankTask.get());
    SendStateChanged();
    _info->TryActive();
}

void SpaceRaceSystem::HandleActive() {
    _info->TryFinish();
    UpdateCupBotByActive(false);
    UpdateRank();
    SendStateChanged();
    RecordRaceStart();
    _eventReporter->ReportActivityRaceStart(RankTaskId());
    Act(Zur::ZurActActivityTaskBegin{ActivityId(), GetLoopId(), RankTaskId(), GetMaxTaskIndex(),
                                     Record->GetUiType()});
    _info->TryFinish();
}

void SpaceRaceSystem::SendTaskEnd(std::int32_t rank, std::int32_t reason) {
    Act(Zur::ZurActActivityTaskEnd{ActivityId(), GetLoopId(), RankTaskId(), GetMaxTaskIndex(), rank, reason,
                                   Record->GetUiType()});
}

void SpaceRaceSystem::HandleCompleted() {
    // Read once, so that the report and the act carry the same place. Only rank 1 is a win; the 0
    // that Rank gives without a current player counts as "Fail".
    const std::int32_t rank = Rank();
    _eventReporter->ReportActivityRaceEnd(RankTaskId(), rank == 1 ? "Win" : "Fail", rank);
    SendTaskEnd(rank, rank == 1 ? kEndComplete : kEndFail);
    SendStateChanged();
    _info->TryFinish();
}

// An ongoing race whose stored bot model uses the new strategy only opens a wait here and leaves
// the closing steps to FinishExpiry. Any other race is closed at once, and the bots get a last
// move only if it was ongoing.
void SpaceRaceSystem::HandleExpired() {
    const bool ongoing = RankTask && RankTask->GetTaskState() == TaskState::Ongoing;
    if (ongoing && PvpStrategyHelper::IsNewStrategyOpen(Record->BotModel())) {
        // Opened before the bots are moved, because OnBotResult ends the race only while the wait
        // is on; a result arriving during the move would otherwise count as an ordinary one.
        _expiry.Start();
        UpdateCupBotByExpired(false);
        return;
    }
    if (ongoing) UpdateCupBotByExpired(false);
    const std::int32_t rank = Rank();
    _eventReporter->ReportActivityRaceEnd(RankTaskId(), "Timeout", rank);
    SendTaskEnd(rank, kEndTimeout);
    SendStateChanged();
    UpdateRank();
    TryComplete();
    _reporter->ReportActivityEnd(RankTaskId(), rank);
    _info->UpdateState();
}

// Reached from a bot result, from the wait's own callback or on loading. Returning when Finish
// gives false keeps a second call from reporting the end again.
void SpaceRaceSystem::FinishExpiry() {
    if (!_expiry.Finish()) return;
    SendStateChanged();
    // The last result may have changed the bots' cups, so the ranking is renewed before the rank
    // is reported.
    UpdateRank();
    _reporter->ReportActivityEnd(RankTaskId(), Rank());
    _eventReporter->ReportActivityRaceEnd(RankTaskId(), "Timeout", Rank());
    SendTaskEnd(Rank(), kEndTimeout);
    TryComplete();
    _info->UpdateState();
    OnSystemUpdated(Source::StateChange);
}

// During a wait the result closes the race, and FinishExpiry sends the system update itself. At
// other times a result only renews the ranking and the screens.
void SpaceRaceSystem::OnBotResult() {
    UpdateRank();
    if (_expiry.IsWaiting()) {
        FinishExpiry();
        return;
    }
    OnSystemUpdated(Source::Unknown);
}

void SpaceRaceSystem::OnLoopStart() {
    // Stored first, since GetUiType and the act below read the look from the record.
    Record->RecordUiType(_info->Meta().UiType());
    OnSystemUpdated(Source::StateChange);
    Act(Zur::ZurActActivityStart{ActivityId(), GetLoopId(), Record->GetUiType()});
}

void SpaceRaceSystem::OnLoopFinished() {
    if (RankTask) Act(Zur::ZurActActivityFinish{ActivityId(), GetLoopId(), Record->GetUiType()});
    if (Difficulty) Difficulty->RefreshDifficulty();
    _reporter->SetBotReporter(Difficulty.get());
    // The race's data is reset by the NotEnable clear that follows.
}

// The players go first, then the record is cleared, and then tasks, bots and user are set up from
// what remains. The grade survives the clear, so a grade raised by a claim selects the next race's
// rows.
void SpaceRaceSystem::ResetData() {
    AllPlayers.clear();
    CurrentPlayer.reset();
    Record->ClearRecord();
    TryInitTasks();
    _reporter->SetRankTask(RankTask.get());
    // The new race's grade and requirement reach its bots.
    BotController = CreateBotController();
    InitCurrentUser();
    AddBotsAndUpdateRank();
}

// One player with enough cups stops the bots, whether it is the user or a bot: with 10 required,
// counts of 3, 9 and 10 give true. An invalid requirement reads as 0, which a count of 0 already
// meets, so the bots stand still then too.
bool SpaceRaceSystem::NeedStopBot() {
    if (!RankTask || AllPlayers.empty()) return true;
    const std::int32_t requirement = GetRequirement();
    return std::any_of(AllPlayers.begin(), AllPlayers.end(),
                       [requirement](const auto& player) { return player->GetCupCount() >= requirement; });
}

void SpaceRaceSystem::UpdateCupBot(bool isForce) {
    if (!BotController || !CurrentPlayer) return;
    // The stop flag comes from the cups as they are before this move, so a bot can still take the
    // step that reaches the requirement.
    ActivityCore::PVP::ActivityBotEnterModel enter{
        CurrentPlayer->GetCupCount(), CurrentPlayer->GetLevelCost(), GetRequirement(), NeedStopBot()};
    BotController->UpdateBotInfos(isForce, GetActivityDateTime(), enter);
}

// Looks at every player, so a bot can end the race as well as the user. The validity test matters
// because a requirement of 0 would be met by anybody at once.
void SpaceRaceSystem::TryComplete() {
    if (!RankTask || AllPlayers.empty() || !_spaceRankTask || !_spaceRankTask->HasValidRequirement()) return;
    const std::int32_t requirement = _spaceRankTask->Requirement();
    // Iterates over a copy, since completing may run handlers that change AllPlayers.
    const auto players = AllPlayers;
    for (const auto& player : players) {
        if (player->GetCupCount() < requirement) continue;
        _info->TryComplete();
        // Tested again, because the state change just above may have replaced or dropped the task.
        if (RankTask) RankTask->SetTaskState(TaskState::Completed);
        return;
    }
}

void SpaceRaceSystem::UpdateByLevelPass() {
    UpdateLevelCost();
    // Runs once, on the first win after one or more losses, because the flag is cleared here.
    if (_isDown) {
        RefreshLastShowCount();
        _isDown = false;
    }
    // Brought up to date before the test for Active, which decides whether this win adds a cup.
    _info->UpdateState();
    if (ActivityState_() == ActivityState::Active) {
        Record->ChangeItemCount(1);
        Act(Zur::ZurActActivityCollected{ActivityId(), 1});
        // The cup is added first, then the bots move, then the ranking is made, so that the
        // ranking takes in both changes.
        UpdateCupBotByActive(false);
        UpdateRank();
        if (_spaceRankTask) _spaceRankTask->UpdateTaskState(GetSelfCupCount());
    }
    TryComplete();
    OnSystemUpdated(Source::LevelPass);
}

void SpaceRaceSystem::UpdateByLevelFail() {
    _isDown = true;
    if (ActivityState_() == ActivityState::Active) {
        // Cleared before the ranking, so the loss shows in it at once.
        Record->ClearLeftItems();
        UpdateCupBotByActive(false);
        UpdateRank();
        TryComplete();
    }
    OnSystemUpdated(Source::LevelFail);
}

// Coming home adds no cup, but the bots may move here, so the race can end through one of them.
void SpaceRaceSystem::UpdateByBackHome() {
    UpdateLevelCost();
    _info->UpdateState();
    if (ActivityState_() == ActivityState::Active) {
        UpdateCupBotByActive(false);
        UpdateRank();
        TryComplete();
    }
    OnSystemUpdated(Source::StateChange);
}

// Unlike UpdateByBackHome, this works from the state as it stands and leaves the level cost alone.
void SpaceRaceSystem::UpdateByIconPressed() {
    if (ActivityState_() == ActivityState::Active) {
        UpdateCupBotByActive(false);
        UpdateRank();
        TryComplete();
    }
    OnSystemUpdated(Source::StateChange);
}

void SpaceRaceSystem::BotTimerInvoke() {
    if (ActivityState_() == ActivityState::Active) {
        UpdateCupBotByTimer(false);
        UpdateRank();
        TryComplete();
    }
    OnSystemUpdated(Source::StateChange);
}

// Both refusals come before the first change, so a false return leaves the race unjoined.
bool SpaceRaceSystem::ClaimJoinReward() {
    if (ActivityState_() != ActivityState::CanJoin || !JoinTask) return false;
    if (!_spaceRankTask || !_spaceRankTask->HasValidRequirement()) {
        Basic::Log::LogManager::LogFatal(
            "space race grade " + std::to_string(GetGrade()) + " cannot be joined", std::exception_ptr(),
            "Activity", "P1");
        return false;
    }
    EmitRaceStart(SpaceRaceConst::RouteContext);
    // The info can reach this task through JoinTaskOfSystem, so it is completed before TryActive
    // is asked.
    JoinTask->SetTaskState(TaskState::Completed);
    _info->TryActive();
    _reporter->ReportActivityBegin(0);
    OnSystemUpdated(Source::StateChange);
    return true;
}

void SpaceRaceSystem::ClaimRankReward() {
    // Taken before ResetData drops the current player, so it is the place in the race that ended.
    const std::int32_t rank = Rank();
    EmitRaceEnd(SpaceRaceConst::RouteContext, rank);
    auto* reward = RankTask ? RankTask->GetCurrentRankReward() : nullptr;
    // An available reward alone does not raise the grade: a player ranked second with 7 of 10 cups
    // claims but stays at the same grade.
    if (reward && reward->GetTaskRewardState() == TaskRewardState::Available &&
        GetSelfCupCount() >= GetRequirement()) {
        Act(Zur::ZurActActivityTaskGetReward{ActivityId(), GetLoopId(), RankTaskId(), GetMaxTaskIndex(), 0,
                                             RankTask->GetCurrentRank(), Record->GetUiType()});
        const auto* rows = Config->GetPvpRewardRawMetas();
        // The next grade must have a row in the config. With rows for grades 1 to 3, a winner at 3
        // stays at 3.
        const std::int32_t next = GetGrade() + 1;
        if (rows && std::any_of(rows->begin(), rows->end(),
                                [next](const auto& row) { return row.taskIndex == next; }))
            Record->RecordGrade(next);
    }
    // The rank task was made before the grade was raised, so its id still names the race being
    // claimed.
    ClaimReward(RankTaskId(), 0);
    _info->UpdateState();
    // A race that ended inside its loop makes room for the next one; one whose loop finished was
    // reset by the loop's end.
    if (ActivityState_() == ActivityState::Completed) ResetData();
    // Follows the reset, so the next race is opened with the new grade's tasks.
    _info->TryJoin();
    _info->UpdateState();
    UpdateTasks();
    OnSystemUpdated(Source::StateChange);
}

bool SpaceRaceSystem::GrantAndClaimRankReward() {
    return GrantAndClaimHeldRankReward(SpaceRaceConst::ClaimReason, [this] { ClaimRankReward(); });
}

void RegisterSpaceRace() {
    RegisterSpaceRacePopups();
    RegisterSpaceRaceIcon();
    // The two empty functions take no fields from the asset, so the script and the config start
    // with their own defaults.
    engine::view::ComponentRegistry::Register<SpaceRaceLogicScript>(
        "SpaceRaceLogicScript", [](engine::Component&, const engine::view::ComponentFields&) {});
    engine::view::ComponentRegistry::Register<SpaceRaceConfig>(
        SpaceRaceConfig::ComponentName, [](engine::Component&, const engine::view::ComponentFields&) {});
    // The row names the script by the text registered above; the two have to stay the same.
    Corvane::Activities::ZurActivityRegister::AddRow(
        SpaceRaceConst::ActivityId, Corvane::Activities::ZurActivityRow::Of<SpaceRaceLogicScript>(
                                        "SpaceRaceLogicScript", SpaceRaceConst::Address,
                                        &Corvane::Activities::ZurActivityLauncher::FillSpaceRaceParams));
}

}  // namespace ActivitySpaceRace
