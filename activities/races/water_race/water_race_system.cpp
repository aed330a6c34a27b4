/*
 * Runs the player's boat race against bots, from joining to the reward. The player is row 0 of
 * _allPlayers and the bots follow, each row's Id being its index, which the saved score, finish
 * time and lane lists rely on. A hook changes scores, UpdateRank sorts the racers, then
 * CheckComplete may end the race; the order matters because the ending reports the rank computed
 * last. The activity info drives the states through OnInfoUpdated, and bot scores also arrive
 * through a data observer and a timer. Init has to run before the hooks, since it creates the
 * reporters and rows they use.
 */
#include "activities/races/water_race/water_race_system.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>
#include <random>

#include "activities/core/activity_manager.h"
#include "activities/core/persist_helper.h"
#include "activities/core/record_operations.h"
#include "activities/pvp/pvp_players.h"
#include "core/log/log_manager.h"
#include "core/logic/pb/boot.h"
#include "core/logic/pb/route_context.h"
#include "core/routines/ruvel_coroutine.h"
#include "modules/act/i_zur_act_service.h"
#include "modules/act_types/activity_acts.h"
#include "modules/configs/interfaces/loop_bot_report_interfaces.h"
#include "state/config/server_config.h"
#include "state/rules/request.h"
#include "state/store/corvane_durnel.h"
#include "state/store/durnel_loop_thread.h"

