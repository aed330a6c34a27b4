/*
 * Checks which surveys the system wants downloaded, which it offers, and what the survey actions
 * write to the record. Boot turns rows of text into a running system; the tests then run named
 * actions, send activity updates such as a level pass or a return to home, and read the outcome
 * through the two survey tasks. The order of these steps matters, because a task reacts to certain
 * moments and not to every change of the data. Window tests also move the test clock forward by
 * hand.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "activities/core/activity_manager.h"
#include "core/platform/date_time_utils.h"
#include "core/timer/local_date_time.h"
#include "home/survey/tests/survey_test_support.h"

namespace surveytest {
namespace {

using Corvane::ServerData::Requests::Request;
using Corvane::ServerData::Requests::ActivityRelated::ActivityType;
using Corvane::ServerData::Requests::ActivityRelated::IActivityUpdates;
using Corvane::ServerData::Requests::ActivityRelated::LevelPassUpdateModel;
using Corvane::ServerData::Requests::ActivityRelated::Data::ActivityManager;

class SurveySystemTest : public SurveyTest {
protected:
    // The rows are set before the launch so that the system starts with them. Their columns are
    // id, switch, reward, file name, chance, the chance's parameter, start day, hours and
    // priority. The returned reference is kept alive by the fixture's own pointer.
    UserSurveySystem& Boot(const std::string& rows) {
        SetSurveys(rows);
        // The survey runs as row 9 of the activity manager, switched on by its activity row.
        RegisterUserSurveyActivity();
        ActivityManager::Install();
        Request::LaunchActivitySystems(nullptr, {});
        system = Request::GetSystem<UserSurveySystem>(ActivityType::UserSurvey);
        return *system;
    }
    static void SetLevel(int level) { storetest::Root().mutable_level()->set_current_level(level); }
    static std::vector<int> Ids(const std::vector<SurveyMeta>& metas) {
        std::vector<int> ids;
        for (const auto& meta : metas) ids.push_back(meta.SurveyId);
        return ids;
    }
    // Not a plain read for the auto-pop task: a look-up that finds nothing uses up the chance
    // given by the last level pass, so an added check can change the ones after it.
    static std::optional<int> Offered(ISurveyTask* task) {
        auto meta = task->GetValidSurvey();
        return meta ? std::optional<int>(meta->SurveyId) : std::nullopt;
    }
    static void AdvanceHours(int hours) {
        // Widened before multiplying, since 597 hours in milliseconds would already overflow 32
        // bits.
        QxFramework::DateTimeUtils::AdvanceUtcNowForTests(std::int64_t{hours} * 3600 * 1000);
    }

    std::shared_ptr<UserSurveySystem> system;
};

// The actions run in the order listed. The name becomes part of the test's name, so it may hold
// letters and digits only.
struct RecordCase {
    const char* name;
    std::vector<std::pair<std::string, Logic::List>> actions;
    UserSurveyStatus status;
    int finished;
};

// Lets the test library print a case by its name and not as raw bytes. It is found by argument
// lookup, so it has to stay in the namespace of RecordCase.
void PrintTo(const RecordCase& c, std::ostream* os) {
    *os << c.name;
}

class SurveyRecordTest : public SurveySystemTest, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(SurveyRecordTest, ActionsSetTheRecord) {
    Boot("7,T,100_5,s7,LevelFinish,0,,0,0\n");
    for (const auto& [name, args] : GetParam().actions) ASSERT_TRUE(Run(name, args)) << name;
    EXPECT_EQ(Status(7), GetParam().status);
    EXPECT_EQ(system->GetSurveyQuestionFinishCount(7), GetParam().finished);
    // Survey 8 has no row and gets no action, so its status shows what an untouched record looks
    // like.
    EXPECT_EQ(Status(8), UserSurveyStatus::Unknown) << "other surveys are untouched";
}

const Logic::List kSeven{Logic::Object(7)};
// The arguments are the survey id, the questions done and the total. The survey is finished when
// the last two are equal.
Logic::List Answered(int done, int total) {
    return Logic::List{Logic::Object(7), Logic::Object(done), Logic::Object(total)};
}

// Two of five keeps the download status, five of five finishes. In the last case an error resets
// the status but leaves the count of 3, so the count alone does not tell whether a survey is
// finished.
INSTANTIATE_TEST_SUITE_P(Statuses, SurveyRecordTest,
                         ::testing::Values(RecordCase{"Downloaded",
                                                      {{"user_survey_download_finished", kSeven}},
                                                      UserSurveyStatus::DownloadSuccess,
                                                      0},
                                           RecordCase{"PartlyAnswered",
                                                      {{"user_survey_download_finished", kSeven},
                                                       {"user_survey_question_finished", Answered(2, 5)}},
                                                      UserSurveyStatus::DownloadSuccess,
                                                      2},
                                           RecordCase{"AllAnswered",
                                                      {{"user_survey_download_finished", kSeven},
                                                       {"user_survey_question_finished", Answered(5, 5)}},
                                                      UserSurveyStatus::Finish,
                                                      5},
                                           RecordCase{"ErrorAfterFinishGoesBackToUnknown",
                                                      {{"user_survey_question_finished", Answered(3, 3)},
                                                       {"user_survey_error", kSeven}},
                                                      UserSurveyStatus::Unknown,
                                                      3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SurveySystemTest, TheRecordSurvivesARestart) {
    Boot("7,T,100_5,s7,LevelFinish,0,,0,0\n");
    ASSERT_TRUE(Run("user_survey_question_finished", Answered(2, 4)));
    Step();
    Restart();
    EXPECT_EQ(system->GetSurveyQuestionFinishCount(7), 2);
}

TEST_F(SurveySystemTest, LevelFinishSurveysAreOfferedByLevelAndDownloadedOneAtATime) {
    // The literals join into three rows, the last one ending in "0,0". Survey 3 has the lowest
    // threshold and would come first if it were switched on.
    Boot(
        "1,T,100_5,low,LevelFinish,10,,0,0\n2,T,100_9,high,LevelFinish,30,,0,0\n3,F,100_1,off,LevelFinish,0,,"
        "0,0\n");
    EXPECT_EQ(Ids(system->GetNeedDownloadSurveys()), std::vector<int>{1}) << "the lower threshold first";
    ASSERT_TRUE(Run("user_survey_download_finished", Logic::List{Logic::Object(1)}));
    EXPECT_TRUE(system->GetNeedDownloadSurveys().empty()) << "a downloaded, unfinished one holds the list";

    auto* task = system->GetAutoPopSurveyTask();
    EXPECT_EQ(Offered(task), std::nullopt) << "nothing before a level pass";
    SetLevel(11);
    IActivityUpdates::Instance().UpdateByLevelPass(LevelPassUpdateModel{});
    auto meta = task->GetValidSurvey();
    ASSERT_TRUE(meta);
    EXPECT_EQ(meta->SurveyId, 1);
    EXPECT_EQ(meta->SurveyChance, static_cast<int>(SurveyChance::LevelFinish));
    EXPECT_EQ(meta->SurveyChanceParam, 10);
    ASSERT_TRUE(meta->Reward);
    EXPECT_EQ(Offered(task), 1) << "a successful look-up keeps the chance";

    // Showing the guide uses up the chance, although the survey is still unfinished and its level
    // still fits.
    ASSERT_TRUE(Run("user_survey_auto_pop_guide_show"));
    EXPECT_EQ(Offered(task), std::nullopt) << "not again before the next level pass";

    // One answer of one finishes survey 1, which frees the download list for survey 2.
    ASSERT_TRUE(Run("user_survey_question_finished",
                    Logic::List{Logic::Object(1), Logic::Object(1), Logic::Object(1)}));
    EXPECT_EQ(Ids(system->GetNeedDownloadSurveys()), std::vector<int>{2});
    ASSERT_TRUE(Run("user_survey_download_finished", Logic::List{Logic::Object(2)}));
    // The new level pass gives a chance, but the look-up at level 11 fails against 30 and spends
    // it. Raising the level is then not enough: another pass has to come before survey 2 is
    // offered.
    IActivityUpdates::Instance().UpdateByLevelPass(LevelPassUpdateModel{});
    EXPECT_EQ(Offered(task), std::nullopt) << "level 11 does not pass 30, and the chance is reset";
    SetLevel(31);
    EXPECT_EQ(Offered(task), std::nullopt) << "a failed look-up needs a new level pass";
    IActivityUpdates::Instance().UpdateByLevelPass(LevelPassUpdateModel{});
    EXPECT_EQ(Offered(task), 2);
}

TEST_F(SurveySystemTest, ASurveyWhoseRewardTextDoesNotReadIsOfferedWithoutAReward) {
    Boot("7,T,100_x,s7,LevelFinish,0,,0,0\n");
    ASSERT_TRUE(Run("user_survey_download_finished", Logic::List{Logic::Object(7)}));
    SetLevel(2);
    IActivityUpdates::Instance().UpdateByLevelPass(LevelPassUpdateModel{});
    // The survey is offered all the same, so whoever shows it has to test the reward before using
    // it.
    auto meta = system->GetAutoPopSurveyTask()->GetValidSurvey();
    ASSERT_TRUE(meta);
    EXPECT_FALSE(meta->Reward) << "never the parser's fallback coins";
    EXPECT_FALSE(Fatal("survey 7 reward invalid: 100_x").empty());
}

TEST_F(SurveySystemTest, StorySurveysNeedEnoughFinishedScenes) {
    Boot("4,T,100_5,story,StoryFinish,3,,0,0\n");
    ASSERT_TRUE(Run("user_survey_download_finished", Logic::List{Logic::Object(4)}));
    IActivityUpdates::Instance().UpdateByStorySceneFinished(2);
    EXPECT_EQ(Offered(system->GetAutoPopSurveyTask()), std::nullopt);
    // The threshold is inclusive: 3 meets the 3 in the row, 2 does not.
    IActivityUpdates::Instance().UpdateByStorySceneFinished(3);
    EXPECT_EQ(Offered(system->GetAutoPopSurveyTask()), 4);
}

TEST_F(SurveySystemTest, FixedEntranceFollowsItsWindowAndTheTickMovesOn) {
    // Now is 2026-03-10 12:00: the first window ends at 03-11 00:00, the second runs on.
    Boot(
        "20,T,100_5,first,FixedEntrance,0,20260309,48,1\n21,T,100_5,second,FixedEntrance,0,20260310,72,2\n"
        "22,T,100_5,later,FixedEntrance,0,20260401,24,0\n");
    // Surveys 20 and 21 are both in their windows and 22 starts in April. Of the two, 20 has
    // priority 1 against 2, so the lower number goes first.
    EXPECT_EQ(Ids(system->GetNeedDownloadSurveys()), std::vector<int>{20}) << "in window and by priority";
    int changes = 0;
    // The callback hears of other sources too, and only task changes are counted.
    system->AddUpdateCallback([&changes](int source) { changes += source == UserSurveyTaskChanged; });
    auto* task = system->GetFixedEntranceSurveyTask();
    ASSERT_TRUE(Run("user_survey_download_finished", Logic::List{Logic::Object(20)}));
    ASSERT_TRUE(Run("user_survey_download_finished", Logic::List{Logic::Object(21)}));
    EXPECT_EQ(Offered(task), std::nullopt) << "worked out again only at its moments";
    IActivityUpdates::Instance().UpdateByBackToHome();
    EXPECT_EQ(Offered(task), 20);
    EXPECT_EQ(changes, 1);
    const auto end = task->GetEndTime();
    EXPECT_EQ(end, std::chrono::time_point_cast<std::chrono::milliseconds>(
                       std::chrono::local_days(std::chrono::year(2026) / 3 / 11)));

    // Noon plus 11 hours is 23:00, and one hour more is exactly the end of the first window. The
    // tick is called directly, as moving the clock does not by itself make the task choose again.
    AdvanceHours(11);
    system->FixedTask()->TimerTick(core::LocalNow());
    EXPECT_EQ(Offered(task), 20) << "still inside at 23:00";
    AdvanceHours(1);
    system->FixedTask()->TimerTick(core::LocalNow());
    EXPECT_EQ(Offered(task), 21) << "the window's end is exclusive";
    EXPECT_EQ(changes, 2);

    // Unlike a download, finishing the offered survey takes effect at once, without a tick or a
    // return to home.
    ASSERT_TRUE(Run("user_survey_question_finished",
                    Logic::List{Logic::Object(21), Logic::Object(2), Logic::Object(2)}));
    EXPECT_EQ(Offered(task), std::nullopt) << "a finished survey is not offered again";
    EXPECT_EQ(changes, 3);
    // Survey 20 is past its window, 21 is finished and 22 has not begun.
    EXPECT_TRUE(system->GetNeedDownloadSurveys().empty());
}

TEST_F(SurveySystemTest, NoEnabledRowsMeansNothingAtAll) {
    // Apart from the switch both rows would qualify, one with a threshold of 0 and the other
    // inside its window.
    Boot("1,F,100_5,a,LevelFinish,0,,0,0\n2,F,100_5,b,FixedEntrance,0,20260309,48,1\n");
    EXPECT_FALSE(system->SwitchOn());
    EXPECT_TRUE(system->GetNeedDownloadSurveys().empty());
    IActivityUpdates::Instance().UpdateByLevelPass(LevelPassUpdateModel{});
    EXPECT_EQ(Offered(system->GetAutoPopSurveyTask()), std::nullopt);
    EXPECT_EQ(Offered(system->GetFixedEntranceSurveyTask()), std::nullopt);
}

TEST_F(SurveySystemTest, ABadStartTimeIsLoggedAndFallsBack) {
    SurveyRow row;
    // One digit short of a date. The window is still built, from 2023-01-01, whereas an empty
    // start time gives no window at all.
    row.StartTime = "2026031";
    row.Duration = 24;
    auto window = WindowOf(row);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->Start, std::chrono::time_point_cast<std::chrono::milliseconds>(
                                 std::chrono::local_days(std::chrono::year(2023) / 1 / 1)));
    EXPECT_EQ(Fatal("ConfigServerSurveyRawMeta StartTime: 2026031 invalid").size(), 1u);
    row.StartTime = "";
    EXPECT_FALSE(WindowOf(row));
}

}  // namespace
}  // namespace surveytest
