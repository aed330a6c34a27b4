#pragma once
// The ranking events against simulated opponents, one design with a traits row per event: the
// golden cup (4), the flower festival (3) and the weekly contest (8). The player joins (by a won
// level, or by himself for the weekly contest), earns points on won levels and is ranked among
// the event's bots; when the event expires the place is fixed and picks one rank reward.
//
//   GoldenCupSystem cup;                  // made by the activity table's row
//   cup.Init();                           // tasks, players, bots, ranking
//   cup.UpdateByLevelPass(model);         // cups x power x double buff, bots, rank, 403
//
// The expiry's end work (rank fixed, rank task completed, level kept, race end reported) runs at
// once under the built-in bot formula; under a bot strategy it waits for the strategy's answer,
// and once the blocking wait is over without one it runs with the built-in formula, so no rank
// reward is held for good. A reset that would drop an Available reward grants it first.
// Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "activities/core/activity_interfaces.h"
#include "activities/core/activity_reporter.h"
#include "activities/core/default_info.h"
#include "activities/pvp/rule_pvp_bot_controller.h"
#include "core/data/data_observer.h"
#include "core/timer/local_date_time.h"

namespace ArtTile::Outlet {
class IArtTileDoubleBuffPlugin;
}

namespace Corvane::ServerData::Requests::ActivityRelated::Systems::Contests {

using PVP::IPvpUserInfo;
using ServerLogic::ActivityRelated::BaseActivityReporter;
using ServerLogic::ActivityRelated::PvpEventReporter;
using System::DefaultTaskReward;
using System::Interface::IInfo;
using System::Interface::ITask;
using System::Interface::ITaskReward;
using System::Interface::ITaskUpdate;
using PvpRows = std::vector<std::shared_ptr<const ::Corvane::Config::ConfigServerActivityPvpRewardRawMeta>>;

// What sets one ranking event apart from the others.
struct ContestTraits {
    ActivityType Type = ActivityType::Unknown;
    ActivityUpdateSource Claim{}, Popup{}, LevelPass{}, Home{};
    // The home collect plug-in that doubles the gain; 0: no double buff.
    std::int32_t DoubleBuffActivityId = 0;
    // False: the player is in as soon as the event runs and the join reward is never paid.
    bool JoinsByWin = true;
    // The join reward without a join row; null: none (logged).
    const char* FallbackJoinReward = nullptr;
    // The grant reason of the event's rewards.
    const char* GrantReason = "";
};

class RankingContestSystem;

class RankingJoinTask final : public ITaskUpdate {
public:
    RankingJoinTask(RankingContestSystem& system, std::optional<Model::Reward2> reward);
    void Start();
    std::int32_t GetUnclaimedRewardCount() override;
    std::int32_t GetTaskId() override { return 0; }
    Enums::TaskState GetTaskState() override { return _taskState; }
    void ReloadAll() override;
    void UpdateState() override;
    void ClaimReward(std::int32_t index) override;
    // Null without a join reward.
    ITaskReward* GetJoinReward() { return _joinReward ? &*_joinReward : nullptr; }

private:
    RankingContestSystem& _system;
    Enums::TaskState _taskState = Enums::TaskState::NotCompleted;
    std::optional<Model::Reward2> _reward;
    std::optional<DefaultTaskReward> _joinReward;
};

class RankingRankTask final : public ITaskUpdate {
public:
    RankingRankTask(RankingContestSystem& system, std::vector<Model::Reward2> rewards);
    void Start();
    std::int32_t GetUnclaimedRewardCount() override;
    std::int32_t GetTaskId() override { return 1; }
    Enums::TaskState GetTaskState() override { return _taskState; }
    void ReloadAll() override;
    void UpdateState() override;
    void ClaimReward(std::int32_t index) override;
    // The current place's reward, or the no-reward entry (place -1 or past the rows).
    DefaultTaskReward& GetCurrentRankRewards();
    std::vector<ITaskReward*> GetRankRewards();
    std::int32_t GetCurrentRank() const { return _currentRank; }
    void UpdateCurrentRank(std::int32_t rank) { _currentRank = rank; }
    bool HasRewardRow() const;

private:
    void RefreshCurrentReward();