namespace Corvane::ServerData::Requests::ActivityRelated::Systems::WaterRace {

namespace {

using Basic::Log::LogManager;
using Enums::ActivityState;
using Helper::PersistHelper;
using ServerLogic::ActivityRelated::Const;
namespace BotUpdate = ZurActivityBotUpdateInterface::Gen;

constexpr float kStateActWaitSeconds = 0.8f;
// The task-end reasons of the race-end act.
constexpr std::int32_t kReasonComplete = 0;
constexpr std::int32_t kReasonFail = 1;
constexpr std::int32_t kReasonTimeout = 2;

Attributes::water_race_record* Record() {
    return PersistHelper::LoadRecord<Attributes::water_race_record>(ActivityType::WaterRace);
}

// Callers set fields on a stored record directly and call this afterwards to have the change
// saved.
void MarkForSave() {
    Infrastructure::Durnel::DurnelLoopThread::Instance().SaveSync("Activity", false);
}

// Leaves the rank key out of the event data when no rank is given, as for the race start; without
// a boot instance nothing is sent.
void Emit(const char* name, std::optional<std::int32_t> rank) {
    auto boot = Logic::Pb::IBoot::GetInstance();
    if (!boot) return;
    Logic::Dictionary data;
    data[Const::EventKeyActivityId] = Logic::Object(static_cast<std::int32_t>(ActivityType::WaterRace));
    if (rank) data[Const::EventKeyRank] = Logic::Object(*rank);
    boot->Emit(boot->NewContext("ActivityEvent"), name, Logic::Object(std::move(data)));
}

std::int32_t CurrentLevel() {
    const auto* root = Durnel::RootAttr();
    return root ? root->level().current_level() : 1;
}

}  // namespace

// --- racers ---

WaterRaceCurrentPlayer::WaterRaceCurrentPlayer(ActivityType type) : _activityType(type) {
    if (auto stored = PersistHelper::LoadUserInfo(type))
        _curUserInfo = Attributes::ActivityRankingUserInfo(*stored);
}

void WaterRaceCurrentPlayer::Store() {
    PersistHelper::RecordUserInfo(_activityType, _curUserInfo.Record());
}

// Adds to the stored score and writes it back at once, so the points do not depend on a later save
// step here.
void WaterRaceCurrentPlayer::AddWaterRaces(std::int32_t points) {
    _curUserInfo.RecordUserItem(_curUserInfo.LoadUserItem() + points);
    Store();
}

void WaterRaceCurrentPlayer::UpdateLevelCost(std::int32_t total) {
    // A negative base means none has been taken yet. The first total becomes the base: a total of
    // 120 gives cost 0, and a later total of 150 gives cost 30.
    if (_curUserInfo.LoadUserCostBeforeSystem() < 0) _curUserInfo.RecordUserCostBeforeSystem(total);
    _curUserInfo.RecordUserCost(total - _curUserInfo.LoadUserCostBeforeSystem());
    Store();
}

// The player must not be null. Name is filled once from the player, so whoever changes the
// player's info has to refresh it too, as RefreshBotRows does.
WaterRaceClientData::WaterRaceClientData(std::int32_t id, std::shared_ptr<IWaterRacePlayer> player,
                                         std::int32_t maxScore)
    : Id(id), MaxScore(maxScore), _iPlayer(std::move(player)) {
    Name = _iPlayer->GetName();
}

// Capped at the target so that racers past it tie and their finish times decide: with a target of
// 15, scores 17.2 and 15.4 both sort as 15. Below the target the fraction is dropped, so 7.9 ties
// with 7.1.
std::int32_t WaterRaceClientData::GetSortNowScore() const {
    return static_cast<std::int32_t>(std::floor(std::min(NowScore(), static_cast<float>(MaxScore))));
}

std::int32_t WaterRaceClientData::GetClientNowScore() const {
    return static_cast<std::int32_t>(std::floor(NowScore()));
}

std::int32_t WaterRaceClientData::GetClientLastScore() const {
    return static_cast<std::int32_t>(std::floor(LastScore));
}

// A negative result places this racer ahead. Higher score wins, then earlier finish, then the
// player over a bot, then name and Id. Ids differ between rows, so two racers never compare equal
// and the sort has one possible order.
int WaterRaceClientData::CompareTo(const WaterRaceClientData* other) const {
    if (other == this) return 0;
    if (!other) return 1;
    if (GetSortNowScore() != other->GetSortNowScore())
        return GetSortNowScore() > other->GetSortNowScore() ? -1 : 1;
    if (FinishTime != other->FinishTime) return FinishTime < other->FinishTime ? -1 : 1;
    if (IsCurrentPlayer() != other->IsCurrentPlayer()) return IsCurrentPlayer() ? -1 : 1;
    if (const int byName = Name.compare(other->Name); byName != 0) return byName < 0 ? -1 : 1;
    if (Id != other->Id) return Id < other->Id ? -1 : 1;
    return 0;
}

Logic::Dictionary WaterRaceReporter::GetUniqueFields() {
    return Logic::Dictionary{{"rank", Logic::Object(_rankTask ? _rankTask->GetCurrentRank() : 0)}};
}

// --- the system ---

WaterRaceSystem::~WaterRaceSystem() {
    Release();
}

// Takes off the timer, bot and info callbacks, which are bound to this object, before it goes
// away. Off and RemoveUpdateCallback are called through the pointers, so the resets come after
// them. A second call finds the pointers empty and does nothing more.
void WaterRaceSystem::Release() {
    if (_timerCallback) GrandTickTimer::Instance().RemoveCallback(TimerCallbackType::Data, _timerCallback);
    _timerCallback = {};
    if (_botUpdateData && _botSetObserver)
        _botUpdateData->Off({BotUpdate::ZurActivityBotUpdateInterfaceData::BotSetKey}, _botSetObserver);
    _botUpdateData.reset();
    if (_info && _infoCallback) _info->RemoveUpdateCallback(_infoCallback);
    _info.reset();
    _botController.reset();
}

Enums::ActivityState WaterRaceSystem::State() const {
    // Without an info the state is NotEnable, which makes the hooks that need a running race
    // return early.
    return _info ? _info->GetState() : ActivityState::NotEnable;
}

void WaterRaceSystem::Init() {
    _type = ActivityType::WaterRace;
    _info = std::dynamic_pointer_cast<WaterRaceInfo>(Data::ActivityManager::Instance().FindInfo(_type));
    if (_info) {
        _infoCallback = ActivityUpdateCallback(this, &WaterRaceSystem::OnInfoUpdated);
        _info->AddUpdateCallback(_infoCallback);
        _info->AddLoopStartAction(WaterRaceInfo::LoopAction(this, &WaterRaceSystem::OnLoopStart));
        _info->AddLoopFinishAction(WaterRaceInfo::LoopAction(this, &WaterRaceSystem::OnLoopFinish));
    }
    _rewardMetas = Data::ActivityManager::Instance().GetPvpRewardMetas(_type);
    // The saved lists are loaded before the racers are built, because UpdateRank takes the finish
    // times from them and fills in loop end times where they are too short.
    PersistHelper::LoadActivityInfo(_type, _allLastScore);
    PersistHelper::LoadActivityInfo(_type, _haveShown);
    PersistHelper::LoadActivityInfo(_type, _indexMap);
    PersistHelper::LoadActivityInfo(_type, _finishTimeList);

    _reporter = std::make_unique<WaterRaceReporter>(_info);
    _reporter->SetRankTask(this);
    auto info = _info;
    // The lambda keeps its own shared pointer to the info, so it does not reach back into this
    // object; the join count is 1 without an info.
    _botDifficulty = std::make_unique<BotRelated::ActivityRankingBotDifficulty>(
        _type, [info] { return info ? info->GetRepeatJoinCount() : 1; });
    _reporter->SetBotReporter(_botDifficulty.get());
    _botController = std::make_unique<PVP::PvpBotController>(_info);
    _pvpEventReporter = std::make_unique<ServerLogic::ActivityRelated::PvpEventReporter>(_info, _rewardMetas);

    _botUpdateData = ZurActivityBotUpdateInterface::App::Instance().Data();
    if (_botUpdateData) {
        _botSetObserver = RuvelData::OnDataObserver(this, &WaterRaceSystem::OnBotSet);
        _botUpdateData->On({BotUpdate::ZurActivityBotUpdateInterfaceData::BotSetKey}, _botSetObserver);
    }

    _collectMultiple =
        ::Corvane::Config::ServerConfig::GameIntArrayValue("water_race_level_get_multiple", {});
    // Read before the racers are created, since each row takes the target as its MaxScore when it
    // is constructed.
    _targetScore =
        ::Corvane::Config::ServerConfig::GameIntValue("water_race_target_level", DefaultTargetScore);

    // The player is added first to get index 0 and Id 0. The reporter already exists by now, as
    // CheckComplete may report a race whose target was reached before the restart.
    InitCurrentUser();
    AddBotsAndUpdateRank();
    CheckComplete();
    OnSystemUpdated(ActivityUpdateSource::WaterRaceInit);

    // A failed registration is logged and Init goes on; the race then runs without the periodic
    // bot refresh.
    try {
        _timerCallback = GrandTickTimer::TickCallback(this, &WaterRaceSystem::OnBotTimer);
        GrandTickTimer::Instance().AddCallback(TimerCallbackType::Data, _timerCallback);
    } catch (...) {
        LogManager::LogFatal("add timer callback failed " + std::to_string(static_cast<std::int32_t>(_type)),
                             std::current_exception(), "PvpSystem", "P1");
    }

    // An expiry that was waiting for the strategy when the game stopped reports now.
    const auto* record = Record();
    if (record && record->expiryreportpending() && State() == ActivityState::Expired) FinishExpiry();
}

// --- racers ---

void WaterRaceSystem::InitCurrentUser() {
    _currentPlayer = std::make_shared<WaterRaceCurrentPlayer>(_type);
    // Appends to the list, so it must be empty here for the player to land at index 0;
    // ClearSystemInfo empties it first.
    _allPlayers.push_back(std::make_shared<WaterRaceClientData>(0, _currentPlayer, _targetScore));
    UpdateLevelCost();
}

void WaterRaceSystem::AddBotsAndUpdateRank() {
    if (_botController && _botDifficulty) {
        for (const auto& bot : _botController->InitBotInfos(_botDifficulty->GetBotDifficulty())) {
            if (_allPlayers.size() >= static_cast<std::size_t>(PlayerCount)) break;
            // The Id is the list size before the push, so the first bot gets 1, the next 2, and so
            // on.
            const auto id = static_cast<std::int32_t>(_allPlayers.size());
            _allPlayers.push_back(std::make_shared<WaterRaceClientData>(
                id, std::make_shared<WaterRaceBotPlayer>(bot), _targetScore));
        }
    }
    // Bot scores are brought up to date before the ranking that uses them; this does nothing
    // unless the race is active.
    UpdateCupBotByActive(false);
    UpdateRank();
}

void WaterRaceSystem::ClearSystemInfo() {
    _allPlayers.clear();
    _allLastScore.clear();
    _indexMap.clear();
    _finishTimeList.clear();
    InitCurrentUser();
    // The difficulty is refreshed before the bots are added, because they are built from it.
    if (_botDifficulty) _botDifficulty->RefreshDifficulty();
    AddBotsAndUpdateRank();
}

void WaterRaceSystem::UpdateLevelCost() {
    if (_currentPlayer) _currentPlayer->UpdateLevelCost(Request::GetAllLevelCost().first);
}

void WaterRaceSystem::RefreshBotRows() {
    if (!_botController) return;
    const auto infos = _botController->BotInfos();
    for (const auto& row : _allPlayers) {
        // The player's row fails this cast and is skipped; bots are matched by their user id, not
        // by position.
        auto bot = std::dynamic_pointer_cast<WaterRaceBotPlayer>(row->Player());
        if (!bot) continue;
        for (const auto& info : infos)
            if (info.BotUserId() == bot->BotUserId()) {
                bot->SetInfo(info);
                row->Name = bot->GetName();
            }
    }
}

bool WaterRaceSystem::BotModelOn() const {
    const auto* race = Bookkeeping();
    return race && ActivityCore::PVP::PvpStrategyHelper::IsNewStrategyOpen(std::optional(race->_botmodel()));
}

Attributes::pvp_activity_record* WaterRaceSystem::Bookkeeping() const {
    return PersistHelper::LoadIRecordActivityPvpEventGetter(_type);
}

// Hands the player's score, cost and target to the bot controller, then copies the resulting infos
// back into the rows. Ranks are not touched, so a caller that needs them current runs UpdateRank
// afterwards.
void WaterRaceSystem::UpdateBots(bool force) {
    if (!_botController || !_currentPlayer) return;
    BotRelated::ActivityRankingBotEnterModel model;
    model.UserCupNumber = _currentPlayer->GetCupCount();
    model.UserCost = _currentPlayer->GetLevelCost();
    model.UserCupNumberMax = _targetScore;
    std::int32_t atTarget = 0;
    for (const auto& row : _allPlayers)
        if (row->NowScore() >= static_cast<float>(row->MaxScore)) ++atTarget;
    // The bots are asked to stop once the player is at the target or three racers are there.
    model.NeedStop = _currentPlayer->GetCupCount() >= _targetScore || atTarget > 2;
    const auto loop = _info ? _info->GetLoopInfo() : nullptr;
    const auto now = DateTime::Now();
    DateTime lastTime = now;
    // Bots advance to the present only while the race is active and its loop is running. A refresh
    // at 12:05 for a loop that ended at 12:00 uses 12:00, so they gain nothing from the time after
    // the end.
    if (loop && !(State() == ActivityState::Active && now < loop->EndTime)) lastTime = loop->EndTime;
    _botController->UpdateBotInfos(force, lastTime, model);
    RefreshBotRows();
}

void WaterRaceSystem::UpdateCupBotByActive(bool force) {
    if (State() == ActivityState::Active) UpdateBots(force);
}

void WaterRaceSystem::UpdateCupBotByExpire(bool force) {
    if (State() == ActivityState::Expired) UpdateBots(force);
}

std::string WaterRaceSystem::RankReward(std::int32_t rank) const {
    // Only reward rows of task 1, the race's end, count here; a rank without a row gives an empty
    // string, which callers read as no reward.
    for (const auto& row : _rewardMetas)
        if (row && row->TaskIndex == 1 && row->Rank == rank) return row->AssetList;
    return {};
}

// Gives every racer a finish time, then a rank from 1 and the reward of that rank. In the other
// states it returns at once and ranks stay as they were.
void WaterRaceSystem::UpdateRank() {
    const auto state = State();
    if (state != ActivityState::Active && state != ActivityState::Expired &&
        state != ActivityState::Completed)
        return;
    const auto loop = _info ? _info->GetLoopInfo() : nullptr;
    const DateTime loopEnd = loop ? loop->EndTime : DateTime::Now();
    // A racer without a saved time gets the loop's end, which places it behind those that finished
    // earlier with the same capped score.
    for (std::size_t i = 0; i < _allPlayers.size(); ++i)
        _allPlayers[i]->FinishTime = i < _finishTimeList.size() ? _finishTimeList[i] : loopEnd;
    if (_finishTimeList.size() < _allPlayers.size()) {
        _finishTimeList.clear();
        for (const auto& row : _allPlayers) _finishTimeList.push_back(row->FinishTime);
        PersistHelper::RecordActivityInfo(_type, _finishTimeList);
    }
    // A copy is sorted, because _allPlayers must keep its order for the lists that use the index.
    auto sorted = _allPlayers;
    std::sort(sorted.begin(), sorted.end(),
              [](const RowPtr& a, const RowPtr& b) { return a->CompareTo(b.get()) < 0; });
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        sorted[i]->Rank = static_cast<std::int32_t>(i) + 1;
        sorted[i]->RewardStr = RankReward(sorted[i]->Rank);
    }
}

