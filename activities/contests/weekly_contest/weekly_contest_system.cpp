/*
 * Runs the weekly contest's state and its scoring on top of the golden cup system.
 * RecalculateState moves the info from NotEnable through CanJoin to Active when a loop is open, to
 * Expired when that loop ends, and tries to finish once no reward is left unclaimed. While the
 * contest is Active, level results feed a saved fail flag that decides whether the next win
 * counts.
 */
#include "activities/contests/weekly_contest/weekly_contest_system.h"

#include "activities/core/activity_reporter.h"
#include "activities/core/persist_helper.h"
#include "core/logic/object.h"
#include "core/logic/pb/boot.h"
#include "core/logic/pb/route_context.h"
#include "state/config/server_config.h"

namespace Corvane::ServerData::Requests::ActivityRelated::Systems::WeeklyContest {

namespace {

using Enums::ActivityState;
using Helper::PersistHelper;

constexpr auto kType = ActivityType::WeeklyContest;

Contests::ContestTraits WeeklyContestTraits() {
    Contests::ContestTraits traits;
    traits.Type = kType;
    traits.Claim = ActivityUpdateSource::WeeklyContestClaimReward;
    traits.Popup = ActivityUpdateSource::WeeklyContestOpenPopup;
    traits.LevelPass = ActivityUpdateSource::WeeklyContestLevelPass;
    traits.Home = ActivityUpdateSource::WeeklyContestBackToHome;
    // No win is needed to join: RecalculateState takes the player from CanJoin to Active by
    // itself.
    traits.JoinsByWin = false;
    traits.FallbackJoinReward = "300_30";
    traits.GrantReason = "activity_weekly_contest";
    return traits;
}

}  // namespace

void WeeklyContestInfo::RecalculateState() {
    const auto meta = GetMeta();
    if (!meta) return;
    // Either switch being off drops a contest already under way through ClearJoinInfo; in
    // NotEnable there is nothing to clear.
    if (!meta->SwitchOn() || !::Corvane::Config::ServerConfig::GameBoolValue("team_switch", false)) {
        if (GetState() != ActivityState::NotEnable) ClearJoinInfo();
        return;
    }
    switch (GetState()) {
        case ActivityState::NotEnable: {
            auto loop = meta->GetCurrentLoop();
            // A loop the player has already finished is not entered again, even while its window
            // is still open.
            if (!loop || HasFinishedLoop(*loop)) return;
            ChangeToStateAndLoop(ActivityState::CanJoin, *loop);
            // The start event goes out between the two state changes, so its listeners run while
            // the info is still in CanJoin. Without a boot object the event is skipped and the
            // contest starts all the same.
            if (auto boot = Logic::Pb::IBoot::GetInstance()) {
                Logic::Dictionary data;
                data[ServerLogic::ActivityRelated::Const::EventKeyActivityId] =
                    Logic::Object(static_cast<std::int32_t>(kType));
                boot->Emit(boot->NewContext("ActivityEvent"),
                           ServerLogic::ActivityRelated::Const::EventActivityRaceStart,
                           Logic::Object(std::move(data)));
            }
            ChangeToState(ActivityState::Active);
            break;
        }
        case ActivityState::CanJoin:
            break;
        case ActivityState::Active:
            // The switch read the state once, so a contest that has just become Active is first
            // tested for expiry on the next call.
            if (!InLoop()) ChangeToState(ActivityState::Expired);
            break;
        case ActivityState::Expired:
        case ActivityState::Completed:
            // Unclaimed rewards hold the ended contest here, so they can still be collected.
            if (GetUnclaimedRewardCount() == 0) TryFinish();
            break;
    }
}

WeeklyContestSystem::WeeklyContestSystem() : GoldenCupSystem(WeeklyContestTraits()) {}

std::int32_t WeeklyContestSystem::LevelPoints(const LevelPassUpdateModel& /*model*/) {
    return _haveFail ? 0 : 1;
}

void WeeklyContestSystem::UpdateByLevelPass(const LevelPassUpdateModel& model) {
    if (State() != ActivityState::Active) return;
    // The points must be taken before the flag is cleared, or a lost level would never cost
    // anything. Lose, lose, win, win gives 0 for the first win and 1 for the second.
    AddLevelGain(LevelPoints(model));
    RecordHaveFail(false);
}

void WeeklyContestSystem::UpdateByLevelFail(const LevelFailUpdateModel* /*model*/) {
    if (State() != ActivityState::Active) return;
    RecordHaveFail(true);
}

// Sets the flag in memory and in the saved record together, so a restart between a loss and the
// next win keeps the loss.
void WeeklyContestSystem::RecordHaveFail(bool haveFail) {
    _haveFail = haveFail;
    PersistHelper::RecordActivityInfo<bool>(kType, haveFail);
}

void WeeklyContestSystem::LoadUser() {
    GoldenCupSystem::LoadUser();
    bool saved = false;
    PersistHelper::LoadActivityInfo<bool>(kType, saved);
    _haveFail = saved;
}

void WeeklyContestSystem::OnReset() {
    RecordHaveFail(false);
}

void WeeklyContestSystem::OnActive() {
    // OnCanJoin sets this flag and the first activation after it uses it up, so the begin report
    // goes out once per join. It is not saved: a contest loaded as already Active does not report
    // again.
    if (!_needReportBegin) return;
    _needReportBegin = false;
    if (auto* reporter = Reporter()) reporter->ReportActivityBegin(0);
}

}  // namespace Corvane::ServerData::Requests::ActivityRelated::Systems::WeeklyContest
