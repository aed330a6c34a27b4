/*
 * Runs a ranking contest between the player and a field of bots, and sets up the golden cup as one
 * such contest. Init registers the system for info updates, bot answers and timer ticks; a passed
 * level then flows through points, bot scores, rank and task states to the callback. The tasks own
 * the rewards, and the rank picks which one counts, so the rank must be current before the tasks
 * update. Ranks start at 0, with -1 for none, and are reported as rank + 1. On expiry the bots'
 * scores are fixed before the end work; on NotEnable open rewards are paid out and the record is
 * cleared.
 */
#include "activities/contests/golden_cup/ranking_contest.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "activities/core/activity_manager.h"
#include "activities/core/persist_helper.h"
#include "activities/core/record_operations.h"
#include "activities/pvp/pvp_players.h"
#include "core/log/log_manager.h"
#include "core/logic/pb/boot.h"
#include "core/logic/pb/route_context.h"
#include "core/routines/ruvel_coroutine.h"
#include "core/timer/grand_tick_timer.h"
#include "home/popup_stack/outlet/art_tile_plugins.h"
#include "launch/framework/bootstrap/bootstrap.h"
#include "modules/act/i_zur_act_service.h"
#include "modules/act_types/activity_acts.h"
#include "modules/configs/interfaces/loop_bot_report_interfaces.h"
#include "state/config/server_config.h"
#include "state/rules/actions_steps.h"
#include "state/rules/request.h"
#include "state/rules/reward_helper.h"
#include "state/store/corvane_durnel.h"

