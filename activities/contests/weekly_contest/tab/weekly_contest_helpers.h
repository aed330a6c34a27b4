#pragma once
// The weekly contest tab's two configuration reads, and the per-device memories of the player's
// rank that decide the home screen's rank tip, the leaderboard tab's red or green mark and the
// tab's rank-up animation.
//
//   WeeklyContestIconHelper::TipTextId(ActivityState::Active, 2, 5);   // 151809: up to the second place
//
// Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "activities/contests/weekly_contest/weekly_contest_system.h"
#include "activities/core/weekly_contest_icon_helper.h"
#include "state/rules/request_activities.h"

namespace Corvane::Activity::Systems::WeeklyContest {

namespace Rules = ::Corvane::ServerData::Requests::ActivityRelated;
using ContestState = Rules::Enums::ActivityState;

class WeeklyContestConfigHelper {
public:
    WeeklyContestConfigHelper() = delete;
    static constexpr const char* AnimationSwitchKey = "weekly_contest_ranking_animation_switch";

    // "normal" 1, "colored" 2, "beautiful_border" 3, anything else 1.
    static std::int32_t TopShowTypeOf(const std::string& uiType);
    // Of the contest's activity row.
    static std::int32_t GetWeeklyTopShowType();
    static bool NeedPlayAnimation();
};

}  // namespace Corvane::Activity::Systems::WeeklyContest

namespace Teams::UI::Scripts::ActivitySystem::WeeklyContest {

using Corvane::Activity::Systems::WeeklyContest::ContestState;

class WeeklyContestIconHelper {
public:
    WeeklyContestIconHelper() = delete;

    static constexpr const char* WeeklyContestLastShowRankKey = "weekly_contest_show_rank";
    static constexpr const char* WeeklyContestLastTipRankKey = "weekly_contest_tip_rank";
    static constexpr const char* WeeklyContestGoldenClickKey = "weekly_contest_click_golden";
    static constexpr const char* WeeklyContestActivityLastState = "weekly_contest_last_state";

    // The rules of the tips and marks over the contest's state and the ranks (1-based, 0 none).
    static std::int32_t TipTextId(ContestState state, std::int32_t cur, std::int32_t tip);
    static bool UpTip(ContestState state, std::int32_t cur, std::int32_t tip);
    static bool DownTip(ContestState state, std::int32_t cur, std::int32_t tip);
    static bool RedPoint(ContestState state, std::int32_t cur, std::int32_t shown, bool rankHasReward);
    static bool GreenPoint(ContestState state, bool rankHasReward);
    static bool RankUpAni(ContestState state, std::int32_t cur, std::int32_t shown);

    // The player's rank + 1; 0 without the contest or its rank task.
    static std::int32_t GetPlayerRank();
    static ContestState GetContestState();
    // The current rank's reward entry holds a reward.
    static bool CurrentRankHasReward();

    static void ResetLastShowRank();
    static void AddLastShowUpdateHandle(std::function<void()> callback);
    static std::int32_t GetLastShowRank();
    static void ResetLastTipRank();
    static std::int32_t GetLastTipRank();
    static void ResetGoldenClick();
    static void SetGoldenClicked();
    // True while the ended contest has not been looked at.
    static bool GetGoldenClick();

    static bool NeedShowUpTip();
    static bool NeedShowDownTip();
    static std::string GetShowTipString();
    static bool NeedShowRedPoint();
    static bool NeedShowGreenPoint();
    static bool NeedShowRankUpAni();
    static void SetActivityLastState(std::int32_t state);
    static std::int32_t GetActivityLastState();
    // The contest row's own switch, without the level.
    static bool GetWeeklyContestTabSwitch();

    // Answers the home screen's rank tip from here. Once, at start-up.
    static void Install();
    static void ClearForTests();

private:
    static std::vector<std::function<void()>>& _onLastShowUpdate();
};

}  // namespace Teams::UI::Scripts::ActivitySystem::WeeklyContest
