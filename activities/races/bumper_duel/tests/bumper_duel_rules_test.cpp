/*
 * Checks the duel's rules without opening a view: points by attempt, texts, bar positions, the
 * stored record, and the way from joinable through active to expired and on to the next loop. The
 * pure functions run against tables of input and expected output. The state tests open a duel
 * through the fixture and drive it with level results and a fixed clock; after SetNow they call
 * TimerTick or an update method, so that the duel takes in the new time.
 */
#include <gtest/gtest.h>

#include "activities/races/bumper_duel/bumper_duel_screens.h"
#include "bumper_duel_test_support.h"
#include "core/timer/grand_tick_timer.h"
#include "modules/configs/interfaces/loop_bot_report_interfaces.h"

namespace dueltest {
namespace {

using ActivityCore::Enum::TaskRewardState;
using ActivityCore::Enum::TaskState;

// Attempts count from 1: attempt 2 of {30, 20, 10} gives 20. Numbers past the end are held at the
// last entry, so attempt 7 gives 10, and 0 is held at the first, 30. An absent rule and an empty
// one both give no value, which is not the same as zero points.
TEST(BumperDuelPoints, TheRulesEntryForTheAttemptTheLastServingLaterOnes) {
    using Rule = std::optional<std::vector<std::int32_t>>;
    struct Case {
        Rule rule;
        std::int32_t attempt;
        std::optional<std::int32_t> points;
    };
    const Rule three = std::vector<std::int32_t>{30, 20, 10};
    const std::vector<Case> cases{{three, 1, 30},
                                  {three, 2, 20},
                                  {three, 3, 10},
                                  {three, 4, 10},
                                  {three, 7, 10},
                                  {three, 0, 30},
                                  {std::vector<std::int32_t>{25}, 1, 25},
                                  {std::vector<std::int32_t>{25}, 5, 25},
                                  {std::vector<std::int32_t>{}, 1, std::nullopt},
                                  {std::nullopt, 1, std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(PointsOf(c.rule, c.attempt), c.points) << c.attempt;
    for (const auto& [configured, minutes] :
         std::vector<std::pair<std::int32_t, std::int32_t>>{{0, 60}, {-5, 60}, {1, 1}, {30, 30}})
        EXPECT_EQ(DurationMinutes(configured), minutes) << configured;
}

TEST(BumperDuelTexts, AttemptWordsAndShortenedNames) {
    // Just the exact numbers 1, 2 and 3 have their own endings; 21 and 22 get "th", so the last
    // digit does not decide.
    const std::vector<std::pair<std::int32_t, std::string>> times{
        {1, "1st"}, {2, "2nd"}, {3, "3rd"}, {0, "0th"}, {4, "4th"}, {11, "11th"}, {21, "21th"}, {22, "22th"}};
    for (const auto& [t, text] : times) EXPECT_EQ(BumperDuelDataHelper::GetTimesDesc(t), text) << t;
    EXPECT_EQ(BumperDuelDataHelper::GetNameLimit10("Abcdefghijkl"), "Abcdefg...");
    EXPECT_EQ(BumperDuelDataHelper::GetNameLimit10("Abcdefghij"), "Abcdefghij");
    // 3725 is 1 x 3600 + 2 x 60 + 5. Below an hour the hours are left out, and a negative rest
    // reads like zero.
    EXPECT_EQ(BumperDuelDataHelper::CountdownText(3725), "01:02:05");
    EXPECT_EQ(BumperDuelDataHelper::CountdownText(59), "00:59");
    EXPECT_EQ(BumperDuelDataHelper::CountdownText(0), "Finished");
    EXPECT_EQ(BumperDuelDataHelper::CountdownText(-3), "Finished");
}

TEST(BumperDuelBar, SharesCountUpAndArrivals) {
    struct Share {
        float left, right, x;
    };
    // The marker sits at left / (left + right), 13/23 for 13 against 10. With no points on either
    // side that sum is zero, so the middle is used.
    for (const auto& s : std::vector<Share>{{0, 0, 0.5f}, {0, 5, 0}, {5, 0, 1}, {13, 10, 13.0f / 23}})
        EXPECT_FLOAT_EQ(DuelBarMath::GetX(s.left, s.right), s.x) << s.left << "/" << s.right;
    struct Count {
        float last, now, f, shown;
    };
    // A rise is interpolated: 10 to 13 at 0.5 is 10 + 3 x 0.5 = 11.5, and 1.5 is held at 13. A
    // fall from 9 to 4 shows the 4 at once.
    for (const auto& c : std::vector<Count>{
             {10, 13, 0, 10}, {10, 13, 0.5f, 11.5f}, {10, 13, 1, 13}, {10, 13, 1.5f, 13}, {9, 4, 0.01f, 4}})
        EXPECT_FLOAT_EQ(DuelBarMath::ScoreAt(c.last, c.now, c.f), c.shown)
            << c.last << "->" << c.now << " at " << c.f;

    // 7 to 10 against 10: each arrival moves the marker a third of the way.
    const DuelGroup group{{"You", 7, 10}, {"Rival", 10, 10}};
    // Shares before and after the gain, 7 / (7 + 10) and 10 / (10 + 10). The steps are equal in
    // position, not in score: one arrival gives about 0.441, where 8 / 18 would be 0.444.
    const float x0 = 7.0f / 17, x1 = 0.5f;
    for (std::int32_t n = 0; n <= 3; ++n)
        EXPECT_FLOAT_EQ(DuelBarMath::ShareAfterAdd(group, n), x0 + (x1 - x0) * static_cast<float>(n) / 3)
            << n;
    // No gain to share out: the marker keeps its place instead of dividing by zero.
    EXPECT_FLOAT_EQ(DuelBarMath::ShareAfterAdd({{"You", 5, 5}, {"Rival", 5, 5}}, 1), 0.5f);
}

TEST_F(BumperDuelTest, RecordKeepsTheAttemptsUntilAClear) {
    record->RecordTimes(3);
    BumperDuelRecord read;
    read.ParseFrom(record->GetBytes());
    EXPECT_EQ(read.GetTimes(), 3);
    read.ChangeItemCount(40);
    read.ClearRecord();
    EXPECT_EQ(read.GetTimes(), 0);
    EXPECT_EQ(read.LeftItemCount(), 0);
}

// The join rewrites the loop info: it now starts at 9:45, the time of the join, and ends 30
// minutes later. The clock then stops at 10:05, past the loop but inside the window, and at 10:16,
// past both.
TEST_F(BumperDuelTest, TheJoinStartsAPersonalWindowThatOutlastsTheLoop) {
    Open();
    ASSERT_EQ(duel->GetState(), ActivityState::CanJoin);
    EXPECT_EQ(duel->GetAllPlayers().size(), 2u) << "the player and the rival";
    EXPECT_EQ(LoopEnd(), At(10, 0));
    ASSERT_TRUE(duel->ClaimJoinReward());
    EXPECT_FALSE(duel->ClaimJoinReward()) << "joined once: the join reward is granted once";
    EXPECT_EQ(duel->GetState(), ActivityState::Active);
    EXPECT_EQ(duel->GetInfo().GetLoopInfo()->StartTime, At(9, 45));
    EXPECT_EQ(LoopEnd(), At(10, 15)) << "30 minutes from the join, past the loop's 10:00";

    SetNow(At(10, 5));
    GrandTickTimer::Instance().TimerTick();
    duel->UpdateByBackHome();
    EXPECT_EQ(duel->GetState(), ActivityState::Active) << "the loop's end does not end the duel";
    Restart();
    EXPECT_EQ(LoopEnd(), At(10, 15)) << "the window is stored";
    SetNow(At(10, 16));
    GrandTickTimer::Instance().TimerTick();
    EXPECT_EQ(duel->GetState(), ActivityState::Expired);
    EXPECT_EQ(duel->GetRankTask()->GetTaskState(), TaskState::Completed);
    EXPECT_EQ(duel->GetUnclaimedRewardCount(), 1);
}

TEST_F(BumperDuelTest, AttemptsSetThePointsOfAWin) {
    Open();
    Win();
    EXPECT_EQ(duel->GetSelfCupCount(), 0) << "a level before the join counts nothing";
    EXPECT_EQ(record->GetTimes(), 0);
    ASSERT_TRUE(duel->ClaimJoinReward());

    struct Step {
        const char* what;
        bool won;
        std::int32_t attempt, collect, score;
    };
    // The steps build on one another. A loss lets the attempt count grow; a win adds the collect
    // value and the next step begins at 1 again. The score is 20 + 30 + 10 = 60, the last win
    // earning the rule's last entry at attempt 4.
    const std::vector<Step> steps{{"lost first try", false, 1, 30, 0}, {"won second try", true, 2, 20, 20},
                                  {"won first try", true, 1, 30, 50},  {"lost", false, 1, 30, 50},
                                  {"lost", false, 2, 20, 50},          {"lost", false, 3, 10, 50},
                                  {"won fourth try", true, 4, 10, 60}};
    for (const auto& s : steps) {
        s.won ? Win() : Lose();
        EXPECT_EQ(duel->GetTimes(), s.attempt) << s.what;
        EXPECT_EQ(duel->GetCollectNum(), s.collect) << s.what;
        EXPECT_EQ(duel->GetSelfCupCount(), s.score) << s.what;
        // A win sets the stored count to 0 at once, while the duel still reports the attempt that
        // won.
        EXPECT_EQ(record->GetTimes(), s.won ? 0 : s.attempt) << s.what;
    }
    // After a restart the attempt in memory starts over; the record keeps its count.
    Lose();
    Restart();
    EXPECT_EQ(duel->GetTimes(), 0);
    EXPECT_EQ(record->GetTimes(), 1);

    // A level won after the personal end: the duel expires first, no points, attempts to 0.
    duel->UpdateByLevelBegin();
    // The level began before the clock moved past the personal end at 10:15. No timer tick comes
    // in between, so UpdateByLevelPass itself has to notice the end.
    SetNow(At(10, 20));
    duel->UpdateByLevelPass();
    EXPECT_EQ(duel->GetState(), ActivityState::Expired);
    EXPECT_EQ(duel->GetSelfCupCount(), 60);
    EXPECT_EQ(record->GetTimes(), 0);
    EXPECT_EQ(duel->GetCollectNum(), 0) << "nothing to collect outside the running duel";
    duel->UpdateByLevelBegin();
    EXPECT_EQ(record->GetTimes(), 0) << "an ended duel counts no attempt";
}

TEST_F(BumperDuelTest, NoPointsRuleGivesNothingAndOneErrorLog) {
    // Each case gets a new record, so that the join is open again, and an empty log, so that the
    // single error counted after two wins belongs to this case.
    for (const auto& missing :
         std::vector<std::optional<std::vector<std::int32_t>>>{std::nullopt, std::vector<std::int32_t>{}}) {
        rule = missing;
        record = std::make_unique<BumperDuelRecord>();
        logged.clear();
        Open();
        ASSERT_TRUE(duel->ClaimJoinReward());
        Win();
        Win();
        EXPECT_EQ(duel->GetSelfCupCount(), 0);
        EXPECT_EQ(Fatal("no points rule"), 1);
    }
}

TEST_F(BumperDuelTest, TheRankHeldAtTheEndPaysThenTheNextLoopIsJoinable) {
    // Two loops: the second starts when the first ends.
    auto second = loops[0];
    second.loopId = 8;
    // The copy keeps the ten hour duration, so this loop runs from 10:00 to 20:00 and the claim at
    // 10:16 falls inside it.
    second.startTime = 10;
    loops.push_back(second);
    Acts acts;
    Open();
    ASSERT_TRUE(duel->ClaimJoinReward());
    Win();
    SetNow(At(10, 16));
    GrandTickTimer::Instance().TimerTick();
    ASSERT_EQ(duel->GetState(), ActivityState::Expired);
    EXPECT_EQ(duel->GetCurrentPlayer()->GetRank(), 1);
    EXPECT_EQ(BumperDuelDataHelper::GetTimesDesc(duel->GetTimes()), "1st");
    const auto lines = acts.Take();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "end 2 rank 1"), lines.end());
    EXPECT_EQ(duel->CurrentRankRewardText(), "100_150");

    // The claim pays, clears the score and moves on to loop 8 within one call. The finish info has
    // to survive that clear.
    duel->ClaimRankReward();
    EXPECT_EQ(acts.Take(), (std::vector<std::string>{"reward task 1 rank 1"}));
    EXPECT_EQ(duel->GetState(), ActivityState::CanJoin) << "the next loop, in the same call";
    EXPECT_EQ(duel->GetInfo().GetLoopInfo()->Id, 8);
    EXPECT_EQ(duel->GetSelfCupCount(), 0) << "the record was cleared";
    EXPECT_EQ(record->LoadFinishInfo().size(), 1u);
    EXPECT_EQ(duel->GetJoinTask()->GetTaskState(), TaskState::Ongoing);
}

TEST_F(BumperDuelTest, ASwitchedOffDuelStartsItsNextLoopUnjoined) {
    Open();
    ASSERT_TRUE(duel->ClaimJoinReward());
    Win();
    ASSERT_EQ(duel->GetSelfCupCount(), 30);
    // The switch is part of the open arguments, so it takes effect with the Restart. Opening while
    // switched off drops the score and the join; a completed join task left over would make the
    // next opening look joined.
    basic.activitySwitch = false;
    Restart();
    EXPECT_EQ(duel->GetState(), ActivityState::NotEnable);
    EXPECT_EQ(duel->GetSelfCupCount(), 0);
    EXPECT_EQ(record->GetLifeRacingStartCount(), 1) << "lifetime counts are kept";
    basic.activitySwitch = true;
    Restart();
    ASSERT_EQ(duel->GetState(), ActivityState::CanJoin);
    EXPECT_NE(duel->GetJoinTask()->GetTaskState(), TaskState::Completed) << "not joined by the old task";
    EXPECT_EQ(LoopEnd(), At(10, 0)) << "the loop's own window again";
    EXPECT_TRUE(duel->ClaimJoinReward());
}

// With this bot model the duel is Expired as soon as the window ends, but its end act is held back
// until a bot update for this activity arrives, five seconds pass, or the duel is opened again.
// The cases take one way each and must end alike.
TEST_F(BumperDuelTest, AStrategysLastResultEndsTheExpiryOrFiveSecondsDo) {
    botModel = "duel_model";
    struct Case {
        const char* name;
        bool answer;
        bool restart;
    };
    for (const Case c : {Case{"answered", true, false}, Case{"no answer", false, false},
                         Case{"restart while waiting", false, true}}) {
        record = std::make_unique<BumperDuelRecord>();
        SetNow(Start());
        Open();
        ASSERT_TRUE(duel->ClaimJoinReward());
        Win();
        Acts acts;
        // This listener takes the update act and answers nothing, so the wait lasts until the test
        // ends it below.
        auto off = Zur::IZurActService::GetInstance()->On<Zur::ZurActActivityBotUpdated>(
            [](auto, const std::string&, const Zur::ZurActActivityBotUpdated&) -> engine::Routine {
                return {};
            });
        const auto end = LoopEnd();
        SetNow(end.AddSeconds(1));
        GrandTickTimer::Instance().TimerTick();
        off();
        EXPECT_TRUE(duel->IsExpiryWaiting()) << c.name;
        EXPECT_EQ(duel->GetState(), ActivityState::Expired) << c.name;
        EXPECT_EQ(duel->GetUnclaimedRewardCount(), 1) << c.name << ": the loop waits";
        duel->UpdateByBackHome();
        EXPECT_EQ(duel->GetState(), ActivityState::Expired) << c.name << ": a recalculation keeps it";
        EXPECT_EQ(acts.Take(), std::vector<std::string>{}) << c.name;
        if (c.restart) {
            Restart();
        } else if (c.answer) {
            namespace BotUpdate = ZurActivityBotUpdateInterface;
            // The same bot set is sent twice with a different activity id, 11 and then 12, so the
            // id decides whether the wait ends.
            auto data = BotUpdate::App::Instance().Data();
            data->Set(nullptr, {"activityId"}, std::int32_t{11});
            data->Set(nullptr, {"botSet"},
                      Logic::Object::Make<BotUpdate::Gen::BotSet>(BotUpdate::Gen::BotSet{{10, {0.5f, 10}}}));
            EXPECT_TRUE(duel->IsExpiryWaiting()) << c.name << ": another activity's answer";
            data->Set(nullptr, {"activityId"}, std::int32_t{12});
            data->Set(nullptr, {"botSet"},
                      Logic::Object::Make<BotUpdate::Gen::BotSet>(BotUpdate::Gen::BotSet{{10, {0.5f, 10}}}));
        } else {
            // The wait began one second past the end, so five seconds past is four of waiting and
            // six past is the full five.
            SetNow(end.AddSeconds(5));
            GrandTickTimer::Instance().TimerTick();
            EXPECT_TRUE(duel->IsExpiryWaiting()) << c.name << ": four seconds";
            SetNow(end.AddSeconds(6));
            GrandTickTimer::Instance().TimerTick();
        }
        EXPECT_FALSE(duel->IsExpiryWaiting()) << c.name;
        EXPECT_FALSE(record->GetExpiryPending()) << c.name;
        const auto lines = acts.Take();
        EXPECT_NE(std::find(lines.begin(), lines.end(), "end 2 rank 1"), lines.end()) << c.name;
        EXPECT_EQ(duel->GetUnclaimedRewardCount(), 1) << c.name << ": the rank's reward is held";
    }
}

}  // namespace
}  // namespace dueltest