// Ends the race when the player is at the target, or when enough racers are. The player's own
// finish gets no time stamp: bots stamped earlier stay ahead, while a bot at the target that is
// not stamped yet ties on the loop's end and falls behind the player.
void WaterRaceSystem::CheckComplete() {
    if (State() != ActivityState::Active || _allPlayers.empty()) return;
    bool complete = _allPlayers[0]->NowScore() >= static_cast<float>(_allPlayers[0]->MaxScore);
    if (!complete) {
        const auto now = DateTime::Now();
        std::int32_t finished = 0;
        bool moved = false;
        for (std::size_t i = 0; i < _allPlayers.size(); ++i) {
            auto& row = *_allPlayers[i];
            if (row.NowScore() < static_cast<float>(row.MaxScore)) continue;
            // A time still in the future is the loop's end, meaning the finish has not been
            // stamped. Once set to now it is no longer later than now, so later checks leave it
            // alone and the first finish keeps its place.
            if (row.FinishTime > now) {
                row.FinishTime = now;
                if (i < _finishTimeList.size()) _finishTimeList[i] = now;
                moved = true;
            }
            ++finished;
        }
        PersistHelper::RecordActivityInfo(_type, _finishTimeList);
        // The order of the racers that just finished is their finish time's.
        if (moved) UpdateRank();
        complete = finished >= FinishPlayerCount;
    }
    if (!complete) return;
    _reporter->ReportActivityCompleteTask(1);
    if (_info) _info->TryComplete();
}

