#pragma once
// The rules of the boat race (activity type 6): while a loop runs the player joins a race against
// four bots; won levels move the player's boat by points of the level's type, the bots move by
// the ranking bot model; the race ends when the player, or three racers, reach the target, and a
// player at the target wins the reward of the rank. Within a loop a claimed race opens the next.
//
//   auto race = Request::GetSystem<IWaterRaceSystem>(ActivityType::WaterRace);
//   for (const auto& row : race->GetAllPlayers()) ...   // the player first, then the bots
//
// The screens act only through "open_activity" and "claim_reward", and grant the rewards
// themselves. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "activities/core/activity_interfaces.h"
#include "activities/core/activity_reporter.h"
#include "activities/core/ranking_bot_info.h"
#include "activities/pvp/ranking_bots.h"
#include "activities/pvp/rule_pvp_bot_controller.h"
#include "activities/races/water_race/water_race_info.h"
#include "core/data/data_observer.h"
#include "core/platform/date_time_utils.h"
#include "core/timer/grand_tick_timer.h"

namespace Corvane::ServerData::Requests::ActivityRelated::Systems::WaterRace {

using QxFramework::DateTime;

class IWaterRacePlayer : public PVP::IPvpUserInfo {};

// The player: points and level cost from the race record's user entry.
class WaterRaceCurrentPlayer final : public PVP::PvpPlayerSelf, public IWaterRacePlayer {
public:
    explicit WaterRaceCurrentPlayer(ActivityType type);
    std::string GetName() override { return PvpPlayerSelf::GetName(); }
    std::int32_t GetCupCount() override { return _curUserInfo.LoadUserItem(); }
    bool IsCurrentUser() override { return true; }
    std::string GetTeamName() override { return PvpPlayerSelf::GetTeamName(); }
    std::string GetTeamLogo() override { return PvpPlayerSelf::GetTeamLogo(); }
    bool IsVip() override { return PvpPlayerSelf::IsVip(); }
    std::string GetTeamId() override { return PvpPlayerSelf::GetTeamId(); }

    std::int32_t GetLevelCost() const { return _curUserInfo.LoadUserCost(); }
    void AddWaterRaces(std::int32_t points);
    // total: the player's summed level cost now.
    void UpdateLevelCost(std::int32_t total);

private:
    void Store();

    ActivityType _activityType;
    Attributes::ActivityRankingUserInfo _curUserInfo;
};

class WaterRaceBotPlayer final : public IWaterRacePlayer {
public:
    explicit WaterRaceBotPlayer(Attributes::ActivityRankingBotInfo botInfo) : _botInfo(std::move(botInfo)) {}
    std::string GetName() override { return _botInfo.Name(); }
    std::int32_t GetCupCount() override { return _botInfo.GetCupNumber(); }
    bool IsCurrentUser() override { return false; }
    std::string GetTeamName() override { return _botInfo.Fields().clanname(); }
    std::string GetTeamLogo() override { return _botInfo.Fields().clanicon(); }
    bool IsVip() override { return _botInfo.Fields().isseasonvip(); }
    std::string GetTeamId() override { return _botInfo.Fields().clanid(); }
    std::int32_t BotUserId() const { return _botInfo.BotUserId(); }
    void SetInfo(Attributes::ActivityRankingBotInfo botInfo) { _botInfo = std::move(botInfo); }

private:
    Attributes::ActivityRankingBotInfo _botInfo;
};

// One racer row as the screens read it.
class WaterRaceClientData {
public:
    WaterRaceClientData(std::int32_t id, std::shared_ptr<IWaterRacePlayer> player, std::int32_t maxScore);

    std::int32_t Id = 0;  // 0: the player; 1 to 4: the bots
    std::string Name;
    std::int32_t MaxScore = 0;
    float LastScore = 0;
    std::int32_t Rank = 0;  // 0 before the first ranking
    std::string RewardStr;
    DateTime FinishTime;

