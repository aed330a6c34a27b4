#pragma once
// Zoruva Zidi, client activity 12 (module "zur.activity.bumper.duel"): one duel per loop against
// a rival. Joining starts a personal window of "bumperDuelDuration" minutes (60 below 1), which
// may end after the loop. Every level started while the duel runs is an attempt; a won level adds
// the points rule's entry for its attempt and sets the attempts back to 0. The duel always runs to
// its personal end, then the rank held pays.
//
//   auto duel = ActivityBumperDuel::BumperDuelSystem::Find();
//   if (duel && duel->ClaimJoinReward()) { /* grant the join reward once */ }
//
// Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "activities/activity_zur_helper.h"
#include "activities/client/activity.h"
#include "activities/client/i_info.h"
#include "activities/pvp/pvp_config.h"
#include "activities/pvp/pvp_expiry_wait.h"
#include "activities/pvp/pvp_info.h"
#include "activities/pvp/pvp_system.h"
#include "activities/races/bumper_duel/bumper_duel_record.h"
#include "activities/report/pvp_reporter.h"

namespace ActivityBumperDuel {

struct BumperDuelConst {
    static constexpr std::int32_t ActivityId = 12;
    static constexpr const char* Address =
        "Packages/zur.activity.bumper.duel/Assets/Prefab/BumperDuel.prefab";
    static constexpr const char* RouteContext = "ActivityEvent";
    static constexpr const char* ClaimReason = "activity_bumper_duel";
    static constexpr std::int32_t DefaultDurationMinutes = 60;
    // How long an expiry waits for the strategy's last bot result.
    static constexpr int ExpiryWaitSeconds = 5;
};

class IBumperDuelConfig {
public:
    virtual ~IBumperDuelConfig() = default;
    virtual const std::optional<std::vector<std::int32_t>>& GetBumperDuelPintsRule() const = 0;
    virtual std::int32_t GetBumperDuelDuration() const = 0;
    virtual bool GetBumperDuelEntryReward() const = 0;
};

class BumperDuelConfig final : public ActivityCore::PVP::PvpConfig, public IBumperDuelConfig {
public:
    static constexpr const char* ComponentName = "BumperDuelConfig";

    // The race keys, then the duel's: a missing duration or entry-reward key, or one of another
    // type, fails; a rule that is no integer array reads as none.
    void Initialize(const Logic::Object& data) override;

    const std::optional<std::vector<std::int32_t>>& GetBumperDuelPintsRule() const override {
        return bumperDuelPintsRule;
    }
    std::int32_t GetBumperDuelDuration() const override { return bumperDuelDuration; }
    bool GetBumperDuelEntryReward() const override { return bumperDuelEntryReward; }

    std::optional<std::vector<std::int32_t>> bumperDuelPintsRule;
    std::int32_t bumperDuelDuration = 0;
    bool bumperDuelEntryReward = false;
};

// The points of a level started as `attempt`: the rule's entry at min(attempt, length), counted
// from 1. No rule, or an empty one, gives 0 (the caller logs it).
std::optional<std::int32_t> PointsOf(const std::optional<std::vector<std::int32_t>>& rule,
                                     std::int32_t attempt);
// The personal window's length in minutes.
inline std::int32_t DurationMinutes(std::int32_t configured) {
    return configured >= 1 ? configured : BumperDuelConst::DefaultDurationMinutes;
}

class BumperDuelRankTask final : public ActivityCore::PVP::PvpRankTask {
public:
    using PvpRankTask::PvpRankTask;
    void TaskStateCompleted() { SetTaskState(ActivityCore::Enum::TaskState::Completed); }
};

class BumperDuelSystem;

// The duel's state holder: the race base's loop and state; after the join the state runs on the
// duel's personal window.
class BumperDuelInfo final : public ActivityCore::PVP::PvpInfo {
public:
    BumperDuelInfo(BumperDuelSystem& system, const ActivityCore::Core::Interface::IConfig& config,
                   BumperDuelRecord& record);

private:
    std::int32_t UnclaimedRewardCount() const override;
    const ActivityCore::PVP::PvpJoinTask* JoinTaskOfSystem() const override;
    // The personal window starts now and lasts the configured minutes.
    void StartActiveWindow() override;