// --- what the screens read ---

RowPtr WaterRaceSystem::GetCurrentPlayer() {
    return _allPlayers.empty() ? nullptr : _allPlayers[0];
}

// Returns the racers in lane order and sets each LastScore for the move animation. Reading has an
// effect: a racer saved at 4 and now at 7 gets LastScore 4 on the first call, but 7 on the next,
// so a second call leaves no run to show.
std::vector<RowPtr> WaterRaceSystem::GetAllPlayers() {
    if (_allPlayers.size() < static_cast<std::size_t>(PlayerCount)) {
        LogManager::LogFatal("WaterRace Player Count error " + std::to_string(_allPlayers.size()) + " " +
                                 std::to_string(PlayerCount),
                             nullptr, "Activity", "P1");
        return {};
    }
    // A missing or short list starts all racers from 0, so the first run covers the whole score.
    if (_allLastScore.size() < static_cast<std::size_t>(PlayerCount)) {
        _allLastScore.assign(PlayerCount, 0.0f);
        PersistHelper::RecordActivityInfo(_type, _allLastScore);
    }
    for (const auto& row : _allPlayers)
        if (row->Id >= 0 && static_cast<std::size_t>(row->Id) < _allLastScore.size())
            row->LastScore = _allLastScore[row->Id];
    // Maps lanes to racer indices. Entry 0 is never swapped, so the player keeps the first lane;
    // the map is saved, so the lanes stay the same between showings until the racers are cleared.
    if (_indexMap.size() < static_cast<std::size_t>(PlayerCount)) {
        _indexMap = {0, 1, 2, 3, 4};
        std::mt19937 random(static_cast<std::uint32_t>(
            std::chrono::steady_clock::now().time_since_epoch().count() ^ DateTime::Now().Ticks()));
        // k below i: every bot leaves its place, so the four form one cycle.
        for (int i = 3; i >= 1; --i) {
            // With i = 3, slot 4 swaps with one of the slots 1 to 3; the last step, i = 1, swaps
            // slots 2 and 1.
            const int k = std::uniform_int_distribution<int>(0, i - 1)(random);
            std::swap(_indexMap[1 + i], _indexMap[1 + k]);
        }
        PersistHelper::RecordActivityInfo(_type, _indexMap);
    }
    std::vector<RowPtr> shown;
    shown.reserve(PlayerCount);
    for (const auto index : _indexMap)
        if (index >= 0 && static_cast<std::size_t>(index) < _allPlayers.size())
            shown.push_back(_allPlayers[index]);
    // Saved only after LastScore has been set above; the other way round every run would start at
    // its own end.
    for (const auto& row : _allPlayers)
        if (row->Id >= 0 && static_cast<std::size_t>(row->Id) < _allLastScore.size())
            _allLastScore[row->Id] = row->NowScore();
    PersistHelper::RecordActivityInfo(_type, _allLastScore);
    return shown;
}

