/*
 * Checks the arithmetic behind the race bots on plain values, with no engine, record or clock. The
 * score model turns a row of speeds, a difficulty and the tuning into a target cost and a speed;
 * the other tests cover the steps that elapsed time gives, the difficulty of a join, and the
 * handing out of users and names. Three of the tests loop over a table of cases, with a trace or
 * message that names the failing one.
 */
#include "activities/pvp/bot_model.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace ActivityCore::PVP::Bot;

// The four speeds differ, so a wrong pick shows. Below the target of 100 a bot ahead of the user
// gets 2 and another 3; once the user's cost reaches it, these become 0.5 and 1.
const BotSpeeds kRow{100, 2, 3, 0.5f, 1};

TEST(BotScoreModel, WorkedExampleOfTheTunedTargetAndSpeed) {
    const BotScoreModel model(kRow, 1.2f, DynamicParam{2, 0.9f, 1.1f});
    // 100 * 1.2 * 0.9^2 = 97.2: the difficulty counts once, the cost factor twice because n is 2.
    EXPECT_NEAR(model.TargetCost(), 97.2f, 1e-4);
    // User 10 cups, cost 50: not behind a bot at 8, below the target: quickV.
    const bool ahead = 10 < 8;
    // 3 * 1.1^2 = 3.63 a step, so 5 steps add 18.15 to the 8 cups. The difficulty 1.2 has no part
    // in the speed.
    EXPECT_NEAR(model.Advance(8, 5, ahead, model.UserReachedTarget(50)), 26.15f, 1e-4);
}

TEST(BotScoreModel, SpeedTableAndItsBorders) {
    struct Case {
        bool ahead;
        std::int32_t userCost;
        float speed;
    };
    const BotScoreModel model(kRow, 1, DynamicParam{0, 5, 5});  // n = 0 leaves the factors out
    // A cost equal to the target counts as reached.
    for (const Case& c : {Case{true, 99, 2}, Case{true, 100, 0.5f}, Case{false, 99, 3}, Case{false, 100, 1},
                          Case{false, 101, 1}}) {
        SCOPED_TRACE(std::to_string(c.ahead) + " cost " + std::to_string(c.userCost));
        EXPECT_FLOAT_EQ(model.Speed(c.ahead, model.UserReachedTarget(c.userCost)), c.speed);
    }
}

TEST(BotScoreModel, StepsAndRest) {
    struct Case {
        double elapsed, interval;
        std::int64_t steps;
        double rest;
    };
    // An interval of 0 yields no steps and drops the rest, where a plain division would fail.
    for (const Case& c :
         {Case{25, 10, 2, 5}, Case{25, 5, 5, 0}, Case{5, 2, 2, 1}, Case{25, 0, 0, 0}, Case{0, 5, 0, 0}}) {
        const StepPlan plan = PlanSteps(c.elapsed, c.interval);
        EXPECT_EQ(plan.steps, c.steps) << c.elapsed << "/" << c.interval;
        EXPECT_DOUBLE_EQ(plan.rest, c.rest) << c.elapsed << "/" << c.interval;
    }
}

TEST(BotDifficulty, FirstListThenTheRandomListInACycle) {
    struct Case {
        std::optional<std::vector<float>> firstN, random;
        std::vector<float> joins;  // joins 1, 2, ...
    };
    // In the first case join 6 takes random entry (6 - 2 - 1) % 3 = 0, so the cycle is back at
    // 1.0. Without a first list the random one is ignored too and the answer is 1.
    const std::vector<Case> cases = {
        {std::vector<float>{0.8f, 0.9f},
         std::vector<float>{1.0f, 1.2f, 1.1f},
         {0.8f, 0.9f, 1.0f, 1.2f, 1.1f, 1.0f, 1.2f}},
        {std::vector<float>{0.8f, 0.9f},
         std::vector<float>{1.0f, 1.1f, 1.2f},
         {0.8f, 0.9f, 1.0f, 1.1f, 1.2f, 1.0f}},
        {std::vector<float>{0.8f}, std::nullopt, {0.8f, 1}},
        {std::vector<float>{0.8f}, std::vector<float>{}, {0.8f, 1, 1}},
        {std::nullopt, std::vector<float>{2}, {1, 1}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        for (std::size_t j = 0; j < c.joins.size(); ++j)
            EXPECT_FLOAT_EQ(
                DifficultyFromLists(c.firstN ? &*c.firstN : nullptr, c.random ? &*c.random : nullptr,
                                    static_cast<std::int32_t>(j + 1)),
                c.joins[j])
                << "case " << i << " join " << j + 1;
    }
    const std::vector<float> first{0.5f};
    // Joins count from 1; a lower number gets 1, not the 0.5 of the list.
    EXPECT_FLOAT_EQ(DifficultyFromLists(&first, nullptr, 0), 1);
    EXPECT_FLOAT_EQ(DifficultyFromLists(&first, nullptr, -3), 1);
}

TEST(DisplayUserPool, FreshNamedThenUnnamedThenUsedOnes) {
    struct U {
        std::string id, name;
    };
    // Player_77 ranks with the empty name as unnamed; u3 has a name but is already used, so it
    // goes last.
    const std::vector<U> users{{"u3", "Old"}, {"u2", "Player_77"}, {"u4", ""}, {"u1", "Rae"}};
    std::mt19937 random;
    for (int round = 0; round < 5; ++round) {
        const auto pool = DisplayUserPool<U>(
            users, {"u3"}, [](const U& u) { return u.id; }, [](const U& u) { return u.name; }, random);
        ASSERT_EQ(pool.size(), 4u);
        EXPECT_EQ(pool[0].id, "u1");
        // The order inside a group is not fixed, hence the comparison as sets.
        EXPECT_EQ(std::set<std::string>({pool[1].id, pool[2].id}), std::set<std::string>({"u2", "u4"}));
        EXPECT_EQ(pool[3].id, "u3");
    }
}

TEST(NamePool, DrawsWithoutRepeatsThenStartsACopyAndFallsBackWhenEmpty) {
    NamePool pool({"A", "B", "C"});
    std::multiset<std::string> drawn;
    for (int i = 0; i < 3; ++i) drawn.insert(pool.Draw("x"));
    EXPECT_EQ(drawn, std::multiset<std::string>({"A", "B", "C"}));
    for (int i = 0; i < 3; ++i) drawn.insert(pool.Draw("x"));
    // Three more draws must give each name once more: the second round repeats nothing within
    // itself.
    EXPECT_EQ(drawn, std::multiset<std::string>({"A", "A", "B", "B", "C", "C"}));
    NamePool empty({});
    EXPECT_EQ(empty.Draw("4001"), "4001");
}

}  // namespace
