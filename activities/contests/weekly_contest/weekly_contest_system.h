#pragma once
// The weekly contest (activity 8): the golden cup's ranking design under the server switch
// "team_switch". The player is in as soon as a loop runs (no join reward is paid); a won level
// adds 1 point, or 0 when a level was lost since the last counted win (the saved fail flag).
//
//   system.UpdateByLevelFail(nullptr);              // flag set
//   system.UpdateByLevelPass(model);                // 0 points, flag cleared
//
// Main thread only.
#include <cstdint>

#include "activities/contests/golden_cup/ranking_contest.h"
#include "activities/core/default_info.h"

namespace Corvane::ServerData::Requests::ActivityRelated::Systems::WeeklyContest {

using WeeklyContestJoinTask = Contests::RankingJoinTask;
using WeeklyContestRankTask = Contests::RankingRankTask;
using WeeklyContestCurrentPlayer = Contests::RankingCurrentPlayer;
using WeeklyContestBotPlayer = Contests::RankingBotPlayer;
using WeeklyContestReporter = Contests::RankingReporter;
using IWeeklyContestSystem = Contests::IRankingContestSystem;

class WeeklyContestInfo final : public System::DefaultInfo {
public:
    WeeklyContestInfo() : DefaultInfo(ActivityType::WeeklyContest) {}

protected:
    void RecalculateState() override;
    ActivityUpdateSource GetStateSource() override { return ActivityUpdateSource::WeeklyContestStateChange; }
};

class WeeklyContestSystem final : public GoldenCup::GoldenCupSystem, public Update::ILevelFailUpdate {
public:
    WeeklyContestSystem();

    std::int32_t LevelPoints(const LevelPassUpdateModel& model) override;
    void UpdateByLevelPass(const LevelPassUpdateModel& model) override;
    void UpdateByLevelFail(const LevelFailUpdateModel* model) override;
    bool HaveFail() const { return _haveFail; }

protected:
    void LoadUser() override;
    void OnReset() override;
    void OnCanJoin() override { _needReportBegin = true; }
    void OnActive() override;

private:
    void RecordHaveFail(bool haveFail);

    bool _haveFail = false;
    bool _needReportBegin = false;
};

}  // namespace Corvane::ServerData::Requests::ActivityRelated::Systems::WeeklyContest