// Empty unless the player has reached the target and holds a rank, so a race that expired short of
// the target pays nothing.
std::string WaterRaceSystem::GetFinishReward() {
    auto player = GetCurrentPlayer();
    if (!player || GetUnclaimedRewardCount() < 1 || player->Rank <= 0 ||
        player->NowScore() < static_cast<float>(player->MaxScore))
        return {};
    return RankReward(player->Rank);
}

std::string WaterRaceSystem::GetUiType() {
    // The look stored when the loop started wins over the current configuration, so a change there
    // does not switch the windows in the middle of a loop.
    if (const auto* record = Record(); record && !Attributes::GetUiType(*record).empty())
        return Attributes::GetUiType(*record);
    const auto meta = _info ? _info->GetMeta() : nullptr;
    return meta ? meta->UiType : std::string();
}

std::int32_t WaterRaceSystem::GetUnclaimedRewardCount() {
    auto player = GetCurrentPlayer();
    // Goes by the score alone: 1 from the target on, 0 below it or without a player.
    return player && player->NowScore() >= static_cast<float>(player->MaxScore) ? 1 : 0;
}

std::int32_t WaterRaceSystem::GetCurrentRank() {
    auto player = GetCurrentPlayer();
    return player ? player->Rank : 0;
}

// With multiples {1, 2, 3}, level type 2 gives 3 and an unknown type 7 falls back to the first
// entry, 1. An empty list gives 1.
std::int32_t WaterRaceSystem::GetTileMultiplier(std::int32_t levelType) const {
    if (_collectMultiple.empty()) return 1;
    if (levelType >= 0 && levelType < static_cast<std::int32_t>(_collectMultiple.size()))
        return _collectMultiple[levelType];
    return _collectMultiple[0];
}

