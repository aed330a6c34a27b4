// The activity manager in the whole game: started by the game's launch, driven from the home
// screen by the game's named actions on a fixed clock, with the shipped golden cup (row 2 of the
// activity table). The cup opens, is joined, runs out on the tick and is wound up by the claim of
// its place's reward, and its next loop opens; the survey still hears the won level; a second
// process finds the cup's record as it was saved.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "activities/contests/golden_cup/ranking_contest.h"
#include "activities/core/activity_manager.h"
#include "activities/core/default_info.h"
#include "activities/core/persist_helper.h"
#include "core/logic/pb/boot.h"
#include "core/platform/date_time_utils.h"
#include "core/timer/grand_tick_timer.h"
#include "engine/app_paths.h"
#include "engine/engine.h"
#include "home/survey/user_survey_mgr.h"
#include "launch/game/tests/e2e_road.h"
#include "state/rules/game_actions.h"
#include "state/rules/request.h"
#include "state/store/corvane_durnel.h"
#include "testing/child_process.h"

namespace {

namespace fs = std::filesystem;
namespace Activity = Corvane::ServerData::Requests::ActivityRelated;
using Activity::ActivityType;
using Activity::Enums::ActivityState;
using Activity::Helper::PersistHelper;
using Activity::System::DefaultInfo;
using Corvane::ServerData::Requests::Request;
using QxFramework::DateTime;

constexpr const char* kResumeData = "CORVANE_ACTIVITY_ROAD_DATA";

void SetNow(const DateTime& time) {
    QxFramework::DateTimeUtils::SetLocalOffsetForTests(std::chrono::seconds(0));
    QxFramework::DateTimeUtils::SetUtcNowForTests(QxFramework::DateTimeUtils::DateTimeToUnixMs(time));
}

bool DoAction(const std::string& action, const Logic::List& args = {}) {
    return Corvane::ServerData::Actions::ActionCollection::TryDoAction(action, args);
}

ActivityState CupState() {
    auto info = Request::GetInfo<Activity::System::Interface::IInfo>(ActivityType::GoldenCup);
    return info ? info->GetState() : ActivityState::NotEnable;
}

std::string SavedLoop() {
    auto record = PersistHelper::LoadLoopRecord(ActivityType::GoldenCup);
    return record ? record->loopinfo() : std::string("none");
}

class ActivityRoad : public ::testing::Test {
protected:
    ~ActivityRoad() override { QxFramework::DateTimeUtils::ResetClockForTests(); }
    engine::Engine engine_;
    e2e::GameRoad road_{engine_};
};

TEST_F(ActivityRoad, TheCupOpensIsJoinedRunsOutAndIsWoundUpByTheGamesActions) {
    const fs::path data = fs::path(CORVANE_E2E_ARTIFACTS) / "activity_road" / "data";
    std::error_code ec;
    fs::remove_all(data, ec);
    fs::create_directories(data);
    engine::AppPaths::SetDataPath(data);
    ASSERT_NO_FATAL_FAILURE(road_.StartToHome());
    auto cup = Request::GetSystem<Activity::Systems::GoldenCup::GoldenCupSystem>(ActivityType::GoldenCup);
    ASSERT_TRUE(cup) << "the launch built the table";
    ASSERT_EQ(CupState(), ActivityState::NotEnable) << "below the cup's start level";

    std::vector<std::int32_t> started;
    auto boot = Logic::Pb::IBoot::GetInstance();
    ASSERT_TRUE(boot);
    struct Listener {
        std::vector<std::int32_t>* started;
        void On(const std::shared_ptr<Logic::Pb::IContext>&, const std::string&, const Logic::Object& data) {
            started->push_back(*data.As<Logic::Dictionary>()->Get("activityId").As<std::int32_t>());
        }
    } listener{&started};
    boot->On(DefaultInfo::EventActivityLoopStart, {&listener, &Listener::On});

    // Monday of cycle 54; the shipped cup loop runs from Monday 00:00 for 72 hours; the cup opens
    // at level 20.
    SetNow(DateTime(2026, 2, 23, 9));
    GrandTickTimer::Instance().TimerTick();
    ASSERT_TRUE(DoAction("level_jump", {Logic::Object(19)}));
    const auto won = Logic::Object::Make<Activity::LevelPassUpdateModel>(Activity::LevelPassUpdateModel{});
    ASSERT_TRUE(DoAction("level_pass_with_coin", {won}));
    EXPECT_EQ(CupState(), ActivityState::CanJoin);
    // The shipped season pass opens on the same win (from level 12).
    EXPECT_EQ(started, (std::vector<std::int32_t>{4, 2}));
    // The survey still hears the won level.
    auto* survey = Corvane::UserSurvey::UserSurveyMgr::Instance().System();
    ASSERT_TRUE(survey);
    EXPECT_EQ(survey->AutoTask()->PendingChance(), Corvane::UserSurvey::SurveyChance::LevelFinish);

    SetNow(DateTime(2026, 2, 23, 10));
    ASSERT_TRUE(DoAction("level_pass_with_coin", {won}));
    EXPECT_EQ(CupState(), ActivityState::Active);
    EXPECT_EQ(SavedLoop(), "3|2026/02/23-10-00-00_2026/02/26-00-00-00");
    ASSERT_TRUE(DoAction("back_to_home"));
    EXPECT_EQ(CupState(), ActivityState::Active);

    SetNow(DateTime(2026, 2, 26, 0, 0, 1));
    GrandTickTimer::Instance().TimerTick();
    EXPECT_EQ(CupState(), ActivityState::Expired) << "the place's reward waits for its claim";
    EXPECT_EQ(cup->GetUnclaimedRewardCount(), 1);

    ASSERT_TRUE(DoAction("claim_reward", {Logic::Object(4), Logic::Object(1), Logic::Object(0)}));
    EXPECT_EQ(CupState(), ActivityState::CanJoin) << "loop 3 is wound up and Thursday's loop opens";
    EXPECT_EQ(SavedLoop().substr(0, 5), "1400|");
    const auto finished = PersistHelper::LoadFinishedInfos(ActivityType::GoldenCup);
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0].loopid(), 3);
    EXPECT_EQ(finished[0].datetimestring(), "2026/02/23-10-00-00");
    EXPECT_EQ(started, (std::vector<std::int32_t>{4, 2, 4}));
    boot->Off(DefaultInfo::EventActivityLoopStart, {&listener, &Listener::On});
    // The real clock again, and a few frames for the save.
    QxFramework::DateTimeUtils::ResetClockForTests();
    road_.RunFor(1);
    road_.Quit();

    ::setenv(kResumeData, data.c_str(), 1);
    std::string out;
    bool passed = false;
    {
        corvane::testing::ChildProcess child("/proc/self/exe",
                                             {"--gtest_filter=ActivityRoad.TheCupsRecordSurvivesTheRestart"});
        for (std::string line; child.ReadLine(line);) {
            out += line + "\n";
            passed = passed || line.rfind("[  PASSED  ] 1 test", 0) == 0;
        }
    }
    ::unsetenv(kResumeData);
    EXPECT_TRUE(passed) << out;
}

TEST_F(ActivityRoad, TheCupsRecordSurvivesTheRestart) {
    const char* data = std::getenv(kResumeData);
    if (!data || !*data) GTEST_SKIP() << "the second process of the road above";
    engine::AppPaths::SetDataPath(data);
    ASSERT_NO_FATAL_FAILURE(road_.StartToHome());
    const auto finished = PersistHelper::LoadFinishedInfos(ActivityType::GoldenCup);
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0].loopid(), 3);
    EXPECT_EQ(finished[0].biweeklyloopcycle(), 54);
    EXPECT_EQ(finished[0].datetimestring(), "2026/02/23-10-00-00");
    EXPECT_EQ(Corvane::ServerData::Durnel::RootAttr()->level().current_level(), 21);
    road_.Quit();
}

}  // namespace
