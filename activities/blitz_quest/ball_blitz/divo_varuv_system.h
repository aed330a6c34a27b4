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
#include "activities/core/activity_interfaces.h"
#include "activities/pvp/pvp_config.h"
#include "activities/pvp/pvp_info.h"
#include "activities/pvp/pvp_system.h"
#include "activities/report/pvp_reporter.h"

namespace ZurActivityDivoVaruv::Bot {

namespace Rules = Corvane::ServerData::Requests::ActivityRelated;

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

// The race's state over the loops: the race base's loop and state, its join task and its claims.
class DivoVaruvInfo final : public ActivityCore::PVP::PvpInfo {
public:
    DivoVaruvInfo(DivoVaruvSystem& system, const ActivityCore::Core::Interface::IConfig& config,
                  DivoVaruvRecord& record);

    using PvpInfo::TryComplete;
    using PvpInfo::TryJoin;

private:
    std::int32_t UnclaimedRewardCount() const override;
    const ActivityCore::PVP::PvpJoinTask* JoinTaskOfSystem() const override;

    DivoVaruvSystem& _system;
};

// Also a system of the on-device rules' debug interface, so the developer tools' items reach it;
// the rules' listeners hear the race's own update sources.
class DivoVaruvSystem final : public ActivityCore::PVP::PvpSystem<DivoVaruvRecord>,
                              public Rules::System::Interface::ISystemDebug {
public:
    using ActivityState = Corvane::Activities::ActivityState;
    using Source = ActivityCore::Enum::ActivityUpdateSource;

    DivoVaruvSystem();
    ~DivoVaruvSystem() override;

    ActivityState GetState() const override;
    // While an expiry waits for the script's bot set the race holds one reward, so the loop
    // cannot finish under it.
    std::int32_t GetUnclaimedRewardCount() const override;
    std::int32_t GetUnclaimedRewardCount() override;
    using PvpSystem::AddUpdateCallback;
    using PvpSystem::CanReplaceTiles;
    using PvpSystem::RemoveUpdateCallback;
    void AddUpdateCallback(const Rules::ActivityUpdateCallback& callback) override;
    void RemoveUpdateCallback(const Rules::ActivityUpdateCallback& callback) override;
    bool CanReplaceTiles() override { return false; }
    // Its owner sets it up through Initialize(config, record); the rules have nothing to add.
    void Init() override {}
    bool IsExpiryWaiting() const { return expiredCalled; }
    DivoVaruvInfo& Info() { return *_activityInfo; }
    DivoVaruvRecord* RaceRecord() const { return Record; }

    std::unique_ptr<ActivityCore::PVP::PvpRankTask> CreateRankTask(
        const std::vector<ActivityCore::Raw::PvpRewardRawMeta>& rows) override;
    ActivityCore::Core::Interface::IInfo& GetInfo() override { return *_activityInfo; }
    void InitializeByIRecord(ActivityCore::Core::Interface::IConfig& config,
                             DivoVaruvRecord& record) override;
    std::unique_ptr<ActivityCore::PVP::PvpBotController> CreateBotController() override;
    void UpdateCupBot(bool isForce) override;
    void OnSystemUpdatedClaimReward() override { OnSystemUpdated(Source::ClaimReward); }
    // The developer tools' items.
    void AddItemNumber(std::int32_t number) override;

    // The first player whose cups reach the requirement completes the race.
    void TryComplete();

private:
    void HandleNotEnable() override;
    void HandleCanJoin() override;
    void HandleActive() override;
    void HandleCompleted() override;
    void HandleExpired() override;
    void OnBotSet();
    void OnLoopFinished();
    void ResetData();
    void UpdateAllTasks() override;
    void ReportActivityTaskEnd(std::int32_t reason, std::int32_t rank);
    void TellRuleListeners(Source source);
    std::int32_t RankTaskId() const { return RankTask ? RankTask->TaskId() : 0; }
    std::int32_t OwnRank() const { return CurrentPlayer ? CurrentPlayer->GetRank() : 0; }
    DivoVaruvRankTask* DivoRankTask() const { return static_cast<DivoVaruvRankTask*>(RankTask.get()); }

    std::unique_ptr<DivoVaruvInfo> _activityInfo;
    std::unique_ptr<ActivityCore::Report::PvpEventReporter> pvpEventReporter;
    bool expiredCalled = false;
    std::shared_ptr<ActivityCore::Report::PvpReporter> _reporter;
    Rules::ActivityUpdateCallbacks _ruleListeners;
};

}  // namespace ZurActivityDivoVaruv::Bot