// --- the game's hooks ---

void WaterRaceSystem::UpdateByLevelPass(const LevelPassUpdateModel& model) {
    if (State() != ActivityState::Active || !_currentPlayer) return;
    const auto points = GetTileMultiplier(model.LevelType);
    _currentPlayer->AddWaterRaces(points);
    if (auto* acts = Zur::IZurActService::GetInstance())
        acts->Act(Zur::ZurActActivityCollected{static_cast<std::int32_t>(_type), points});
    UpdateCupBotByActive(false);
    UpdateRank();
    CheckComplete();
    OnSystemUpdated(ActivityUpdateSource::WaterRaceLevelPass);
}

// Adds points without refreshing the bots, then ranks and checks for the end as a level pass does.
void WaterRaceSystem::AddItemNumber(std::int32_t number) {
    if (State() != ActivityState::Active || !_currentPlayer) return;
    _currentPlayer->AddWaterRaces(number);
    UpdateRank();
    CheckComplete();
    OnSystemUpdated(ActivityUpdateSource::WaterRaceLevelPass);
}

void WaterRaceSystem::UpdateByBackToHome() {
    if (State() != ActivityState::Active) return;
    // The cost is updated before the bots, because UpdateBots passes it to the controller; this is
    // the hook that forces the bot update.
    UpdateLevelCost();
    UpdateCupBotByActive(true);
    UpdateRank();
    CheckComplete();
    OnSystemUpdated(ActivityUpdateSource::WaterRaceBackToHome);
}

void WaterRaceSystem::UpdateByOpenActivityPopup(ActivityType) {
    // Stored in any state, ahead of the state check, so opening the window before joining counts
    // as shown as well.
    _haveShown = true;
    PersistHelper::RecordActivityInfo(_type, _haveShown);
    if (State() != ActivityState::Active) return;
    UpdateCupBotByActive(false);
    UpdateRank();
    CheckComplete();
    OnSystemUpdated(ActivityUpdateSource::WaterRaceOpenPopup);
}