    BumperDuelSystem& _system;
    const IBumperDuelConfig& _config;
};

class BumperDuelSystem final : public ActivityCore::PVP::PvpSystem<BumperDuelRecord> {
public:
    using ActivityState = Corvane::Activities::ActivityState;
    using Source = ActivityCore::Enum::ActivityUpdateSource;

    ~BumperDuelSystem() override;

    // The registered duel; null without one.
    static std::shared_ptr<BumperDuelSystem> Find();

    ActivityState GetState() const override;
    std::int32_t GetUnclaimedRewardCount() const override;

    // The points of the level begun last while the duel ran; 0 outside Active.
    std::int32_t GetCollectNum() const;
    // The attempt number of that level.
    std::int32_t GetTimes() const { return _levelBeginTimes; }
    // The start button, after the match: joins. True only when this call moved the duel from
    // joinable to running, so its join reward is granted once.
    bool ClaimJoinReward();
    // Settles an ended duel: the held rank's reward becomes claimed and the loop finishes.
    void ClaimRankReward();
    // The held rank's reward through "gain_assets", then ClaimRankReward; the record reaches the
    // player state in the same turn. False when nothing is held or the grant was refused.
    bool GrantAndClaimRankReward();
    std::string JoinRewardText();
    bool NeedShowStartReward() const;
    BumperDuelRecord* DuelRecord() const { return Record; }
    BumperDuelInfo& Info() { return *_info; }
    bool IsExpiryWaiting() const { return _expiry.IsWaiting(); }

    std::unique_ptr<ActivityCore::PVP::PvpRankTask> CreateRankTask(
        const std::vector<ActivityCore::Raw::PvpRewardRawMeta>& rows) override;
    ActivityCore::Core::Interface::IInfo& GetInfo() override { return *_info; }
    void InitializeByIRecord(ActivityCore::Core::Interface::IConfig& config,
                             BumperDuelRecord& record) override;
    std::unique_ptr<ActivityCore::PVP::PvpBotController> CreateBotController() override;

    void UpdateByLevelBegin() override;
    void UpdateByLevelPass() override;
    void UpdateByLevelFail() override;
    void UpdateByBackHome() override;
    void UpdateByIconPressed() override;
    void BotTimerInvoke() override;
    void OnSystemUpdatedClaimReward() override { OnSystemUpdated(Source::ClaimReward); }
    // The developer tools' points.
    void AddItemNumber(std::int32_t count);

    ActivityCore::PVP::PvpJoinTask* JoinTaskOf() { return JoinTask.get(); }

private:
    void HandleCanJoin() override;
    void HandleActive() override;
    void HandleExpired() override;
    void FinishExpiry();
    void OnBotResult();
    void OnLoopFinished();
    void ResetData();
    void SendTaskEnd(std::int32_t rank);
    std::int32_t RankTaskId() const { return RankTask ? RankTask->TaskId() : 0; }
    std::int32_t Rank() const { return CurrentPlayer ? CurrentPlayer->GetRank() : 0; }

    std::unique_ptr<BumperDuelInfo> _info;
    std::shared_ptr<ActivityCore::Report::PvpReporter> _reporter;
    std::unique_ptr<ActivityCore::Report::PvpEventReporter> _eventReporter;
    std::int32_t _collectNum = 0;
    std::int32_t _levelBeginTimes = 0;
    bool _ruleLogged = false;
    ActivityCore::PVP::PvpExpiryWait _expiry{BumperDuelConst::ExpiryWaitSeconds,
                                             [this](bool pending) { Record->RecordExpiryPending(pending); },
                                             [this] { FinishExpiry(); }};
};

class BumperDuelLogicScript final
    : public ActivityCore::Core::LogicScript<BumperDuelRecord, BumperDuelSystem> {};

// The register row of activity 12, the components of its module asset, its screens, flow, icon
// and level hooks.
void RegisterBumperDuel();

}  // namespace ActivityBumperDuel