namespace Corvane::ServerData::Requests::ActivityRelated::Systems::Contests {

namespace {

using Basic::Log::LogManager;
using Enums::ActivityState;
using Enums::TaskRewardState;
using Enums::TaskState;
using Helper::PersistHelper;
using QxFramework::DateTime;
using ServerLogic::ActivityRelated::Const;
namespace BotUpdate = ZurActivityBotUpdateInterface::Gen;

// Seconds given to the blocking wait in SendStateAct. That wait sits inside state changes: on
// Active, for instance, the race's start level and difficulty are recorded after it.
constexpr float kStateActWaitSeconds = 0.8f;

// Without a root record the level counts as 1, so callers need no check of their own.
std::int32_t CurrentLevel() {
    const auto* root = ::Corvane::ServerData::Durnel::RootAttr();
    return root ? root->level().current_level() : 1;
}
constexpr std::int32_t kTicksPerBotUpdate = 60;

// A task handed to its rewards without owning it.
std::shared_ptr<ITask> Unowned(ITask* task) {
    // The aliasing constructor with an empty owner gives a pointer that never deletes the task.
    // This avoids a cycle, as the rewards are members of the task they point to. The pointer holds
    // just while the task lives, and a weak_ptr made from it is expired from the start.
    return std::shared_ptr<ITask>(std::shared_ptr<ITask>(), task);
}

// Without a boot instance the event is dropped silently. An empty rank leaves the rank key out
// altogether, so listeners can tell "no rank" from a rank value.
void EmitRootEvent(const char* name, ActivityType type, std::optional<std::int32_t> rank) {
    auto boot = Logic::Pb::IBoot::GetInstance();
    if (!boot) return;
    Logic::Dictionary data;
    data[Const::EventKeyActivityId] = Logic::Object(static_cast<std::int32_t>(type));
    if (rank) data[Const::EventKeyRank] = Logic::Object(*rank);
    boot->Emit(boot->NewContext("ActivityEvent"), name, Logic::Object(std::move(data)));
}

// An unreadable text is logged and comes back as nullopt; the caller decides what that means. Init
// leaves the join task without a reward, but keeps an empty reward in the row of a rank.
std::optional<Model::Reward2> ParseReward(const std::string& text, ActivityType type) {
    std::string why;
    auto reward = ::Corvane::ServerData::Helper::RewardHelper::TryParseReward(text, &why);
    if (!reward)
        LogManager::LogFatal("ranking reward of " + std::to_string(static_cast<std::int32_t>(type)) + " [" +
                                 text + "] unreadable: " + why,
                             std::exception_ptr(), "Activity", "P1");
    return reward;
}

}  // namespace

// --- tasks ---

RankingJoinTask::RankingJoinTask(RankingContestSystem& system, std::optional<Model::Reward2> reward)
    : _system(system), _reward(std::move(reward)) {}

// The reward is optional, so the other methods test _joinReward first. Init comes before ReloadAll
// because the reload also reaches the reward.
void RankingJoinTask::Start() {
    if (_reward) {
        _joinReward.emplace();
        _joinReward->Init(_system.Traits().Type, Unowned(this), *_reward);
    }
    ReloadAll();
}

std::int32_t RankingJoinTask::GetUnclaimedRewardCount() {
    return _joinReward && _joinReward->GetTaskRewardState() == TaskRewardState::Available ? 1 : 0;
}

// Only a saved Completed is taken over; a missing record or another saved state starts again as
// NotCompleted. ClearAllInfo relies on this: once the record is gone, a reload reopens the task.
void RankingJoinTask::ReloadAll() {
    _taskState = TaskState::NotCompleted;
    const auto [found, state] = PersistHelper::LoadTaskState(_system.Traits().Type, GetTaskId());
    if (found && state == TaskState::Completed) _taskState = TaskState::Completed;
    if (_joinReward) _joinReward->ReloadAll();
}

// Joining completes when a pass finds the task NotCompleted and the contest Active. The state is
// set and saved before the reward is updated, since the reward points back to this task. Ongoing
// is held in memory only and never recorded here.
void RankingJoinTask::UpdateState() {
    if (_taskState == TaskState::Completed) return;
    if (_taskState == TaskState::NotCompleted && _system.State() == ActivityState::Active) {
        _taskState = TaskState::Completed;
        PersistHelper::RecordTaskState(_system.Traits().Type, GetTaskId(), _taskState);
        if (_joinReward) _joinReward->UpdateTaskRewardState();
        if (auto* reporter = _system.Reporter()) {
            reporter->ReportActivityBegin(GetTaskId());
            reporter->ReportActivityCompleteTask(GetTaskId());
        }
        return;
    }
    _taskState = TaskState::Ongoing;
}

void RankingJoinTask::ClaimReward(std::int32_t /*index*/) {
    // Only a reward the player has earned: a claim before the join would forfeit it.
    if (!_joinReward || _joinReward->GetTaskRewardState() != TaskRewardState::Available) return;
    // No rank is passed, as none is decided at the join, so the event goes out without the rank
    // key.
    if (_system.Traits().JoinsByWin) EmitRootEvent(Const::EventActivityRaceStart, _system.Traits().Type, {});
    _joinReward->Claim();
    if (auto* reporter = _system.Reporter()) reporter->ReportActivityGetReward(GetTaskId(), 0, "", -1);
}

RankingRankTask::RankingRankTask(RankingContestSystem& system, std::vector<Model::Reward2> rewards)
    : _system(system), _rows(std::move(rewards)) {}

// Reward i belongs to rank i, in the order in which Init collected the rows. _noReward gets an
// empty reward and stands in for ranks that have no row.
void RankingRankTask::Start() {
    const auto type = _system.Traits().Type;
    _noReward.Init(type, Unowned(this), Model::Reward2{});
    // Sized once before Init and not resized afterwards in these methods: GetRankRewards and
    // GetCurrentRankRewards hand out pointers and references into this vector, and a later growth
    // could leave them dangling.
    _rankTaskRewards.resize(_rows.size());
    for (std::size_t i = 0; i < _rows.size(); ++i) _rankTaskRewards[i].Init(type, Unowned(this), _rows[i]);
    ReloadAll();
}

// Covers both ends: with three rows, ranks 0 to 2 have a reward, while rank 3 and the unranked -1
// do not.
bool RankingRankTask::HasRewardRow() const {
    return _currentRank >= 0 && _currentRank < static_cast<std::int32_t>(_rankTaskRewards.size());
}

// Gives a usable reward for every rank, falling back to _noReward, so callers can read its state
// or claim it without a check. The result depends on _currentRank at the time of the call; do not
// keep it across a rank update.
DefaultTaskReward& RankingRankTask::GetCurrentRankRewards() {
    return HasRewardRow() ? _rankTaskRewards[static_cast<std::size_t>(_currentRank)] : _noReward;
}

std::vector<ITaskReward*> RankingRankTask::GetRankRewards() {
    std::vector<ITaskReward*> rewards;
    for (auto& reward : _rankTaskRewards) rewards.push_back(&reward);
    return rewards;
}

std::int32_t RankingRankTask::GetUnclaimedRewardCount() {
    return GetCurrentRankRewards().GetTaskRewardState() == TaskRewardState::Available ? 1 : 0;
}

void RankingRankTask::ReloadAll() {
    _taskState = TaskState::NotCompleted;
    const auto [found, state] = PersistHelper::LoadTaskState(_system.Traits().Type, GetTaskId());
    if (found && state == TaskState::Completed) _taskState = TaskState::Completed;
    _noReward.ReloadAll();
    for (auto& reward : _rankTaskRewards) reward.ReloadAll();
}

void RankingRankTask::RefreshCurrentReward() {
    GetCurrentRankRewards().UpdateTaskRewardState();
}

// The contest's expiry completes the task, once: the state is saved first, then the reward is
// updated and the end reported with the rank as it stands. The caller must therefore have run
// UpdateRank on the final scores.
void RankingRankTask::UpdateState() {
    if (_taskState != TaskState::Completed) {
        if (_system.State() == ActivityState::Expired) {
            _taskState = TaskState::Completed;
            PersistHelper::RecordTaskState(_system.Traits().Type, GetTaskId(), _taskState);
            RefreshCurrentReward();
            if (auto* reporter = _system.Reporter()) {
                reporter->ReportActivityCompleteTask(GetTaskId());
                reporter->ReportActivityEnd(GetTaskId(), _currentRank + 1);
            }
        } else {
            _taskState = TaskState::Ongoing;
        }
    }
    // Also reached while the task is still ongoing, because the rank may have moved to another row
    // since the last pass.
    RefreshCurrentReward();
}

// A second claim stops at the state check. For a rank without a row the reward is _noReward: the
// reward report is skipped, but the finish report and the race end event still go out.
void RankingRankTask::ClaimReward(std::int32_t /*index*/) {
    auto& reward = GetCurrentRankRewards();
    if (reward.GetTaskRewardState() != TaskRewardState::Available) return;
    reward.Claim();
    if (auto* reporter = _system.Reporter()) {
        if (HasRewardRow()) reporter->ReportActivityGetReward(GetTaskId(), 0, "", _currentRank + 1);
        reporter->ReportActivityFinish("");
    }
    EmitRootEvent(Const::EventActivityRaceEnd, _system.Traits().Type, _currentRank + 1);
}

float RankingReporter::GetDifficulty() {
    return _system.BotDifficulty();
}

Logic::Dictionary RankingReporter::GetUniqueFields() {
    Logic::Dictionary fields;
    // Counted from 1 for the report, so an unranked player (-1) is reported as 0.
    fields["rank"] = Logic::Object(_system.CurrentRank() + 1);
    return fields;
}

// --- players ---

const Attributes::ActivityRankingBotInfo* RankingBotPlayer::Find() const {
    // The bot is looked up by id on every call rather than held by pointer, so changes to the
    // list's elements do no harm. A bot that has left the list reads as an empty name, 0 cups and
    // no team. The list itself must outlive the player.
    if (!_bots) return nullptr;
    for (const auto& bot : *_bots)
        if (bot.BotUserId() == _botId) return &bot;
    return nullptr;
}

std::string RankingBotPlayer::GetName() {
    const auto* bot = Find();
    return bot ? bot->Name() : std::string();
}
std::int32_t RankingBotPlayer::GetCupCount() {
    const auto* bot = Find();
    return bot ? bot->GetCupNumber() : 0;
}
std::string RankingBotPlayer::GetTeamName() {
    const auto* bot = Find();
    return bot ? bot->Fields().clanname() : std::string();
}
std::string RankingBotPlayer::GetTeamLogo() {
    const auto* bot = Find();
    return bot ? bot->Fields().clanicon() : std::string();
}
bool RankingBotPlayer::IsVip() {
    const auto* bot = Find();
    return bot && bot->Fields().isseasonvip();
}
std::string RankingBotPlayer::GetTeamId() {
    const auto* bot = Find();
    return bot ? bot->Fields().clanid() : std::string();
}

// --- the system ---

std::int32_t RankingContestSystem::RankPlayers(std::vector<std::shared_ptr<IPvpUserInfo>>& players) {
    // Sorts the players by cups, highest first, and returns the current user's index, or -1 if
    // absent. Cup counts are read once into the keys, because a bot's count costs a search through
    // the list and should not change during the sort. A null player counts as 0 cups.
    std::vector<std::pair<std::int32_t, std::shared_ptr<IPvpUserInfo>>> keyed;
    keyed.reserve(players.size());
    for (auto& player : players) keyed.emplace_back(player ? player->GetCupCount() : 0, player);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::int32_t self = -1;
    for (std::size_t i = 0; i < keyed.size(); ++i)
        if (keyed[i].second && keyed[i].second->IsCurrentUser()) self = static_cast<std::int32_t>(i);
    // The user wins ties. With bot A on 7, bot B on 7, the user on 7 and bot C on 3, the sort puts
    // the user at 2; top walks back to 0 and the swap gives user, B, A, C. Index 0 needs no move,
    // and -1 means there is no user to move.
    if (self > 0) {
        std::int32_t top = self;
        while (top > 0 &&
               keyed[static_cast<std::size_t>(top - 1)].first == keyed[static_cast<std::size_t>(self)].first)
            --top;
        if (top != self)
            std::swap(keyed[static_cast<std::size_t>(top)], keyed[static_cast<std::size_t>(self)]);
        self = top;
    }
    // The sorted order is written back into the caller's vector, so the next call starts from it
    // and the stable sort keeps that order among equal bots.
    for (std::size_t i = 0; i < keyed.size(); ++i) players[i] = std::move(keyed[i].second);
    return self;
}

std::int32_t RankingContestSystem::CupsOfLevel(const std::vector<std::int32_t>& perType,
                                               std::int32_t levelType, std::int32_t cupPower) {
    // With {1, 2, 5, 1}, level type 2 and cup power 3 give 5 * 3 = 15. A type outside the table,
    // such as 7, uses entry 0 and gives 1 * 3 = 3. An empty table gives 1 whatever the cup power.
    if (perType.empty()) return 1;
    const bool inside = levelType >= 0 && levelType < static_cast<std::int32_t>(perType.size());
    return perType[inside ? static_cast<std::size_t>(levelType) : 0] * cupPower;
}

RankingContestSystem::~RankingContestSystem() {
    Release();
}

// Undoes the three registrations that hold a pointer to this system; one left behind would call
// into a destroyed object. Each is cleared or flagged once removed, so a second call, such as the
// destructor's after an earlier Release, does nothing.
void RankingContestSystem::Release() {
    if (_info && _infoCallback) _info->RemoveUpdateCallback(_infoCallback);
    _infoCallback = nullptr;
    if (_ticking)
        GrandTickTimer::Instance().RemoveCallback(
            TimerCallbackType::Data, GrandTickTimer::TickCallback(this, &RankingContestSystem::DataTick));
    _ticking = false;
    if (_botUpdateData)
        _botUpdateData->Off({BotUpdate::ZurActivityBotUpdateInterfaceData::BotSetKey}, _botSetObserver);
    _botUpdateData = nullptr;
}

// Without an info the contest counts as NotEnable. A state of Active or Expired therefore proves
// that _info is set, which UpdateBots relies on.
Enums::ActivityState RankingContestSystem::State() const {
    return _info ? _info->GetState() : ActivityState::NotEnable;
}

float RankingContestSystem::BotDifficulty() const {
    return _botDifficulty ? _botDifficulty->GetBotDifficulty() : 1;
}

std::int32_t RankingContestSystem::GetLevelAtEndActivity() const {
    return PersistHelper::LoadActivityLevelInfo(_traits.Type);
}

// The order matters: the tasks must exist before a rank is computed, the user's saved values
// before the level cost is updated, and the current player before the bots join the list. The
// check for a missed expiry comes last because it runs the whole end work.
void RankingContestSystem::Init() {
    auto& manager = Data::ActivityManager::Instance();
    _info = manager.FindInfo(_traits.Type);
    if (_info) {
        _infoCallback = ActivityUpdateCallback(this, &RankingContestSystem::OnInfoUpdated);
        _info->AddUpdateCallback(_infoCallback);
    }
    _rewardMetas = manager.GetPvpRewardMetas(_traits.Type);
    _reporter = std::make_shared<RankingReporter>(_info, *this);
    // The difficulty's callback holds the info weakly, so it does not keep the info alive; once
    // the info is gone it answers with a join count of 1.
    std::weak_ptr<IInfo> info = _info;
    _botDifficulty = std::make_unique<BotRelated::ActivityRankingBotDifficulty>(_traits.Type, [info] {
        auto live = info.lock();
        return live ? live->GetRepeatJoinCount() : 1;
    });
    _botController = std::make_unique<PVP::PvpBotController>(_info);
    _pvpEventReporter = std::make_unique<PvpEventReporter>(_info, _rewardMetas);
    try {
        // The contest can run without this data. On failure the pointer is reset, which makes
        // OnBotSet return early and Release skip the removal.
        _botUpdateData = ZurActivityBotUpdateInterface::App::Instance().Data();
        _botSetObserver = RuvelData::OnDataObserver(this, &RankingContestSystem::OnBotSet);
        _botUpdateData->On({BotUpdate::ZurActivityBotUpdateInterfaceData::BotSetKey}, _botSetObserver);
    } catch (...) {
        _botUpdateData = nullptr;
        LogManager::LogFatal(
            "no bot update data for " + std::to_string(static_cast<std::int32_t>(_traits.Type)),
            std::current_exception(), "PvpSystem", "P2");
    }

    std::optional<Model::Reward2> joinReward;
    std::vector<Model::Reward2> rankRewards;
    bool joinRow = false;
    for (const auto& row : _rewardMetas) {
        if (!row) continue;
        // The first row with task index 0 supplies the join reward and later ones are ignored. The
        // flag is set even if its text is unreadable, so the fallback below serves a missing row,
        // not a broken one.
        if (row->TaskIndex == 0 && !joinRow) {
            joinRow = true;
            joinReward = ParseReward(row->AssetList, _traits.Type);
        } else if (row->TaskIndex == 1) {
            // An unreadable row still takes its place as an empty reward. Skipping it would move
            // the rewards up: if the second of three rows were dropped, the player in second place
            // would get the third row's reward.
            rankRewards.push_back(ParseReward(row->AssetList, _traits.Type).value_or(Model::Reward2{}));
        }
    }
    if (!joinRow && _traits.FallbackJoinReward)
        joinReward = ParseReward(_traits.FallbackJoinReward, _traits.Type);
    else if (!joinRow)
        LogManager::LogFatal("ranking event " + std::to_string(static_cast<std::int32_t>(_traits.Type)) +
                                 " join task reward is null ",
                             std::exception_ptr(), "Activity", "P1");
    _joinTask = std::make_shared<RankingJoinTask>(*this, std::move(joinReward));
    _joinTask->Start();
    _rankTask = std::make_shared<RankingRankTask>(*this, std::move(rankRewards));
    _rankTask->Start();

    LoadUser();
    _currentPlayer = std::make_shared<RankingCurrentPlayer>(*this);
    _allPlayers = {_currentPlayer};
    UpdateLevelCost(Request::GetAllLevelCost().first);
    AddBotsAndRank();

    try {
        GrandTickTimer::Instance().AddCallback(
            TimerCallbackType::Data, GrandTickTimer::TickCallback(this, &RankingContestSystem::DataTick));
        // Set only once the callback has been added, so Release removes just what was registered.
        _ticking = true;
    } catch (...) {
        LogManager::LogFatal(
            "add timer callback failed " + std::to_string(static_cast<std::int32_t>(_traits.Type)),
            std::current_exception(), "PvpSystem", "P1");
    }
    // The wait for the bots is not saved: an expiry whose end work never ran runs it now.
    if (State() == ActivityState::Expired && _rankTask->GetTaskState() != TaskState::Completed)
        OnInfoUpdated(ActivityUpdateSource::Unknown);
}

// Appends to _allPlayers, so the list must hold just the current player beforehand, as Init and
// ClearAllInfo arrange; otherwise the bots would appear twice. The bot players share the pointer
// to the controller's list.
void RankingContestSystem::AddBotsAndRank() {
    _bots = &_botController->InitBotInfos(BotDifficulty());
    for (const auto& bot : *_bots)
        _allPlayers.push_back(std::make_shared<RankingBotPlayer>(_bots, bot.BotUserId()));
    UpdateBots(false);
    UpdateRank();
}

// Reads the bot model from the saved record, where the CanJoin step put it, rather than from the
// current config. No record means no strategy.
bool RankingContestSystem::BotStrategy() const {
    const auto* race = PersistHelper::LoadIRecordActivityPvpEventGetter(_traits.Type);
    return race && ActivityCore::PVP::PvpStrategyHelper::IsNewStrategyOpen(
                       std::optional<std::string>(race->_botmodel()));
}

void RankingContestSystem::UpdateBots(bool isForce) {
    const auto state = State();
    if (!_botController || (state != ActivityState::Active && state != ActivityState::Expired)) return;
    const DateTime now = DateTime::Now();
    const auto loop = _info->GetLoopInfo();
    // Bots advance only up to the end of the loop. If it ended at 12:00 and the update runs at
    // 12:05, they are computed for 12:00, even if the state still reads Active. Without loop info
    // the current time is used.
    const DateTime lastTime =
        !loop || (state == ActivityState::Active && now < loop->EndTime) ? now : loop->EndTime;
    _botController->UpdateBotInfos(isForce, lastTime, {UserPoints(), UserCost(), kCupCap, false});
}

void RankingContestSystem::UpdateRank() {
    // In states numbered below Active the last rank and the order of the players are left as they
    // are.
    if (static_cast<std::int32_t>(State()) < static_cast<std::int32_t>(ActivityState::Active)) return;
    _rankTask->UpdateCurrentRank(RankPlayers(_allPlayers));
}

// The join task can complete only on a pass made while Active, the rank task only while Expired.
// Completed tasks are skipped, so their records and reports are not repeated.
void RankingContestSystem::UpdateSubTaskState() {
    if (_traits.JoinsByWin && _joinTask->GetTaskState() != TaskState::Completed) _joinTask->UpdateState();
    if (_rankTask->GetTaskState() != TaskState::Completed) _rankTask->UpdateState();
}

void RankingContestSystem::Raise(ActivityUpdateSource source) {
    _updateCallback.Invoke(source);
}

// The two kinds of contest differ. Without JoinsByWin the count is 1 until the current rank's
// reward is claimed, even if it is not yet available. With it, the join must be complete and the
// reward available.
std::int32_t RankingContestSystem::GetUnclaimedRewardCount() {
    if (!_rankTask) return 0;
    auto rewardState = _rankTask->GetCurrentRankRewards().GetTaskRewardState();
    if (!_traits.JoinsByWin) return rewardState != TaskRewardState::Claimed ? 1 : 0;
    return _joinTask->GetTaskState() == TaskState::Completed && rewardState == TaskRewardState::Available ? 1
                                                                                                          : 0;
}

// An activity id of 0 switches doubling off. Otherwise the first home plugin with that id that
// also offers the double buff interface works out the count; if none does, the count stays
// unchanged.
std::int32_t RankingContestSystem::GetDoubleCollectNum(std::int32_t count) {
    if (_traits.DoubleBuffActivityId == 0) return count;
    for (auto* plugin : Corvane::Assets::Bootstrap::GetComponentsInChildren<
             ArtTile::Outlet::IArtTileHomeActivityCollectPlugin>()) {
        if (plugin->ActivityId() != _traits.DoubleBuffActivityId) continue;
        if (auto* buff = dynamic_cast<ArtTile::Outlet::IArtTileDoubleBuffPlugin*>(plugin))
            return buff->CalculateDoubleBuffCollect(count);
    }
    return count;
}

void RankingContestSystem::UpdateByLevelPass(const LevelPassUpdateModel& model) {
    if (State() != ActivityState::Active) return;
    AddLevelGain(GetDoubleCollectNum(LevelPoints(model)));
}

// The points are saved first because UpdateBots passes the player's total to the controller. The
// callback comes last, so listeners see the new rank and task states.
void RankingContestSystem::AddLevelGain(std::int32_t points) {
    AddUserPoints(points);
    if (auto* acts = Zur::IZurActService::GetInstance())
        acts->Act(Zur::ZurActActivityCollected{static_cast<std::int32_t>(_traits.Type), points});
    UpdateBots(false);
    UpdateRank();
    UpdateSubTaskState();
    Raise(_traits.LevelPass);
}

void RankingContestSystem::UpdateByOpenActivityPopup(ActivityType /*activityType*/) {
    if (State() != ActivityState::Active) return;
    UpdateBots(false);
    UpdateRank();
    UpdateSubTaskState();
    Raise(_traits.Popup);
}

void RankingContestSystem::UpdateByBackToHome() {
    if (State() != ActivityState::Active) return;
    // Must come before UpdateBots, which hands the player's cost to the controller. This is also
    // the one path that forces the bot update.
    UpdateLevelCost(Request::GetAllLevelCost().first);
    UpdateBots(true);
    UpdateRank();
    UpdateSubTaskState();
    Raise(_traits.Home);
}

void RankingContestSystem::ClaimReward(std::int32_t taskId, std::int32_t index) {
    if (taskId == 0 && _traits.JoinsByWin) {
        _joinTask->ClaimReward(index);
        return;
    }
    if (taskId == 1) {
        _rankTask->ClaimReward(index);
        return;
    }
    Raise(_traits.Claim);
}

void RankingContestSystem::GrantAvailableRewards() {
    auto grant = [this](DefaultTaskReward& reward) {
        if (reward.GetTaskRewardState() != TaskRewardState::Available) return;
        // Copied before the claim and paid out from the copy. Since the claim comes first, an
        // exception while adding is logged and the reset carries on.
        const Model::Reward2 content = reward.GetTaskReward();
        reward.Claim();
        if (content.Content.empty()) return;
        try {
            Actions::Steps::AddReward(content, _traits.GrantReason);
            Actions::Steps::ReportAddReward(content, _traits.GrantReason);
        } catch (...) {
            LogManager::LogFatal("ranking reward not granted at reset", std::current_exception(), "Activity",
                                 "P1");
        }
    };
    if (_traits.JoinsByWin && _joinTask)
        if (auto* join = _joinTask->GetJoinReward()) grant(*static_cast<DefaultTaskReward*>(join));
    if (_rankTask) grant(_rankTask->GetCurrentRankRewards());
}

// Granting has to come first: it finds the reward through the current rank and the task states,
// and both are reset below.
void RankingContestSystem::ClearAllInfo() {
    // What the player earned and did not claim would go with the record.
    GrantAvailableRewards();
    PersistHelper::ClearRecord(_traits.Type);
    // Cancels a pending expiry, so a late bot answer cannot run the end work on the cleared
    // contest.
    _expiredCalled = false;
    if (_joinTask) _joinTask->ReloadAll();
    if (_rankTask) {
        _rankTask->ReloadAll();
        _rankTask->UpdateCurrentRank(-1);
    }
    ResetUser();
    // Drops the old bots before AddBotsAndRank appends new ones. The difficulty is refreshed in
    // between because it is an input to the new field.
    _allPlayers = {_currentPlayer};
    OnReset();
    if (_botDifficulty) _botDifficulty->RefreshDifficulty();
    if (_botController) AddBotsAndRank();
}

void RankingContestSystem::SendStateAct() {
    auto* bus = Zur::IZurActService::GetInstance();
    if (!bus || !_info) return;
    const auto meta = _info->GetMeta();
    Zur::ZurActActivityStateChanged act;
    act.activityName = meta ? meta->Name : std::string();
    act.activityId = static_cast<std::int32_t>(_traits.Type);
    act.activityState = Enums::ActivityStateName(State());
    RuvelCoroutine::WaitBlockForSeconds(bus->WaitForAct(std::move(act)), kStateActWaitSeconds, nullptr);
}

// Needs the bots' final scores. The rank is settled first, since completing the rank task updates
// and reports the reward of whatever rank is current.
void RankingContestSystem::ExpiryEndWork() {
    UpdateRank();
    UpdateSubTaskState();
    PersistHelper::RecordActivityLevelInfo(_traits.Type, CurrentLevel());
    if (_pvpEventReporter)
        _pvpEventReporter->ReportActivityRaceEnd(1, "Timeout", 2, _rankTask->GetCurrentRank() + 1, "");
    SendStateAct();
}

void RankingContestSystem::OnInfoUpdated(ActivityUpdateSource /*source*/) {
    switch (State()) {
        case ActivityState::NotEnable:
            ClearAllInfo();
            SendStateAct();
            break;
        case ActivityState::CanJoin:
            if (auto* race = PersistHelper::LoadIRecordActivityPvpEventGetter(_traits.Type)) {
                // The model is fixed in the record when joining opens, and BotStrategy reads it
                // there for the rest of the loop. A missing config value is stored as an empty
                // string.
                race->set__botmodel(Data::ActivityManager::Instance()
                                        .GetStringConfig(_traits.Type, "botModel")
                                        .value_or(std::string()));
                Attributes::RecordActivityStartCount(*race);
            }
            if (_pvpEventReporter) _pvpEventReporter->ReportActivityStart("");
            OnCanJoin();
            break;
        case ActivityState::Active: {
            UpdateBots(false);
            UpdateRank();
            OnActive();
            SendStateAct();
            if (auto* race = PersistHelper::LoadIRecordActivityPvpEventGetter(_traits.Type)) {
                race->set__difficulty(BotDifficulty());
                race->set__racingstartlevel(CurrentLevel());
                race->set__racingstartlevelcost(Request::GetAllLevelCost().first);
                Attributes::RecordLifeRacingStartCount(*race);
                Attributes::RecordLoopRaceStartCount(*race);
            }
            if (_pvpEventReporter) _pvpEventReporter->ReportActivityRaceStart(1, "");
            break;
        }
        case ActivityState::Expired:
            if (BotStrategy()) {
                // Raised before UpdateBots because the answer can arrive through OnBotSet during
                // that call. Whoever lowers the flag does the end work, OnBotSet or the formula
                // path below, so it runs once per expiry.
                _expiredCalled = true;
                UpdateBots(false);
                if (!_expiredCalled) break;  // the strategy answered within the wait
                // No answer within the wait: the built-in formula fixes the field instead.
                _expiredCalled = false;
                const auto loop = _info->GetLoopInfo();
                _botController->UpdateBotInfosByFormula(false, loop ? loop->EndTime : DateTime::Now(),
                                                        {UserPoints(), UserCost(), kCupCap, false});
                ExpiryEndWork();
                break;
            }
            UpdateBots(false);
            ExpiryEndWork();
            break;
        case ActivityState::Completed:
            break;
    }
}

void RankingContestSystem::OnBotSet(const RuvelData::DataContextPtr&, RuvelData::IDataObserver&,
                                    const RuvelData::KeyPath&) {
    // The bot data is shared between activities, so a set is taken only if its activity id matches
    // this contest; a missing id or one of another type is ignored too.
    if (!_botUpdateData || !_botController) return;
    const Logic::Object id =
        _botUpdateData->Get({BotUpdate::ZurActivityBotUpdateInterfaceData::ActivityIdKey});
    const auto* activityId = id.As<std::int32_t>();
    if (!activityId || *activityId != static_cast<std::int32_t>(_traits.Type)) return;
    const Logic::Object set = _botUpdateData->Get({BotUpdate::ZurActivityBotUpdateInterfaceData::BotSetKey});
    // The records are applied before the end work, which ranks by them. An answer that holds no
    // BotSet changes no records but still ends a pending expiry.
    if (const auto* botSet = set.As<BotUpdate::BotSet>()) _botController->UpdateBotRecords(*botSet);
    if (!_expiredCalled) return;
    _expiredCalled = false;
    ExpiryEndWork();
}

// Ticks count only while the bot strategy is on: 59 return early, and the 60th resets the counter
// and updates the bots. The rank is not recomputed here; it follows with the next UpdateRank.
void RankingContestSystem::DataTick(core::LocalDateTime /*now*/) {
    if (!BotStrategy()) return;
    if (++_timerCallbackTimes < kTicksPerBotUpdate) return;
    _timerCallbackTimes = 0;
    UpdateBots(false);
}

}  // namespace Corvane::ServerData::Requests::ActivityRelated::Systems::Contests