void WaterRaceSystem::ClearAllInfo() {
    // The record goes first: ClearSystemInfo loads the player's stored info again and would
    // otherwise bring the old score back.
    PersistHelper::ClearRecord(_type);
    ClearSystemInfo();
}

// Task 0 joins a race and task 1 ends one; other ids do nothing, and the index is not used.
void WaterRaceSystem::ClaimReward(std::int32_t taskId, std::int32_t) {
    if (taskId == 0) {
        Emit(Const::EventActivityRaceStart, std::nullopt);
        if (State() != ActivityState::CanJoin || !_info) return;
        _info->Join();
        _reporter->ReportActivityBegin(0);
        _reporter->ReportActivityCompleteTask(0);
        return;
    }
    if (taskId != 1) return;
    const auto state = State();
    // Only a joined race ends.
    if (state != ActivityState::Completed && state != ActivityState::Expired) return;
    // An expiry still waiting for the strategy reports before its race ends.
    if (expiredCalled) FinishExpiry();
    // Read after FinishExpiry, which may have ranked the racers anew.
    const auto rank = GetCurrentRank();
    Emit(Const::EventActivityRaceEnd, rank);
    if (!GetFinishReward().empty()) _reporter->ReportActivityGetReward(1, 0, GetUiType(), rank);
    if (_info) _info->TryFinish();
}

// --- states ---

void WaterRaceSystem::RecordEndLevel() {
    PersistHelper::RecordActivityLevelInfo(_type, CurrentLevel());
}

// Publishes the state as it is at the time of the call, by name, and does nothing without the act
// service.
void WaterRaceSystem::HandleLuaStateChange() {
    auto* bus = Zur::IZurActService::GetInstance();
    if (!bus) return;
    Zur::ZurActActivityStateChanged act;
    const auto meta = _info ? _info->GetMeta() : nullptr;
    act.activityName = meta ? meta->Name : std::string();
    act.activityId = static_cast<std::int32_t>(_type);
    act.activityState = Enums::ActivityStateName(State());
    RuvelCoroutine::WaitBlockForSeconds(bus->WaitForAct(std::move(act)), kStateActWaitSeconds, nullptr);
}

// Saves only when the flag changes. Unlike expiredCalled, the flag is in the record and survives a
// restart, where Init picks it up.
void WaterRaceSystem::SetExpiryPending(bool pending) {
    if (auto* record = Record(); record && record->expiryreportpending() != pending) {
        record->set_expiryreportpending(pending);
        MarkForSave();
    }
}

// Closes an expiry, whether it comes from a bot set, the tick limit, a claim or Init. Both pending
// marks are cleared first, so the same expiry is not reported twice, and the ranks are computed
// again because the bots may have moved while it waited.
void WaterRaceSystem::FinishExpiry() {
    expiredCalled = false;
    _expiredWaitTicks = 0;
    SetExpiryPending(false);
    UpdateRank();
    RecordEndLevel();
    _pvpEventReporter->ReportActivityRaceEnd(1, "Timeout", kReasonTimeout, GetCurrentRank(), GetUiType());
    HandleLuaStateChange();
}

