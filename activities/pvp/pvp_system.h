#pragma once
// The client race base: the join task and the rank task from the reward rows, the user and the
// opponents as players, the ranking, the bots' score updates and the one-second bot timer (which
// moves the bots once a minute while the external strategy drives them). Each race derives its
// system from it, binds its config and record (BindRecord) in InitializeByIRecord and answers
// only the Handle* states and hooks where it differs from the others.
//
//   class SpaceRaceSystem : public PvpSystem<SpaceRaceRecord> { ... };
//
// Update callbacks and the player list may change while they are being told or walked: a
// callback removed meanwhile is not told, one added waits for the next update. The bot
// controller leaves the info's callbacks when it goes, so a race that owns its info resets
// BotController in its own destructor.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "activities/pvp/pvp_bot_controller.h"
#include "activities/pvp/pvp_info.h"
#include "activities/pvp/pvp_players.h"
#include "activities/pvp/pvp_tasks.h"
#include "core/log/log_manager.h"
#include "core/timer/grand_tick_timer.h"

namespace ActivityCore::PVP {

// The held rank reward's text; empty without one.
std::string HeldRankRewardText(PvpRankTask* task);
// The held rank reward through "gain_assets" under `reason`: false when none is held or the grant
// was refused.
bool GrantHeldRankReward(PvpRankTask* task, const char* reason);
// Hands the race's record to the player state now, so it goes into the same save as a reward.
void SaveRaceRecord(std::int32_t activityId, IZurSerializable& record);
// A race's event to the route listeners under `routeContext`: its id, and its rank when given.
void EmitRaceEvent(const char* routeContext, const char* name, std::int32_t activityId,
                   std::optional<std::int32_t> rank = std::nullopt);
// Tells the strategy the race's new state, waiting a little for its answer.
void SendActivityStateChanged(const std::string& name, std::int32_t activityId,
                              Corvane::Activities::ActivityState state);

template <class TRecord>
class PvpSystem : public Core::Interface::ISystemBase,
                  public Corvane::Activities::ILevelTrigger,
                  public Corvane::Activities::IBackToHomeTrigger,
                  public Corvane::Activities::IHomeIconClickTrigger {
    static_assert(std::is_base_of_v<PvpRecord, TRecord>, "a race record is a PvpRecord");

public:
    using ActivityState = Corvane::Activities::ActivityState;
    static constexpr std::int32_t kUserCupNumberMax = 10000000;
    static constexpr int kTicksPerLuaUpdate = 60;

    PvpSystem() = default;
    ~PvpSystem() override {
        if (_timerCallback)
            GrandTickTimer::Instance().RemoveCallback(TimerCallbackType::Data, _timerCallback);
    }
    PvpSystem(const PvpSystem&) = delete;
    PvpSystem& operator=(const PvpSystem&) = delete;

    virtual PvpJoinTask* GetJoinTask() { return JoinTask.get(); }
    virtual PvpRankTask* GetRankTask() { return RankTask.get(); }
    virtual PvpPlayerSelf* GetCurrentPlayer() { return CurrentPlayer.get(); }
    virtual const std::vector<std::shared_ptr<IPvpPlayer>>& GetAllPlayers() { return AllPlayers; }
    virtual bool GetShowedJoinPopup() { return Record && Record->IsShowedJoinPopup(); }
    virtual void SetShowedJoinPopup(bool shown) {
        if (Record) Record->SetIsShowedJoinPopup(shown);
    }
    virtual bool GetShowedRankPopup() { return Record && Record->IsShowedRankPopup(); }
    virtual void SetShowedRankPopup(bool shown) {
        if (Record) Record->SetIsShowedRankPopup(shown);
    }
    virtual void RefreshLastShowCount() {
        if (Record) Record->UpdateAllRobotLastShow();
    }
    std::int32_t GetSelfCupCount() const override { return CurrentPlayer ? CurrentPlayer->GetCupCount() : 0; }
    // The joined loop's id; 0 without one or before the race is initialised.
    std::int32_t GetLoopId() {
        if (!Record) return 0;
        const auto loop = GetInfo().GetLoopInfo();
        return loop ? loop->Id : 0;
    }
    std::int32_t GetMaxTaskIndex() const {
        std::int32_t max = 0;
        if (const auto* rows = Config ? Config->GetPvpRewardRawMetas() : nullptr)
            for (const auto& row : *rows) max = std::max(max, row.taskIndex);
        return max;
    }
    std::string CurrentRankRewardText() { return HeldRankRewardText(RankTask.get()); }
    std::int32_t GetUnclaimedRewardCount() const override {
        if (!JoinTask || !RankTask) return 0;
        if (JoinTask->GetTaskState() == TaskState::Completed) return RankTask->GetUnclaimedRewardCount();
        return JoinTask->GetUnclaimedRewardCount();
    }

    void Initialize(Core::Interface::IConfig& config, IZurSerializable& record) override {
        const std::int32_t id = config.GetActivityRawMeta() ? config.GetActivityRawMeta()->activityId : 0;
        if (auto* typed = dynamic_cast<TRecord*>(&record))
            InitializeByIRecord(config, *typed);
        else
            Basic::Log::LogManager::LogFatal("record is not valid " + std::to_string(id),
                                             std::exception_ptr(), "PvpSystem", "P1");
        try {
            AddBotTimerCallBack();
        } catch (...) {
            Basic::Log::LogManager::LogFatal("add timer callback failed " + std::to_string(id),
                                             std::current_exception(), "PvpSystem", "P1");
        }
    }

    std::int32_t GetActivityId() const override { return ActivityId(); }
    void AddUpdateCallback(const UpdateCallback& updated) override {
        if (!updated || std::find(_callbacks.begin(), _callbacks.end(), updated) != _callbacks.end()) return;
        _callbacks.push_back(updated);
    }
    void RemoveUpdateCallback(const UpdateCallback& updated) override {
        _callbacks.erase(std::remove(_callbacks.begin(), _callbacks.end(), updated), _callbacks.end());
    }
    // The home screen hears the race's changes by their number.
    void AddUpdateCallback(const Corvane::Activities::ClientUpdateCallback& updated) override {
        if (!updated ||
            std::find(_clientCallbacks.begin(), _clientCallbacks.end(), updated) != _clientCallbacks.end())
            return;
        _clientCallbacks.push_back(updated);
    }
    void RemoveUpdateCallback(const Corvane::Activities::ClientUpdateCallback& updated) override {
        _clientCallbacks.erase(std::remove(_clientCallbacks.begin(), _clientCallbacks.end(), updated),
                               _clientCallbacks.end());
    }
    const Raw::ActivityBasicRawMeta* GetActivityBasicRawMeta() const override {
        return BaseConfig ? BaseConfig->GetActivityRawMeta() : nullptr;
    }
    virtual void ClearAllInfo() {
        if (Record) Record->ClearRecord();
    }
    virtual void ClaimReward(std::int32_t taskId, std::int32_t /*index*/) {
        if (JoinTask && taskId == JoinTask->TaskId()) {
            JoinTask->ClaimReward();
            return;
        }
        if (RankTask && taskId == RankTask->TaskId()) {
            RankTask->ClaimReward();
            return;
        }
        OnSystemUpdatedClaimReward();
    }
    // The info's change: the new state's handler, the tasks, then the system's callbacks.
    virtual void OnInfoUpdated(Enum::ActivityUpdateSource source) {
        switch (ActivityState_()) {
            case ActivityState::NotEnable:
                HandleNotEnable();
                break;
            case ActivityState::CanJoin:
                HandleCanJoin();
                break;
            case ActivityState::Active:
                HandleActive();
                break;
            case ActivityState::Completed:
                HandleCompleted();
                break;
            case ActivityState::Expired:
                HandleExpired();
                break;
        }
        UpdateAllTasks();
        OnSystemUpdated(source);
    }

    virtual std::unique_ptr<PvpJoinTask> CreateJoinTask(const Raw::PvpRewardRawMeta& row) {
        return std::make_unique<PvpJoinTask>(row, ActivityId(), Reporter, *Record);
    }
    virtual std::unique_ptr<PvpRankTask> CreateRankTask(const std::vector<Raw::PvpRewardRawMeta>& rows) = 0;
    virtual Core::Interface::IInfo& GetInfo() = 0;
    virtual void InitializeByIRecord(Core::Interface::IConfig& config, TRecord& record) = 0;

    void UpdateByLevelBegin() override {}
    void UpdateByLevelPass() override { UpdateLevelCost(); }
    void UpdateByLevelFail() override {}
    void UpdateByBackHome() override { UpdateLevelCost(); }
    void UpdateByIconPressed() override {}

    virtual std::unique_ptr<PvpBotController> CreateBotController() {
        auto controller = std::make_unique<PvpBotController>(GetInfo(), *Config, *Record);
        controller->Start();
        controller->SetOnBotsMoved([this] {
            UpdateRank();
            OnSystemUpdated(Enum::ActivityUpdateSource::Unknown);
        });
        return controller;
    }
    virtual void UpdateCupBotByTimer(bool isForce) {
        if (ActivityState_() == ActivityState::Active) UpdateCupBot(isForce);
    }
    virtual void UpdateCupBot(bool isForce) {
        if (!BotController || !CurrentPlayer) return;
        ActivityBotEnterModel enter{CurrentPlayer->GetCupCount(), CurrentPlayer->GetLevelCost(),
                                    kUserCupNumberMax, false};
        BotController->UpdateBotInfos(isForce, GetActivityDateTime(), enter);
    }
    virtual void BotTimerInvoke() { UpdateCupBotByTimer(false); }
    virtual void OnSystemUpdatedClaimReward() { OnSystemUpdated(Enum::ActivityUpdateSource::Unknown); }

    std::int32_t ActivityId() const { return BaseConfig ? BaseConfig->ActivityId() : 0; }
    ActivityState ActivityState_() { return GetInfo().GetState(); }
    std::int32_t RepeatJoinCount() const {
        return Record ? static_cast<std::int32_t>(Record->LoadFinishInfo().size()) + 1 : 1;
    }

    // Join row (task index 0, the last one wins) and rank rows, by rank.
    void TryInitTasks() {
        const auto* rows = Config ? Config->GetPvpRewardRawMetas() : nullptr;
        if (!rows) return;
        std::vector<Raw::PvpRewardRawMeta> sorted = *rows;
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const auto& a, const auto& b) { return a.rank < b.rank; });
        std::vector<Raw::PvpRewardRawMeta> rankRows;
        for (const auto& row : sorted) {
            if (row.taskIndex == 0)
                JoinTask = CreateJoinTask(row);
            else
                rankRows.push_back(row);
        }
        RankTask = CreateRankTask(rankRows);
    }
    void InitCurrentUser() {
        CurrentPlayer = std::make_shared<PvpPlayerSelf>(TileProvider::GetCurrentUserInfo(), *Record);
        AllPlayers.push_back(CurrentPlayer);
        UpdateLevelCost();
    }
    void AddBotsAndUpdateRank() {
        const auto entries = BotController->InitBotInfos(Difficulty ? Difficulty->GetBotDifficulty() : 1.0f);
        for (const auto& entry : entries) {
            AllPlayers.push_back(std::make_shared<PvpPlayerBot>(entry));
            Record->RecordBotInfo(entry);
        }
        UpdateCupBotByActive(false);
        UpdateRank();
    }
    void UpdateCupBotByActive(bool isForce) {
        if (ActivityState_() == ActivityState::Active) UpdateCupBot(isForce);
    }
    void UpdateCupBotByExpired(bool isForce) {
        if (ActivityState_() == ActivityState::Expired) UpdateCupBot(isForce);
    }
    void AddBotTimerCallBack() {
        _timerCallback = GrandTickTimer::TickCallback(this, &PvpSystem::OnBotTimer);
        GrandTickTimer::Instance().AddCallback(TimerCallbackType::Data, _timerCallback);
    }
    void UpdateRank() {
        if (static_cast<std::int32_t>(ActivityState_()) < static_cast<std::int32_t>(ActivityState::Active))
            return;
        RankPlayers(AllPlayers);
        if (RankTask && CurrentPlayer) RankTask->UpdateCurrentRank(CurrentPlayer->GetRank());
        if (Reporter) Reporter->SetRankTask(RankTask.get());
    }
    // Now while the race runs, else (and never later than) the loop's end.
    QxFramework::DateTime GetActivityDateTime() {
        const auto now = QxFramework::DateTime::Now();
        const auto loop = GetInfo().GetLoopInfo();
        if (!loop) return now;
        if (ActivityState_() == ActivityState::Active && loop->EndTime > now) return now;
        return loop->EndTime;
    }
    void UpdateLevelCost() {
        if (CurrentPlayer) CurrentPlayer->RecordLevelCost(TileProvider::GetLevelCost());
    }
    void UpdateTasks() {
        if (!JoinTask) return;
        const ActivityState state = ActivityState_();
        if (state == ActivityState::CanJoin) JoinTask->SetTaskState(TaskState::Ongoing);
        if (state == ActivityState::Active) JoinTask->SetTaskState(TaskState::Completed);
    }
    bool CanReplaceTiles() const { return false; }
    // The race's start in the record: difficulty, level, level cost and the start counters.
    void RecordRaceStart() {
        Record->RecordDifficulty(Difficulty ? Difficulty->GetBotDifficulty() : 1.0f);
        Record->RecordRaceStartLevel(TileProvider::GetCurrentLevel());
        Record->RecordRaceStartLevelCost(TileProvider::GetLevelCost());
        Record->RecordLifeRacingStartCount();
        Record->RecordLoopRaceStartCount();
    }
    // The start button's and the rank claim's events to the route listeners.
    void EmitRaceStart(const char* routeContext) {
        EmitRaceEvent(routeContext, Const::EventActivityRaceStart, ActivityId());
    }
    void EmitRaceEnd(const char* routeContext, std::int32_t rank) {
        EmitRaceEvent(routeContext, Const::EventActivityRaceEnd, ActivityId(), rank);
    }
    void SendStateChanged() { SendActivityStateChanged(GetInfo().Name(), ActivityId(), ActivityState_()); }
    void OnSystemUpdated(Enum::ActivityUpdateSource source) {
        const std::vector<UpdateCallback> snapshot = _callbacks;
        for (const auto& callback : snapshot) {
            if (std::find(_callbacks.begin(), _callbacks.end(), callback) == _callbacks.end()) continue;
            callback(source);
        }
        const std::vector<Corvane::Activities::ClientUpdateCallback> clients = _clientCallbacks;
        for (const auto& callback : clients) {
            if (std::find(_clientCallbacks.begin(), _clientCallbacks.end(), callback) ==
                _clientCallbacks.end())
                continue;
            callback(static_cast<std::int32_t>(source));
        }
    }