namespace Corvane::ServerData::Requests::ActivityRelated::Systems::GoldenCup {

namespace {

using Helper::PersistHelper;

constexpr auto kType = ActivityType::GoldenCup;

// What sets the golden cup apart from other ranking contests: the source raised for each kind of
// update, the activity whose buff doubles its cups, and the join reward Init parses when no row
// supplies one.
Contests::ContestTraits GoldenCupTraits() {
    Contests::ContestTraits traits;
    traits.Type = kType;
    traits.Claim = ActivityUpdateSource::GoldenCupClaimReward;
    traits.Popup = ActivityUpdateSource::GoldenCupOpenPopup;
    traits.LevelPass = ActivityUpdateSource::GoldenCupLevelPass;
    traits.Home = ActivityUpdateSource::GoldenCupBackToHome;
    traits.DoubleBuffActivityId = 4;
    traits.FallbackJoinReward = "300_30";
    traits.GrantReason = "activity_golden_cup";
    return traits;
}

}  // namespace

GoldenCupSystem::GoldenCupSystem() : RankingContestSystem(GoldenCupTraits()) {}

namespace {

// The fallback covers both a missing record and a null value.
std::int32_t IntValue(ActivityType type, std::int32_t taskId, std::int32_t fallback) {
    const auto [found, value] = PersistHelper::LoadTaskValue(type, taskId);
    return found && value ? value->intvalue() : fallback;
}

// Changes the number in a copy of the stored value, so its other fields survive. The cups record
// also holds the player's default name, which a fresh value would wipe on every gain.
void SetIntValue(ActivityType type, std::int32_t taskId, std::int32_t number) {
    auto [found, value] = PersistHelper::LoadTaskValue(type, taskId);
    Attributes::activity_task_value stored = found && value ? *value : Attributes::activity_task_value{};
    stored.set_intvalue(number);
    PersistHelper::RecordTaskValues(type, taskId, stored);
}

}  // namespace

std::int32_t GoldenCupSystem::UserPoints() {
    return IntValue(Traits().Type, CurUserTaskID, 0);
}

std::int32_t GoldenCupSystem::UserCost() {
    return IntValue(Traits().Type, BotTaskID, -1);
}

std::int32_t GoldenCupSystem::LevelPoints(const LevelPassUpdateModel& model) {
    // The list given here is the default for the config entry. With it, level type 1 and cup power
    // 2 earn 2 * 2 = 4 cups.
    const auto perType =
        ::Corvane::Config::ServerConfig::GameIntArrayValue("golden_cup_level_cup_get_count", {1, 2, 5, 1});
    return CupsOfLevel(perType, model.LevelType, model.CupPower);
}

void GoldenCupSystem::AddUserPoints(std::int32_t points) {
    SetIntValue(Traits().Type, CurUserTaskID, UserPoints() + points);
}

// Stores the cost since the contest's baseline rather than the overall total. A negative start
// means no baseline yet: a first call with 500 saves 500 as the start and 0 as the cost, and a
// later call with 530 saves 30.
void GoldenCupSystem::UpdateLevelCost(std::int32_t allLevelCost) {
    std::int32_t start = IntValue(Traits().Type, BotDefaultTaskID, -1);
    if (start < 0) {
        start = allLevelCost;
        SetIntValue(Traits().Type, BotDefaultTaskID, start);
    }
    SetIntValue(Traits().Type, BotTaskID, allLevelCost - start);
}

// Fills in only what is missing, so cups and baseline survive a restart. The -1 marks the costs as
// not yet measured.
void GoldenCupSystem::LoadUser() {
    const auto type = Traits().Type;
    if (!PersistHelper::LoadTaskValue(type, CurUserTaskID).first) {
        Attributes::activity_task_value cups;
        cups.set_intvalue(0);
        cups.set_stringvalue(Request::GetPvpActivitySelfDefaultName());
        PersistHelper::RecordTaskValues(type, CurUserTaskID, cups);
    }
    for (auto id : {BotTaskID, BotDefaultTaskID})
        if (!PersistHelper::LoadTaskValue(type, id).first) SetIntValue(type, id, -1);
}

// Unlike LoadUser this overwrites everything. Setting the baseline back to -1 makes the next
// UpdateLevelCost take a new start, so cost from the previous run is not carried over.
void GoldenCupSystem::ResetUser() {
    const auto type = Traits().Type;
    Attributes::activity_task_value cups;
    cups.set_intvalue(0);
    cups.set_stringvalue(Request::GetPvpActivitySelfDefaultName());
    PersistHelper::RecordTaskValues(type, CurUserTaskID, cups);
    SetIntValue(type, BotTaskID, -1);
    SetIntValue(type, BotDefaultTaskID, -1);
}

}  // namespace Corvane::ServerData::Requests::ActivityRelated::Systems::GoldenCup
