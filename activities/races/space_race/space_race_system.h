#pragma once
// Space Race, client activity 11 (module "zur.activity.space.race"): while a loop runs the player
// joins a race from the start popup; every won level adds a cup, a lost one sets the cups back
// to 0; the race ends when anybody reaches the grade's requirement (Completed) or the loop ends
// (Expired, "Timeout"). A winner climbs one grade for the next race of the loop; the grade goes
// back to 1 with the loop. The record's UiType "shopping_race" only changes the look.
//
//   auto race = std::dynamic_pointer_cast<ActivitySpaceRace::SpaceRaceSystem>(
//       ActivityZurHelper::GetSystemBase(SpaceRaceConst::ActivityId));
//   race->ClaimJoinReward();            // the start button
//   race->GrantAndClaimRankReward();    // the rank popup's claim
//
// Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "activities/activity_zur_helper.h"
#include "activities/client/activity.h"
#include "activities/client/i_info.h"
#include "activities/i_pvp_system.h"
#include "activities/pvp/pvp_config.h"
#include "activities/pvp/pvp_expiry_wait.h"
#include "activities/pvp/pvp_info.h"
#include "activities/pvp/pvp_system.h"
#include "activities/races/space_race/space_race_bots.h"
#include "activities/races/space_race/space_race_record.h"
#include "activities/report/pvp_reporter.h"

namespace ActivitySpaceRace {

struct SpaceRaceConst {
    static constexpr std::int32_t ActivityId = 11;
    static constexpr const char* Address = "Packages/zur.activity.space.race/Assets/Prefab/SpaceRace.prefab";
    static constexpr const char* ShoppingRaceUiType = "shopping_race";
    static constexpr const char* RouteContext = "ActivityEvent";
    static constexpr const char* ClaimReason = "activity_space_race";
    // How long an expiry waits for the strategy's last bot result.
    static constexpr int ExpiryWaitSeconds = 5;
};

// "grade" followed by the grade's number.
std::string GradeText(std::int32_t grade);
// Roman numerals for 1-3999; the decimal text outside.
std::string ConvertToRoman(std::int32_t number);

class SpaceRaceConfig final : public ActivityCore::PVP::PvpConfig {
public:
    static constexpr const char* ComponentName = "SpaceRaceConfig";
};

// The task of one race: the reward rows of the record's grade, and its requirement from the
// first row's custom parameters.
class SpaceRankTask final : public ActivityCore::PVP::PvpRankTask {
public:
    SpaceRankTask(const std::vector<ActivityCore::Raw::PvpRewardRawMeta>& rows, std::int32_t grade,
                  std::int32_t activityId, std::shared_ptr<ActivityCore::PVP::ITaskReporter> reporter,
                  ActivityCore::PVP::PvpRecord& record);

    std::int32_t Requirement() const { return _requirement; }
    // False when the grade's requirement is no integer or below 1 (logged): nobody joins then.
    bool HasValidRequirement() const { return _requirement >= 1; }
    const std::string& RequirementText() const { return _requirementText; }
    void UpdateRequirement(std::int32_t grade);
    void UpdateTaskState(std::int32_t playerCount);

private:
    std::vector<ActivityCore::Raw::PvpRewardRawMeta> _rows;
    std::int32_t _requirement = 0;
    std::string _requirementText;
};

class SpaceRaceSystem;

// The race's state holder: the race base's loop and state, its join task and its claims.
class SpaceRaceInfo final : public ActivityCore::PVP::PvpInfo {
public:
    SpaceRaceInfo(SpaceRaceSystem& system, const ActivityCore::Core::Interface::IConfig& config,
                  SpaceRaceRecord& record);

    using PvpInfo::TryComplete;
    using PvpInfo::TryJoin;

private:
    std::int32_t UnclaimedRewardCount() const override;
    const ActivityCore::PVP::PvpJoinTask* JoinTaskOfSystem() const override;