void WaterRaceSystem::OnInfoUpdated(ActivityUpdateSource) {
    switch (State()) {
        case ActivityState::NotEnable:
            PersistHelper::ClearRecord(_type);
            ClearSystemInfo();
            HandleLuaStateChange();
            break;
        case ActivityState::CanJoin: {
            ClearSystemInfo();
            HandleLuaStateChange();
            _haveShown = false;
            PersistHelper::RecordActivityInfo(_type, _haveShown);
            if (auto* race = Bookkeeping()) {
                // The bot model is taken from the configuration here and kept in the record, which
                // is where BotModelOn reads it for the rest of the race.
                race->set__botmodel(Data::ActivityManager::Instance()
                                        .GetStringConfig(_type, "botModel")
                                        .value_or(std::string()));
                race->set__lifeactivitystartcount(race->_lifeactivitystartcount() + 1);
                MarkForSave();
            }
            break;
        }
        case ActivityState::Active: {
            UpdateCupBotByActive(false);
            UpdateRank();
            CheckComplete();
            OnSystemUpdated(ActivityUpdateSource::WaterRaceSystemState);
            HandleLuaStateChange();
            if (auto* race = Bookkeeping()) {
                // Notes the race's starting point: difficulty (1 without a source), level and
                // total level cost, along with the lifetime and loop race counts.
                race->set__difficulty(_botDifficulty ? _botDifficulty->GetBotDifficulty() : 1);
                race->set__racingstartlevel(CurrentLevel());
                race->set__racingstartlevelcost(Request::GetAllLevelCost().first);
                race->set__liferacestartcount(race->_liferacestartcount() + 1);
                race->set__loopracestartcount(race->_loopracestartcount() + 1);
                MarkForSave();
            }
            _pvpEventReporter->ReportActivityRaceStart(1, GetUiType());
            break;
        }
        case ActivityState::Expired:
            _haveShown = false;
            PersistHelper::RecordActivityInfo(_type, _haveShown);
            // With the bot model on, the final scores may still be coming, so the end is left
            // pending until OnBotSet or the tick limit calls FinishExpiry. Otherwise the race is
            // closed right away.
            if (BotModelOn() && Zur::IZurActService::GetInstance()) {
                // Set before the bots are updated, so that a bot set arriving during that update
                // already finds the expiry waiting.
                expiredCalled = true;
                _expiredWaitTicks = 0;
                SetExpiryPending(true);
                UpdateCupBotByExpire(false);
                break;
            }
            UpdateCupBotByExpire(false);
            FinishExpiry();
            break;
        case ActivityState::Completed: {
            _haveShown = false;
            PersistHelper::RecordActivityInfo(_type, _haveShown);
            RecordEndLevel();
            // The rank is not recomputed here, so UpdateRank must have run before TryComplete.
            // Rank 1 reports Win; rank 2 and below report Fail.
            const auto rank = GetCurrentRank();
            _pvpEventReporter->ReportActivityRaceEnd(
                1, rank == 1 ? "Win" : "Fail", rank == 1 ? kReasonComplete : kReasonFail, rank, GetUiType());
            HandleLuaStateChange();
            break;
        }
    }
}

void WaterRaceSystem::OnLoopStart() {
    _pvpEventReporter->ReportActivityStart(GetUiType());
    const auto meta = _info ? _info->GetMeta() : nullptr;
    if (auto* record = Record(); record && meta) {
        // Fixes the look for this loop; GetUiType prefers this stored value from now on.
        Attributes::RecordUiType(*record, meta->UiType);
        MarkForSave();
    }
    OnSystemUpdated(ActivityUpdateSource::WaterRaceSystemState);
}

void WaterRaceSystem::OnLoopFinish() {
    _reporter->ReportActivityFinish(GetUiType());
}

void WaterRaceSystem::OnBotSet(const RuvelData::DataContextPtr&, RuvelData::IDataObserver&,
                               const RuvelData::KeyPath&) {
    if (!_botUpdateData || !_botController) return;
    const auto id = _botUpdateData->Get({BotUpdate::ZurActivityBotUpdateInterfaceData::ActivityIdKey});
    const auto* activityId = id.As<std::int32_t>();
    // The bot data carries an activity id, and sets meant for another activity are ignored.
    if (!activityId || *activityId != static_cast<std::int32_t>(_type)) return;
    const auto set = _botUpdateData->Get({BotUpdate::ZurActivityBotUpdateInterfaceData::BotSetKey});
    if (const auto* botSet = set.As<BotUpdate::BotSet>()) _botController->UpdateBotRecords(*botSet);
    // The rows take the new scores before FinishExpiry ranks them; in the reverse order the report
    // would carry the old standing.
    RefreshBotRows();
    if (expiredCalled) FinishExpiry();
}

void WaterRaceSystem::OnBotTimer(core::LocalDateTime) {
    // An expiry does not wait for the strategy for ever: the bots stay as they stand.
    if (expiredCalled && ++_expiredWaitTicks >= ExpiryWaitTicks) FinishExpiry();
    // Checked after the expiry count, so a waiting expiry still ends when the model is off.
    if (!BotModelOn()) return;
    // Lets one tick in TicksPerBotUpdate through: with a value of 10, nine ticks return here and
    // the tenth updates the bots and restarts the count.
    if (++_timerCallbackTimes < TicksPerBotUpdate) return;
    _timerCallbackTimes = 0;
    UpdateCupBotByActive(false);
}

}  // namespace Corvane::ServerData::Requests::ActivityRelated::Systems::WaterRace