    RankingContestSystem& _system;
    Enums::TaskState _taskState = Enums::TaskState::NotCompleted;
    std::int32_t _currentRank = -1;
    std::vector<Model::Reward2> _rows;
    DefaultTaskReward _noReward;
    std::vector<DefaultTaskReward> _rankTaskRewards;
};

class RankingReporter final : public BaseActivityReporter {
public:
    RankingReporter(std::shared_ptr<IInfo> info, const RankingContestSystem& system)
        : BaseActivityReporter(std::move(info)), _system(system) {}

protected:
    float GetDifficulty() override;
    Logic::Dictionary GetUniqueFields() override;

private:
    const RankingContestSystem& _system;
};

// What the event's screens read of it.
class IRankingContestSystem {
public:
    virtual ~IRankingContestSystem() = default;
    virtual RankingJoinTask& GetJoinTask() = 0;
    virtual RankingRankTask& GetRankTask() = 0;
    virtual std::shared_ptr<IPvpUserInfo> GetCurrentPlayer() const = 0;
    // Best first as of the last ranking.
    virtual const std::vector<std::shared_ptr<IPvpUserInfo>>& GetAllPlayers() const = 0;
    // The level saved when the event ended; 0 without a record.
    virtual std::int32_t GetLevelAtEndActivity() const = 0;
};

class RankingContestSystem : public IRankingContestSystem,
                             public System::Interface::ISystemUpdate,
                             public System::Interface::ISystemDebug,
                             public Update::ILevelPassUpdate,
                             public Update::IOpenActivityPopupUpdate,
                             public Update::IBackToHomeUpdate,
                             public ServerLogic::ActivityRelated::ICollectedItemCount {
public:
    // The cup cap the bots are told.
    static constexpr std::int32_t kCupCap = 10'000'000;

    explicit RankingContestSystem(ContestTraits traits) : _traits(traits) {}
    ~RankingContestSystem() override;
    RankingContestSystem(const RankingContestSystem&) = delete;
    RankingContestSystem& operator=(const RankingContestSystem&) = delete;

    // Rank order: more points first; the player first among equal points, the bot that led that
    // tie taking the player's old place; otherwise the last order stays. Answers the player's place.
    static std::int32_t RankPlayers(std::vector<std::shared_ptr<IPvpUserInfo>>& players);
    // Entry `levelType` of the array (entry 0 outside it) times the power; 1 without an array.
    static std::int32_t CupsOfLevel(const std::vector<std::int32_t>& perType, std::int32_t levelType,
                                    std::int32_t cupPower);

    RankingJoinTask& GetJoinTask() override { return *_joinTask; }
    RankingRankTask& GetRankTask() override { return *_rankTask; }
    std::shared_ptr<IPvpUserInfo> GetCurrentPlayer() const override { return _currentPlayer; }
    const std::vector<std::shared_ptr<IPvpUserInfo>>& GetAllPlayers() const override { return _allPlayers; }
    std::int32_t GetLevelAtEndActivity() const override;
    const ContestTraits& Traits() const { return _traits; }
    std::shared_ptr<IInfo> Info() const { return _info; }
    Enums::ActivityState State() const;
    float BotDifficulty() const;
    // The player's place from 0; -1 before the first ranking.
    std::int32_t CurrentRank() const { return _rankTask ? _rankTask->GetCurrentRank() : -1; }
    BaseActivityReporter* Reporter() { return _reporter.get(); }
    // Whether the expiry waits for the bot strategy's answer.
    bool ExpiryWaitsForBots() const { return _expiredCalled; }

    std::int32_t GetUnclaimedRewardCount() override;
    void AddUpdateCallback(const ActivityUpdateCallback& callback) override { _updateCallback.Add(callback); }
    void RemoveUpdateCallback(const ActivityUpdateCallback& callback) override {
        _updateCallback.Remove(callback);
    }
    bool CanReplaceTiles() override { return false; }
    void Init() override;
    void Release() override;
    void ClearAllInfo() override;
    void ClaimReward(std::int32_t taskId, std::int32_t index) override;
    void AddItemNumber(std::int32_t number) override { AddUserPoints(number); }
    void UpdateByLevelPass(const LevelPassUpdateModel& model) override;
    ActivityType GetActivityType() override { return _traits.Type; }
    void UpdateByOpenActivityPopup(ActivityType activityType) override;
    void UpdateByBackToHome() override;
    std::int32_t GetCollectedItemCount() override { return UserPoints(); }

    // The player's points and level cost since the start value was taken.
    virtual std::int32_t UserPoints() = 0;
    virtual std::int32_t UserCost() = 0;

    // The double buff of the event's home collect plug-in (looked up at each use: a reload may
    // destroy it); the count as it is without one.
    std::int32_t GetDoubleCollectNum(std::int32_t count);
    // The points a won level adds before the double buff.
    virtual std::int32_t LevelPoints(const LevelPassUpdateModel& model) = 0;

    // The one-second data tick: the periodic bot update under a bot strategy.
    void DataTick(core::LocalDateTime now);

protected:
    virtual void AddUserPoints(std::int32_t points) = 0;
    virtual void UpdateLevelCost(std::int32_t allLevelCost) = 0;
    // Values back to their defaults after the record was cleared.
    virtual void ResetUser() = 0;
    virtual void LoadUser() = 0;
    // Before the ranking and the state act of an Active state.
    virtual void OnActive() {}
    virtual void OnCanJoin() {}
    virtual void OnReset() {}
    void AddLevelGain(std::int32_t points);
    void UpdateBots(bool isForce);
    void UpdateRank();
    void UpdateSubTaskState();
    void Raise(ActivityUpdateSource source);

private:
    void OnInfoUpdated(ActivityUpdateSource source);
    void AddBotsAndRank();
    void ExpiryEndWork();
    void SendStateAct();
    bool BotStrategy() const;
    void OnBotSet(const RuvelData::DataContextPtr& context, RuvelData::IDataObserver& observer,
                  const RuvelData::KeyPath& path);
    void GrantAvailableRewards();

    ContestTraits _traits;
    std::shared_ptr<RankingJoinTask> _joinTask;
    std::shared_ptr<RankingRankTask> _rankTask;
    std::shared_ptr<IInfo> _info;
    ActivityUpdateCallbacks _updateCallback;
    std::shared_ptr<IPvpUserInfo> _currentPlayer;
    std::unique_ptr<PVP::PvpBotController> _botController;
    const std::vector<Attributes::ActivityRankingBotInfo>* _bots = nullptr;
    std::vector<std::shared_ptr<IPvpUserInfo>> _allPlayers;
    PvpRows _rewardMetas;
    std::shared_ptr<RankingReporter> _reporter;
    std::unique_ptr<BotRelated::ActivityRankingBotDifficulty> _botDifficulty;
    std::unique_ptr<PvpEventReporter> _pvpEventReporter;
    bool _expiredCalled = false;
    std::int32_t _timerCallbackTimes = 0;
    ActivityUpdateCallback _infoCallback;
    std::shared_ptr<RuvelData::IDataObserver> _botUpdateData;
    RuvelData::OnDataObserver _botSetObserver;
    bool _ticking = false;
};

// The player among the bots; points and cost come from the system's record.
class RankingCurrentPlayer final : public PVP::PvpPlayerSelf {
public:
    explicit RankingCurrentPlayer(RankingContestSystem& system) : _system(system) {}
    std::int32_t GetCupCount() override { return _system.UserPoints(); }
    std::int32_t GetLevelCost() { return _system.UserCost(); }

private:
    RankingContestSystem& _system;
};

// One bot of the event, read afresh from the controller's list by its id.
class RankingBotPlayer final : public IPvpUserInfo {
public:
    RankingBotPlayer(const std::vector<Attributes::ActivityRankingBotInfo>* bots, std::int32_t botId)
        : _bots(bots), _botId(botId) {}
    std::string GetName() override;
    std::int32_t GetCupCount() override;
    bool IsCurrentUser() override { return false; }
    std::string GetTeamName() override;
    std::string GetTeamLogo() override;
    bool IsVip() override;
    std::string GetTeamId() override;
    std::int32_t BotId() const { return _botId; }

private:
    const Attributes::ActivityRankingBotInfo* Find() const;
    const std::vector<Attributes::ActivityRankingBotInfo>* _bots;
    std::int32_t _botId;
};

}  // namespace Corvane::ServerData::Requests::ActivityRelated::Systems::Contests