protected:
    // The race's config, record and bot difficulty, first thing in InitializeByIRecord.
    void BindRecord(Core::Interface::IConfig& config, TRecord& record) {
        BaseConfig = &config;
        Config = &dynamic_cast<const IPvpConfig&>(config);
        Record = &record;
        Difficulty = std::make_unique<ActivityBotDifficulty>([this] { return RepeatJoinCount(); }, *Config);
    }
    // The race's own info: its changes reach OnInfoUpdated, its loop's end `loopFinished`.
    void FollowInfo(PvpInfo& info, std::function<void()> loopFinished) {
        info.SetUpdated([this](Enum::ActivityUpdateSource source) { OnInfoUpdated(source); });
        info.AddLoopFinishAction(std::move(loopFinished));
    }
    // The state handlers of OnInfoUpdated; a race answers the states it acts on.
    virtual void HandleNotEnable() {}
    virtual void HandleCanJoin() {}
    virtual void HandleActive() {}
    virtual void HandleCompleted() {}
    virtual void HandleExpired() {}
    // After every change of the info; a race with tasks of its own updates them too.
    virtual void UpdateAllTasks() { UpdateTasks(); }
    // Grants the held rank reward under `reason`, then claims it; the record goes into the same
    // save as the reward. False (nothing changes) when none is held or the grant was refused.
    template <class Claim>
    bool GrantAndClaimHeldRankReward(const char* reason, Claim&& claim) {
        if (!GrantHeldRankReward(RankTask.get(), reason)) return false;
        claim();
        SaveRaceRecord(ActivityId(), *Record);
        return true;
    }

    std::shared_ptr<PvpPlayerSelf> CurrentPlayer;
    std::unique_ptr<PvpBotController> BotController;
    std::vector<std::shared_ptr<IPvpPlayer>> AllPlayers;
    std::unique_ptr<ActivityBotDifficulty> Difficulty;
    std::unique_ptr<PvpJoinTask> JoinTask;
    std::unique_ptr<PvpRankTask> RankTask;
    std::shared_ptr<ITaskReporter> Reporter;
    const IPvpConfig* Config = nullptr;
    const Core::Interface::IConfig* BaseConfig = nullptr;
    TRecord* Record = nullptr;
    int _timerCallbackTimes = 0;

private:
    void OnBotTimer(core::LocalDateTime) {
        if (!Record || !PvpStrategyHelper::IsNewStrategyOpen(Record->BotModel())) return;
        if (++_timerCallbackTimes < kTicksPerLuaUpdate) return;
        _timerCallbackTimes = 0;
        BotTimerInvoke();
    }

    std::vector<UpdateCallback> _callbacks;
    std::vector<Corvane::Activities::ClientUpdateCallback> _clientCallbacks;
    GrandTickTimer::TickCallback _timerCallback;
};

}  // namespace ActivityCore::PVP