    float NowScore() const { return static_cast<float>(_iPlayer->GetCupCount()); }
    const std::shared_ptr<IWaterRacePlayer>& Player() const { return _iPlayer; }
    // The score counted for ranking: capped at the target.
    std::int32_t GetSortNowScore() const;
    std::int32_t GetClientNowScore() const;
    std::int32_t GetClientLastScore() const;
    bool HasReward() const { return !RewardStr.empty(); }
    bool IsCurrentPlayer() const { return Id == 0; }
    // Negative: this row ranks first. Null ranks last.
    int CompareTo(const WaterRaceClientData* other) const;

private:
    std::shared_ptr<IWaterRacePlayer> _iPlayer;
};

using RowPtr = std::shared_ptr<WaterRaceClientData>;

class IWaterRaceSystem : public virtual System::Interface::ISystem {
public:
    // Null without rows.
    virtual RowPtr GetCurrentPlayer() = 0;
    // The five rows in display order; empty (logged) without five rows. Each read moves the last
    // scores forward.
    virtual std::vector<RowPtr> GetAllPlayers() = 0;
    virtual std::string GetFinishReward() = 0;
    virtual bool NeedShowFlow() = 0;
    virtual std::int32_t GetMaxProgress() = 0;
    virtual std::string GetUiType() = 0;
};

class IWaterRaceRank {
public:
    virtual ~IWaterRaceRank() = default;
    virtual std::int32_t GetCurrentRank() = 0;
};

class WaterRaceReporter final : public ServerLogic::ActivityRelated::BaseActivityReporter {
public:
    explicit WaterRaceReporter(std::shared_ptr<System::Interface::IInfo> info)
        : BaseActivityReporter(std::move(info)) {}
    void SetRankTask(IWaterRaceRank* rankTask) { _rankTask = rankTask; }
    void SetBotReporter(const BotRelated::ActivityRankingBotDifficulty* botReporter) {
        _botReporter = botReporter;
    }

protected:
    float GetDifficulty() override { return _botReporter ? _botReporter->GetBotDifficulty() : 1; }
    Logic::Dictionary GetUniqueFields() override;

private:
    IWaterRaceRank* _rankTask = nullptr;
    const BotRelated::ActivityRankingBotDifficulty* _botReporter = nullptr;
};

class WaterRaceSystem final : public IWaterRaceSystem,
                              public IWaterRaceRank,
                              public System::Interface::ISystemUpdate,
                              public System::Interface::ISystemDebug,
                              public Update::ILevelPassUpdate,
                              public Update::IBackToHomeUpdate,
                              public Update::IOpenActivityPopupUpdate {
public:
    static constexpr std::int32_t PlayerCount = 5;
    static constexpr std::int32_t FinishPlayerCount = 3;
    static constexpr std::int32_t DefaultTargetScore = 15;
    // Data ticks between two strategy bot updates, and before an expiry stops waiting for one.
    static constexpr std::int32_t TicksPerBotUpdate = 60;
    static constexpr std::int32_t ExpiryWaitTicks = 5;

    WaterRaceSystem() = default;
    ~WaterRaceSystem() override;

    // IWaterRaceSystem
    RowPtr GetCurrentPlayer() override;
    std::vector<RowPtr> GetAllPlayers() override;
    std::string GetFinishReward() override;
    bool NeedShowFlow() override { return !_haveShown; }
    std::int32_t GetMaxProgress() override { return _targetScore; }
    std::string GetUiType() override;

    // ISystem
    std::int32_t GetUnclaimedRewardCount() override;
    void AddUpdateCallback(const ActivityUpdateCallback& callback) override { _updateCallback.Add(callback); }
    void RemoveUpdateCallback(const ActivityUpdateCallback& callback) override {
        _updateCallback.Remove(callback);
    }
    bool CanReplaceTiles() override { return false; }
    void Init() override;
    void Release() override;

    std::int32_t GetCurrentRank() override;
    void ClearAllInfo() override;
    void ClaimReward(std::int32_t taskId, std::int32_t index) override;
    void UpdateByLevelPass(const LevelPassUpdateModel& model) override;
    void UpdateByBackToHome() override;
    ActivityType GetActivityType() override { return ActivityType::WaterRace; }
    void UpdateByOpenActivityPopup(ActivityType activityType) override;
    void AddItemNumber(std::int32_t number) override;

    // Points of a won level of this type.
    std::int32_t GetTileMultiplier(std::int32_t levelType) const;
    // The rows in list order (the player first), as ranked last.
    const std::vector<RowPtr>& Rows() const { return _allPlayers; }

private:
    Enums::ActivityState State() const;
    void OnInfoUpdated(ActivityUpdateSource source);
    void OnLoopStart();
    void OnLoopFinish();
    void OnBotSet(const RuvelData::DataContextPtr&, RuvelData::IDataObserver&, const RuvelData::KeyPath&);
    void OnBotTimer(core::LocalDateTime now);
    void OnSystemUpdated(ActivityUpdateSource source) { _updateCallback.Invoke(source); }

    void InitCurrentUser();
    void AddBotsAndUpdateRank();
    void ClearSystemInfo();
    void UpdateLevelCost();
    void UpdateCupBotByActive(bool force);
    void UpdateCupBotByExpire(bool force);
    void UpdateBots(bool force);
    void RefreshBotRows();
    void UpdateRank();
    void CheckComplete();
    void FinishExpiry();
    void HandleLuaStateChange();
    void RecordEndLevel();
    bool BotModelOn() const;
    std::string RankReward(std::int32_t rank) const;
    Attributes::pvp_activity_record* Bookkeeping() const;
    void SetExpiryPending(bool pending);

    ActivityType _type = ActivityType::WaterRace;
    std::shared_ptr<WaterRaceInfo> _info;
    ActivityUpdateCallbacks _updateCallback;
    ActivityUpdateCallback _infoCallback;
    std::shared_ptr<WaterRaceCurrentPlayer> _currentPlayer;
    std::unique_ptr<PVP::PvpBotController> _botController;
    std::vector<RowPtr> _allPlayers;
    std::vector<float> _allLastScore;
    std::vector<std::int32_t> _indexMap;
    std::vector<DateTime> _finishTimeList;
    ServerLogic::ActivityRelated::PvpEventReporter::PvpRows _rewardMetas;
    std::unique_ptr<WaterRaceReporter> _reporter;
    std::unique_ptr<BotRelated::ActivityRankingBotDifficulty> _botDifficulty;
    bool _haveShown = false;
    std::vector<std::int32_t> _collectMultiple;
    std::int32_t _targetScore = DefaultTargetScore;
    std::unique_ptr<ServerLogic::ActivityRelated::PvpEventReporter> _pvpEventReporter;
    bool expiredCalled = false;
    std::int32_t _expiredWaitTicks = 0;
    std::int32_t _timerCallbackTimes = 0;
    GrandTickTimer::TickCallback _timerCallback;
    std::shared_ptr<RuvelData::IDataObserver> _botUpdateData;
    RuvelData::OnDataObserver _botSetObserver;
};

}  // namespace Corvane::ServerData::Requests::ActivityRelated::Systems::WaterRace
