#pragma once
// The ball blitz race as a race of the client activity framework: the player against bots inside
// one loop, with a join task, a rank task that any player completes, and the activity's reports.
// The live event runs on DivoVaruvMainLogic; this system is made and owned by whoever needs it:
//
//   auto race = std::make_shared<ZurActivityDivoVaruv::Bot::DivoVaruvSystem>();
//   race->Initialize(config, record);   // an IPvpConfig and a DivoVaruvRecord
//
// Under the script bot model an expiry waits for the script's next bot set before it reports the
// race's end. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "activities/blitz_quest/ball_blitz/divo_varuv_record.h"
#include "activities/client/activity.h"
#include "activities/client/i_info.h"
#include "activities/pvp/pvp_config.h"
#include "activities/pvp/pvp_system.h"
#include "activities/report/pvp_reporter.h"

namespace ZurActivityDivoVaruv::Bot {

class IDivoVaruvRankTask {
public:
    virtual ~IDivoVaruvRankTask() = default;
    virtual std::int32_t GetRequirement() const = 0;
};

class DivoVaruvRankTask final : public ActivityCore::PVP::PvpRankTask, public IDivoVaruvRankTask {
public:
    using PvpRankTask::PvpRankTask;
    // Any cup count reaches it.
    std::int32_t GetRequirement() const override { return 0; }
    // Ongoing once the player holds items; a completed task stays completed.
    void UpdateTaskState();
    void TaskStateCompleted() { SetTaskState(ActivityCore::Enum::TaskState::Completed); }
};

class DivoVaruvBotController final : public ActivityCore::PVP::PvpBotController {
public:
    using PvpBotController::PvpBotController;
};

class DivoVaruvSystem;

// The race's state over the loops, kept in the record, recalculated on the loop's clock.
class DivoVaruvInfo final : public ActivityCore::Core::Interface::IInfo {
public:
    using ActivityState = Corvane::Activities::ActivityState;
    using Source = ActivityCore::Enum::ActivityUpdateSource;

    DivoVaruvInfo(DivoVaruvSystem& system, const ActivityCore::Core::Interface::IConfig& config,
                  DivoVaruvRecord& record);
    ~DivoVaruvInfo() override;
    DivoVaruvInfo(const DivoVaruvInfo&) = delete;
    DivoVaruvInfo& operator=(const DivoVaruvInfo&) = delete;

    void TryJoin();
    void TryActive();
    void TryComplete();
    void TryFinish();
    void UpdateState() { RecalculateState(); }

    const ActivityCore::Core::ActivityMeta& ActivityMeta() const { return _pvpActivity.Meta(); }
    std::optional<ActivityCore::ActivityLoopInfo> GetLoopInfo() const override;
    ActivityState GetState() const override { return _pvpActivity.State(); }
    void AddUpdateCallback(const UpdateCallback& callback) override;
    void RemoveUpdateCallback(const UpdateCallback& callback) override;
    std::int32_t GetRepeatJoinCount() const override { return _pvpActivity.GetRepeatJoinCount(); }
    void AddLoopFinishAction(std::function<void()> action);

    std::int32_t ActivityId() const override { return _pvpActivity.Meta().ActivityId(); }
    const std::string& Name() const override { return _pvpActivity.Meta().Name(); }
    std::int32_t Classic() const override { return _pvpActivity.Meta().Classic(); }
    bool IsSwitchOnByServer() const override { return _pvpActivity.Meta().IsSwitchOnByServer(); }
    // The system's own handler, told of every change before the other callbacks.
    void SetUpdated(std::function<void(Source)> updated) { _updated = std::move(updated); }

private:
    void RecalculateState();
    void ChangeToState(ActivityState state);
    void ChangeToStateAndLoop(ActivityState state, const ActivityCore::ActivityLoopMeta& loop);
    bool IsNowInLoop() const;
    void AddTimerCallbackIfNeeded();
    void TimerTick(core::LocalDateTime time);

    std::function<void(Source)> _updated;
    std::vector<UpdateCallback> _callbacks;
    std::vector<std::function<void()>> _loopFinishAction;
    DivoVaruvSystem& _system;
    ActivityCore::Core::Activity _pvpActivity;
    GrandTickTimer::TickCallback _tick;
    bool _ticking = false;
};

class DivoVaruvSystem final : public ActivityCore::PVP::PvpSystem<DivoVaruvRecord> {
public:
    using ActivityState = Corvane::Activities::ActivityState;
    using Source = ActivityCore::Enum::ActivityUpdateSource;

    ~DivoVaruvSystem() override;

    ActivityState GetState() const override;
    std::int32_t GetSelfCupCount() const override;
    // While an expiry waits for the script's bot set the race holds one reward, so the loop
    // cannot finish under it.
    std::int32_t GetUnclaimedRewardCount() const override;
    std::int32_t GetLoopId() const;
    std::int32_t GetMaxTaskIndex() const;
    bool IsExpiryWaiting() const { return expiredCalled; }
    DivoVaruvInfo& Info() { return *_activityInfo; }
    DivoVaruvRecord* RaceRecord() const { return Record; }

    void OnInfoUpdated(Source source) override;
    std::unique_ptr<ActivityCore::PVP::PvpJoinTask> CreateJoinTask(
        const ActivityCore::Raw::PvpRewardRawMeta& row) override;
    std::unique_ptr<ActivityCore::PVP::PvpRankTask> CreateRankTask(
        const std::vector<ActivityCore::Raw::PvpRewardRawMeta>& rows) override;
    ActivityCore::Core::Interface::IInfo& GetInfo() override { return *_activityInfo; }
    void InitializeByIRecord(ActivityCore::Core::Interface::IConfig& config,
                             DivoVaruvRecord& record) override;
    std::unique_ptr<ActivityCore::PVP::PvpBotController> CreateBotController() override;
    void UpdateCupBot(bool isForce) override;
    void OnSystemUpdatedClaimReward() override { OnSystemUpdated(Source::ClaimReward); }
    // The developer tools' items.
    void AddItemNumber(std::int32_t number);

    // The first player whose cups reach the requirement completes the race.
    void TryComplete();

private:
    void HandleNotEnable();
    void HandleCanJoin();
    void HandleActive();
    void HandleCompleted();
    void HandleExpired();
    void OnBotSet();
    void OnLoopFinished();
    void ResetData();
    void HandleLuaStateChange();
    void UpdateAllTasks();
    void ReportActivityTaskEnd(std::int32_t reason, std::int32_t rank);
    std::int32_t RankTaskId() const { return RankTask ? RankTask->TaskId() : 0; }
    std::int32_t OwnRank() const { return CurrentPlayer ? CurrentPlayer->GetRank() : 0; }
    DivoVaruvRankTask* DivoRankTask() const { return static_cast<DivoVaruvRankTask*>(RankTask.get()); }

    std::unique_ptr<DivoVaruvInfo> _activityInfo;
    std::unique_ptr<ActivityCore::Report::PvpEventReporter> pvpEventReporter;
    bool expiredCalled = false;
    std::shared_ptr<ActivityCore::Report::PvpReporter> _reporter;
};

}  // namespace ZurActivityDivoVaruv::Bot