namespace Corvane::ServerData::Requests::ActivityRelated::Systems::GoldenCup {

using GoldenCupJoinTask = Contests::RankingJoinTask;
using GoldenCupRankTask = Contests::RankingRankTask;
using GoldenCupCurrentPlayer = Contests::RankingCurrentPlayer;
using GoldenCupBotPlayer = Contests::RankingBotPlayer;
using GoldenCupReporter = Contests::RankingReporter;
using IGoldenCupSystem = Contests::IRankingContestSystem;

// Cups from "golden_cup_level_cup_get_count" by level type times the level's cup power; the
// player's values are task values 2 (cups), 3 (cost since the start) and 4 (the start cost).
class GoldenCupSystem : public Contests::RankingContestSystem {
public:
    static constexpr std::int32_t CurUserTaskID = 2;
    static constexpr std::int32_t BotTaskID = 3;
    static constexpr std::int32_t BotDefaultTaskID = 4;

    GoldenCupSystem();
    explicit GoldenCupSystem(Contests::ContestTraits traits) : RankingContestSystem(traits) {}
    std::int32_t UserPoints() override;
    std::int32_t UserCost() override;
    std::int32_t LevelPoints(const LevelPassUpdateModel& model) override;

protected:
    void AddUserPoints(std::int32_t points) override;
    void UpdateLevelCost(std::int32_t allLevelCost) override;
    void ResetUser() override;
    void LoadUser() override;
};

}  // namespace Corvane::ServerData::Requests::ActivityRelated::Systems::GoldenCup