    SpaceRaceSystem& _system;
};

// The race's own bot controller: its inner controller fields the grade's bots.
class SpaceRaceBotController final : public ActivityCore::PVP::PvpBotController {
public:
    SpaceRaceBotController(ActivityCore::Core::Interface::IInfo& info,
                           const ActivityCore::PVP::IPvpConfig& config, ActivityCore::PVP::PvpRecord& record,
                           std::string grade, std::int32_t requirement)
        : PvpBotController(info, config, record), _grade(std::move(grade)), _requirement(requirement) {}
    std::unique_ptr<ActivityCore::PVP::Bot::ActivityBotController> CreateBotController() override {
        return std::make_unique<ActivityCore::PVP::Bot::SpaceRaceBotController>(_info, _config, _record,
                                                                                _grade, _requirement);
    }

private:
    std::string _grade;
    std::int32_t _requirement;
};

class SpaceRaceSystem final : public ActivityCore::PVP::PvpSystem<SpaceRaceRecord>,
                              public Corvane::Activities::ISpaceRaceSystem {
public:
    using ActivityState = Corvane::Activities::ActivityState;
    using Source = ActivityCore::Enum::ActivityUpdateSource;

    ~SpaceRaceSystem() override;

    // What the game and the screens read.
    ActivityState GetState() const override;
    std::int32_t GetSelfCupCount() const override { return PvpSystem::GetSelfCupCount(); }
    // The record's look, or the basic row's before the first loop started.
    std::string GetUiType() const override;
    bool IsShoppingRace() const { return GetUiType() == SpaceRaceConst::ShoppingRaceUiType; }
    std::int32_t GetGrade() const { return Record ? Record->GetGrade() : 1; }
    std::string GetGradeStr() const { return GradeText(GetGrade()); }
    std::int32_t GetRequirement() const { return _spaceRankTask ? _spaceRankTask->Requirement() : 0; }
    std::int32_t GetUnclaimedRewardCount() const override;
    SpaceRaceRecord* RaceRecord() const { return Record; }

    // The start button: joins the race (false when it cannot: not joinable, or a grade without
    // a valid requirement).
    bool ClaimJoinReward();
    // The rank popup's claim after the race ended: grade, claim, reset, next race.
    void ClaimRankReward();
    // The reward of the held rank through "gain_assets", then ClaimRankReward; the record is
    // handed to the player state in the same turn. False when the grant was refused (nothing
    // changes then).
    bool GrantAndClaimRankReward();

    std::unique_ptr<ActivityCore::PVP::PvpRankTask> CreateRankTask(
        const std::vector<ActivityCore::Raw::PvpRewardRawMeta>& rows) override;
    ActivityCore::Core::Interface::IInfo& GetInfo() override { return *_info; }
    void InitializeByIRecord(ActivityCore::Core::Interface::IConfig& config,
                             SpaceRaceRecord& record) override;
    std::unique_ptr<ActivityCore::PVP::PvpBotController> CreateBotController() override;

    void UpdateByLevelPass() override;
    void UpdateByLevelFail() override;
    void UpdateByBackHome() override;
    void UpdateByIconPressed() override;
    void BotTimerInvoke() override;
    void UpdateCupBot(bool isForce) override;

    bool NeedStopBot();
    void TryComplete();
    SpaceRaceInfo& Info() { return *_info; }
    ActivityCore::PVP::PvpJoinTask* JoinTaskOf() { return JoinTask.get(); }
    SpaceRankTask* RankTaskOf() { return _spaceRankTask; }
    bool IsExpiryWaiting() const { return _expiry.IsWaiting(); }
    // A level was lost since the last won one.
    bool IsDown() const { return _isDown; }
    void SetIsDown(bool isDown) { _isDown = isDown; }

private:
    void OnLoopStart();
    void OnLoopFinished();
    void ResetData();
    void HandleNotEnable() override;
    void HandleCanJoin() override;
    void HandleActive() override;
    void HandleCompleted() override;
    void HandleExpired() override;
    void FinishExpiry();
    void OnBotResult();
    std::int32_t RankTaskId() const { return RankTask ? RankTask->TaskId() : 0; }
    std::int32_t Rank() const { return CurrentPlayer ? CurrentPlayer->GetRank() : 0; }
    void SendTaskEnd(std::int32_t rank, std::int32_t reason);

    std::unique_ptr<SpaceRaceInfo> _info;
    std::shared_ptr<ActivityCore::Report::PvpReporter> _reporter;
    std::unique_ptr<ActivityCore::Report::PvpEventReporter> _eventReporter;
    SpaceRankTask* _spaceRankTask = nullptr;
    bool _isDown = false;
    ActivityCore::PVP::PvpExpiryWait _expiry{SpaceRaceConst::ExpiryWaitSeconds,
                                             [this](bool pending) { Record->RecordExpiryPending(pending); },
                                             [this] { FinishExpiry(); }};
    std::set<std::int32_t> _loggedGrades;
};

class SpaceRaceLogicScript final : public ActivityCore::Core::LogicScript<SpaceRaceRecord, SpaceRaceSystem> {
};

// The register row of activity 11 and the components of its module asset.
void RegisterSpaceRace();

}  // namespace ActivitySpaceRace
