/*
 * Runs one bumper duel per loop, from the config keys through join, attempts and expiry to the
 * claimed rank. Game events enter through the Update methods, which change the record, move the
 * bots and recompute ranks, then tell listeners through OnSystemUpdated. The Handle methods do the
 * work of each phase, and the state holder decides with TryActive, TryFinish and UpdateState when
 * the phase moves on. A level's points are fixed when it begins and added when it is won.
 * InitializeByIRecord has to run first, because the event methods use the record, state holder and
 * reporter without checking them.
 */
#include "activities/races/bumper_duel/bumper_duel_system.h"

#include <algorithm>
#include <stdexcept>

#include "activities/races/bumper_duel/bumper_duel_screens.h"
#include "activities/zur_activity_launcher.h"
#include "core/log/log_manager.h"
#include "engine/ui/view/component_registry.h"
#include "modules/act/i_zur_act_service.h"

namespace ActivityBumperDuel {

using ActivityCore::TileProvider;
using ActivityCore::Enum::TaskRewardState;
using ActivityCore::Enum::TaskState;
using ActivityCore::PVP::PvpStrategyHelper;
using Corvane::Activities::ActivityState;
using QxFramework::DateTime;
using Source = ActivityCore::Enum::ActivityUpdateSource;

namespace {

constexpr std::int32_t kEndTimeout = 2;

// Without a service instance the event is dropped, so the duel's logic never depends on it being
// delivered.
template <class T>
void Act(T act) {
    if (auto* bus = Zur::IZurActService::GetInstance()) bus->Act(std::move(act));
}

// The reference points into the dictionary, so it must not outlive it.
const Logic::Object& Required(const Logic::Dictionary& entries, const char* key) {
    const Logic::Object* value = entries.Find(key);
    if (!value)
        throw std::out_of_range(std::string("The given key '") + key +
                                "' was not present in the dictionary.");
    return *value;
}

}  // namespace

// No value means there is no usable rule, which the caller can tell apart from a configured 0.
// With the rule {10, 20, 30}, attempt 1 gives 10, attempt 5 is cut to 3 and gives 30, and attempt
// 0 is raised to 1 and gives 10.
std::optional<std::int32_t> PointsOf(const std::optional<std::vector<std::int32_t>>& rule,
                                     std::int32_t attempt) {
    if (!rule || rule->empty()) return std::nullopt;
    const auto length = static_cast<std::int32_t>(rule->size());
    const std::int32_t k = std::max(std::min(attempt, length), 1);
    return (*rule)[static_cast<std::size_t>(k - 1)];
}

void BumperDuelConfig::Initialize(const Logic::Object& data) {
    PvpConfig::Initialize(data);
    const auto& entries = *data.As<Logic::Dictionary>();
    // Cleared first, so that initializing again with a missing or mistyped rule does not keep the
    // earlier one.
    bumperDuelPintsRule.reset();
    if (const auto* rule = entries.Find("bumperDuelPintsRule"))
        if (const auto* ints = rule->As<std::vector<std::int32_t>>()) bumperDuelPintsRule = *ints;
    const auto* duration = Required(entries, "bumperDuelDuration").As<std::int32_t>();
    if (!duration) throw std::invalid_argument("bumperDuelDuration is no integer");
    bumperDuelDuration = *duration;
    const auto* entry = Required(entries, "bumperDuelEntryReward").As<bool>();
    if (!entry) throw std::invalid_argument("bumperDuelEntryReward is no boolean");
    bumperDuelEntryReward = *entry;
}

// ---- BumperDuelInfo ----

BumperDuelInfo::BumperDuelInfo(BumperDuelSystem& system, const ActivityCore::Core::Interface::IConfig& config,
                               BumperDuelRecord& record)
    : PvpInfo(config, record, BumperDuelConst::RouteContext),
      _system(system),
      _config(dynamic_cast<const IBumperDuelConfig&>(config)) {}

// Asks the system rather than the record, because a waiting expiry must count as unclaimed too.
std::int32_t BumperDuelInfo::UnclaimedRewardCount() const {
    return _system.GetUnclaimedRewardCount();
}

const ActivityCore::PVP::PvpJoinTask* BumperDuelInfo::JoinTaskOfSystem() const {
    return _system.JoinTaskOf();
}

// Both ends come from the same `now`, so the window has exactly the configured length. A
// configured 0 becomes 60 minutes, or 3600 seconds; 90 becomes 5400. The widening comes before the
// multiplication, so a large minute count does not overflow 32 bits.
void BumperDuelInfo::StartActiveWindow() {
    const DateTime now = DateTime::Now();
    const std::int32_t minutes = DurationMinutes(_config.GetBumperDuelDuration());
    LoopActivity().UpdateStartTime(now);
    LoopActivity().UpdateEndTime(now.AddSeconds(static_cast<std::int64_t>(minutes) * 60));
}

// ---- BumperDuelSystem ----

std::shared_ptr<BumperDuelSystem> BumperDuelSystem::Find() {
    return std::dynamic_pointer_cast<BumperDuelSystem>(
        Corvane::Activities::ActivityZurHelper::GetSystemBase(BumperDuelConst::ActivityId));
}

// BotController is a base member and would otherwise be destroyed after _info, to which it was
// given a reference.
BumperDuelSystem::~BumperDuelSystem() {
    // The controller leaves the info's callbacks while the info lives.
    BotController.reset();
}

// Before InitializeByIRecord has made the state holder, the duel reads as not enabled.
ActivityState BumperDuelSystem::GetState() const {
    return _info ? _info->GetState() : ActivityState::NotEnable;
}

// While the expiry waits, a base count of 0 becomes 1 and a count of 2 stays 2.
std::int32_t BumperDuelSystem::GetUnclaimedRewardCount() const {
    const std::int32_t count = PvpSystem::GetUnclaimedRewardCount();
    // The duel's end waits for the strategy's last result: the loop may not finish meanwhile.
    return _expiry.IsWaiting() ? std::max(count, 1) : count;
}

std::int32_t BumperDuelSystem::GetCollectNum() const {
    return GetState() == ActivityState::Active ? _collectNum : 0;
}

bool BumperDuelSystem::NeedShowStartReward() const {
    const auto* config = dynamic_cast<const IBumperDuelConfig*>(Config);
    return config && config->GetBumperDuelEntryReward();
}

std::unique_ptr<ActivityCore::PVP::PvpRankTask> BumperDuelSystem::CreateRankTask(
    const std::vector<ActivityCore::Raw::PvpRewardRawMeta>& rows) {
    return std::make_unique<BumperDuelRankTask>(rows, ActivityId(), Reporter, *Record);
}

// The callback is set after Start, so bots moved during Start itself do not reach OnBotResult. The
// callers rank them with AddBotsAndUpdateRank afterwards.
std::unique_ptr<ActivityCore::PVP::PvpBotController> BumperDuelSystem::CreateBotController() {
    auto controller = std::make_unique<ActivityCore::PVP::PvpBotController>(*_info, *Config, *Record);
    controller->Start();
    controller->SetOnBotsMoved([this] { OnBotResult(); });
    return controller;
}

// The order matters: the reporters and the bot controller take a reference to _info, and
// CreateRankTask passes Reporter on, so both exist before the tasks are built. A config that is no
// duel config throws std::bad_cast.
void BumperDuelSystem::InitializeByIRecord(ActivityCore::Core::Interface::IConfig& config,
                                           BumperDuelRecord& record) {
    BindRecord(config, record);
    (void)dynamic_cast<const IBumperDuelConfig&>(config);
    _info = std::make_unique<BumperDuelInfo>(*this, config, record);
    FollowInfo(*_info, [this] { OnLoopFinished(); });
    // The next loop starts unjoined: the old duel's tasks and points go with the switch.
    _info->SetSwitchOffAction([this] { ResetData(); });
    _reporter = std::make_shared<ActivityCore::Report::PvpReporter>(*_info, record, Config);
    _reporter->SetBotReporter(Difficulty.get());
    Reporter = _reporter;
    BotController = CreateBotController();
    _eventReporter = std::make_unique<ActivityCore::Report::PvpEventReporter>(*_info, *Config, record);
    TryInitTasks();
    _reporter->SetRankTask(RankTask.get());
    UpdateTasks();
    InitCurrentUser();
    AddBotsAndUpdateRank();
    // The game ended while the duel's end waited for the strategy: it ends now, with the bots as
    // they stand.
    if (record.GetExpiryPending()) {
        // FinishExpiry does nothing unless the wait answers that it ended, so the wait is resumed
        // first. This comes after the tasks, players and reporters are built, because FinishExpiry
        // uses them all.
        _expiry.Resume();
        FinishExpiry();
    }
    // Comes last, because a state change may run handlers that need everything built above.
    _info->UpdateState();
}

void BumperDuelSystem::HandleCanJoin() {
    // HandleExpired chooses its path by this recorded model, not by the config of that moment. A
    // config without a model is recorded as empty text.
    Record->SetBotModel(Config->GetBotModel().value_or(""));
    Record->RecordActivityStartCount();
    Act(Zur::ZurActActivityStart{ActivityId(), GetLoopId(), ""});
    TryInitTasks();
    // The reporter holds a plain pointer, so it is given the current rank task again after the
    // tasks are initialized.
    _reporter->SetRankTask(RankTask.get());
    _info->TryActive();
}

void BumperDuelSystem::HandleActive() {
    UpdateCupBotByActive(false);
    UpdateRank();
    RecordRaceStart();
    _eventReporter->ReportActivityRaceStart(RankTaskId());
    Act(Zur::ZurActActivityTaskBegin{ActivityId(), GetLoopId(), RankTaskId(), GetMaxTaskIndex(), ""});
    _info->TryFinish();
}

void BumperDuelSystem::SendTaskEnd(std::int32_t rank) {
    Act(Zur::ZurActActivityTaskEnd{ActivityId(), GetLoopId(), RankTaskId(), GetMaxTaskIndex(), rank,
                                   kEndTimeout, ""});
}

// Ends a duel whose rank task is still open, in one of two ways. With the new bot strategy it only
// starts a wait, and FinishExpiry does the rest. Otherwise it settles at once.
void BumperDuelSystem::HandleExpired() {
    const bool ongoing = RankTask && RankTask->GetTaskState() != TaskState::Completed;
    if (!ongoing) return;
    if (PvpStrategyHelper::IsNewStrategyOpen(Record->BotModel())) {
        // The wait starts before the bots are asked, so that a result arriving during the call is
        // already taken as the final one by OnBotResult.
        _expiry.Start();
        UpdateCupBotByExpired(false);
        return;
    }
    UpdateCupBotByExpired(false);
    // The race end and task end carry the rank held before the last recount, the activity end the
    // one after it. If the last bot move drops the player from 1 to 2, they report 1 and 2.
    const std::int32_t before = Rank();
    _eventReporter->ReportActivityRaceEnd(RankTaskId(), "Timeout", before);
    SendTaskEnd(before);
    SendStateChanged();
    UpdateRank();
    _reporter->ReportActivityEnd(RankTaskId(), Rank());
    // Completing the task closes the duel: a further expiry finds nothing ongoing and reports
    // nothing twice.
    RankTask->SetTaskState(TaskState::Completed);
}

// Reached from the last bot result, from the wait's own callback and from a restart with a pending
// expiry. Whichever ends the wait settles the duel; a call for which Finish answers false changes
// nothing. Here every report carries the rank after the recount.
void BumperDuelSystem::FinishExpiry() {
    if (!_expiry.Finish()) return;
    UpdateRank();
    _reporter->ReportActivityEnd(RankTaskId(), Rank());
    _eventReporter->ReportActivityRaceEnd(RankTaskId(), "Timeout", Rank());
    SendTaskEnd(Rank());
    SendStateChanged();
    if (RankTask) RankTask->SetTaskState(TaskState::Completed);
    OnSystemUpdated(Source::StateChange);
}

// The same callback serves ordinary moves and the final result; only the waiting expiry tells them
// apart.
void BumperDuelSystem::OnBotResult() {
    if (_expiry.IsWaiting()) {
        FinishExpiry();
        return;
    }
    UpdateRank();
    OnSystemUpdated(Source::Unknown);
}

// The finish event goes out before ResetData, which clears the record and sets up the next duel's
// tasks.
void BumperDuelSystem::OnLoopFinished() {
    if (RankTask) Act(Zur::ZurActActivityFinish{ActivityId(), GetLoopId(), ""});
    ResetData();
    if (Difficulty) Difficulty->RefreshDifficulty();
    _reporter->SetBotReporter(Difficulty.get());
}

// Runs at the loop's end and when the activity is switched off. The record is cleared before the
// tasks, bots and players are rebuilt, so that they start from the empty record.
void BumperDuelSystem::ResetData() {
    AllPlayers.clear();
    CurrentPlayer.reset();
    Record->ClearRecord();
    _collectNum = 0;
    _levelBeginTimes = 0;
    // The next duel starts unjoined, with its own tasks and bots.
    TryInitTasks();
    _reporter->SetRankTask(RankTask.get());
    // The new controller is built and started before the assignment destroys the old one.
    BotController = CreateBotController();
    InitCurrentUser();
    AddBotsAndUpdateRank();
}

// Counts the attempt and fixes its points. With the rule {10, 20} and two lost attempts, the third
// start records 3 and is worth the last entry, 20.
void BumperDuelSystem::UpdateByLevelBegin() {
    if (ActivityState_() != ActivityState::Active) return;
    Record->RecordTimes(Record->GetTimes() + 1);
    // Kept apart from the record, whose count a won level sets back to 0, so GetTimes still gives
    // that level's attempt afterwards.
    _levelBeginTimes = Record->GetTimes();
    const auto* config = &dynamic_cast<const IBumperDuelConfig&>(*BaseConfig);
    const auto points = PointsOf(config->GetBumperDuelPintsRule(), _levelBeginTimes);
    // Logged once per system object, as this would otherwise repeat at every level start.
    if (!points && !_ruleLogged) {
        _ruleLogged = true;
        Basic::Log::LogManager::LogFatal("bumper duel has no points rule: a level is worth 0",
                                         std::exception_ptr(), "Activity", "P1");
    }
    _collectNum = points.value_or(0);
    Act(Zur::ZurActActivityCollected{ActivityId(), _collectNum});
}

void BumperDuelSystem::UpdateByLevelPass() {
    UpdateLevelCost();
    // A duel whose personal end has passed expires before any points are added.
    _info->UpdateState();
    if (ActivityState_() == ActivityState::Active) {
        Record->ChangeItemCount(_collectNum);
        UpdateCupBotByActive(false);
        UpdateRank();
        UpdateTasks();
    }
    // The next level counts as attempt 1 again. This happens in every state, while a lost level
    // leaves the count standing.
    Record->RecordTimes(0);
    OnSystemUpdated(Source::LevelPass);
}

void BumperDuelSystem::UpdateByLevelFail() {
    UpdateRank();
    OnSystemUpdated(Source::LevelFail);
}

void BumperDuelSystem::UpdateByBackHome() {
    UpdateLevelCost();
    if (ActivityState_() == ActivityState::Active) {
        UpdateCupBotByActive(false);
        UpdateRank();
    }
    // The state is checked last here, unlike after a won level, so the bots move and the ranks are
    // recounted before a duel may expire.
    _info->UpdateState();
    OnSystemUpdated(Source::StateChange);
}

void BumperDuelSystem::UpdateByIconPressed() {
    if (ActivityState_() == ActivityState::Active) {
        UpdateCupBotByActive(false);
        UpdateRank();
    }
    OnSystemUpdated(Source::StateChange);
}

void BumperDuelSystem::BotTimerInvoke() {
    if (ActivityState_() == ActivityState::Active) {
        UpdateCupBotByTimer(false);
        UpdateRank();
    }
    OnSystemUpdated(Source::StateChange);
}

void BumperDuelSystem::AddItemNumber(std::int32_t count) {
    Record->ChangeItemCount(count);
    UpdateTasks();
    OnSystemUpdated(Source::DebugCommand);
}

bool BumperDuelSystem::ClaimJoinReward() {
    if (ActivityState_() != ActivityState::CanJoin || !JoinTask) return false;
    EmitRaceStart(BumperDuelConst::RouteContext);
    // Completed before TryActive, because the state holder reads this task through
    // JoinTaskOfSystem.
    JoinTask->SetTaskState(TaskState::Completed);
    const bool joined = _info->TryActive();
    if (joined) {
        Act(Zur::ZurActActivityTaskGetReward{ActivityId(), GetLoopId(), JoinTask->TaskId(), GetMaxTaskIndex(),
                                             0, -1, ""});
        _reporter->ReportActivityBegin(0);
    }
    OnSystemUpdated(Source::StateChange);
    return joined;
}

std::string BumperDuelSystem::JoinRewardText() {
    if (!JoinTask) return std::string();
    const auto& reward = JoinTask->GetJoinReward().TaskReward();
    return reward ? *reward : std::string();
}

// The rank is read once, so both events carry the same one. UpdateState comes after the claim
// event because it may finish the loop, and ResetData then replaces the task and player the event
// describes.
void BumperDuelSystem::ClaimRankReward() {
    const std::int32_t rank = Rank();
    EmitRaceEnd(BumperDuelConst::RouteContext, rank);
    ClaimReward(RankTaskId(), 0);
    Act(Zur::ZurActActivityTaskGetReward{ActivityId(), GetLoopId(), RankTaskId(), GetMaxTaskIndex(), 0, rank,
                                         ""});
    _info->UpdateState();
    OnSystemUpdated(Source::StateChange);
}

bool BumperDuelSystem::GrantAndClaimRankReward() {
    return GrantAndClaimHeldRankReward(BumperDuelConst::ClaimReason, [this] { ClaimRankReward(); });
}

// The field readers are empty because the config takes its values through Initialize. The script
// name in the row must match the name registered above it.
void RegisterBumperDuel() {
    RegisterBumperDuelScreens();
    engine::view::ComponentRegistry::Register<BumperDuelLogicScript>(
        "BumperDuelLogicScript", [](engine::Component&, const engine::view::ComponentFields&) {});
    engine::view::ComponentRegistry::Register<BumperDuelConfig>(
        BumperDuelConfig::ComponentName, [](engine::Component&, const engine::view::ComponentFields&) {});
    Corvane::Activities::ZurActivityRegister::AddRow(
        BumperDuelConst::ActivityId, Corvane::Activities::ZurActivityRow::Of<BumperDuelLogicScript>(
                                         "BumperDuelLogicScript", BumperDuelConst::Address,
                                         &Corvane::Activities::ZurActivityLauncher::FillBumperDuelParams));
}

}  // namespace ActivityBumperDuel
