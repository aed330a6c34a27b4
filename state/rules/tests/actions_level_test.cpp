// The level actions, the per-level counters, the activity forwarding and the action table as a
// whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "state/rules/tests/actions_test_support.h"

namespace {

using namespace actionstest;
using Corvane::ServerData::Attributes::LevelState;
using Corvane::ServerData::Attributes::LifeState;
namespace Attr = Infrastructure::Durnel::Attr;

// The tree stores the level state as a plain int32, so the members are cast once here for the
// comparisons below.
constexpr std::int32_t kPlaying = static_cast<std::int32_t>(LevelState::Playing);
constexpr std::int32_t kNotPlayYet = static_cast<std::int32_t>(LevelState::NotPlayYet);
constexpr std::int32_t kFailed = static_cast<std::int32_t>(LevelState::LevelFailed);

class LevelActionsTest : public ActionsTest {
protected:
    void SetUp() override { StartGame(); }

    // Fetches the node from the store on each call and hands it out for writing, so the tests seed
    // the level and check it through the same helper.
    static Corvane::ServerData::Attributes::level& Level() { return *storetest::Root().mutable_level(); }
};

// Checks only that each name can be looked up. The names are plain strings, so a misspelt or
// forgotten registration would otherwise show only when a caller runs it.
TEST_F(LevelActionsTest, EveryNamedActionIsRegistered) {
    const char* names[] = {
        "back_to_home",
        "try_join_activity",
        "claim_reward",
        "open_activity",
        "story_scene_finished",
        "user_survey_download_finished",
        "user_survey_question_finished",
        "user_survey_error",
        "user_survey_auto_pop_guide_show",
        "add_item_number",
        "gain_assets",
        "gain_reward_and_report",
        "record_boosters",
        "change_asset_by_count",
        "use_asset",
        "expense_coin",
        "increase_tile_strong_guide",
        "increase_prop_strong_guide",
        "level_enter",
        "level_jump",
        "level_pass_with_coin",
        "level_fail",
        "level_recover",
        "level_pass_premium_reward",
        "super_life_end",
        "life_refill",
        "life_start_recover",
        "life_sync",
        "life_refill_without_cost",
        "life_add_without_cost",
        "use_prop",
        "use_prop_3",
        "iap_banner_buy_life",
        "reward_ad_buy_life",
        "reward_ad_try_again_extra_space",
        "product_iap_purchased",
        "buy_product_with_coin",
        "save_story_progress",
        "update_user_group",
    };
    // An ASSERT, because the loop dereferences this pointer.
    ASSERT_NE(ActionCollection::Instance(), nullptr);
    for (const char* name : names) EXPECT_NE(ActionCollection::Instance()->Find(name), nullptr) << name;
}

// Takes a level from start to win, then wins again without a model and with a wrong one, to show
// which effects depend on the model.
TEST_F(LevelActionsTest, EnterThenPassAdvancesTheLevelAndTellsTheActivities) {
    std::vector<std::string> seen;
    // Notes the action and the new value for each change of the level number. Entering a level
    // changes only its state, so the single entry expected later comes from the pass.
    Infrastructure::Durnel::Durnel::AddObserver(
        "level.current_level",
        Attr::KeyPathValueChangedCallback(
            [&](const std::string&, const std::string& action, const Attr::AttrValue&,
                const Attr::AttrValue& to) { seen.push_back(action + " " + Attr::ToText(to)); }));
    Level().set_current_level(7);

    ASSERT_TRUE(Run("level_enter"));
    EXPECT_EQ(Level().state(), kPlaying);
    LevelPassUpdateModel model;
    model.CupPower = 2;
    // The model is handed over as a typed object. Its CupPower of 2 comes back in
    // "UpdateByLevelPass 2", which shows that its content reached the activities.
    Infrastructure::Durnel::Durnel::DoAction("level_pass_with_coin",
                                             Logic::List{Logic::Object::Make<LevelPassUpdateModel>(model)});
    EXPECT_EQ(Level().current_level(), 8);
    EXPECT_EQ(Level().state(), kNotPlayYet);
    EXPECT_EQ(seen, std::vector<std::string>{"level_pass_with_coin 8"});
    // The order is checked too: on a win, joining comes before the level update and the
    // recomputation comes last.
    EXPECT_EQ(activities->calls, (std::vector<std::string>{"UpdateByLevelBegin", "TryJoinActivities",
                                                           "UpdateByLevelPass 2", "TryUpdateInfo"}));

    // Without a model: the level still advances, without the level-pass update.
    activities->calls.clear();
    ASSERT_TRUE(Run("level_pass_with_coin"));
    EXPECT_EQ(Level().current_level(), 9);
    EXPECT_EQ(activities->calls, (std::vector<std::string>{"TryJoinActivities", "TryUpdateInfo"}));

    // A model of another type fails and changes nothing.
    EXPECT_FALSE(Run("level_pass_with_coin", {Logic::Object(5)}));
    // Still 9, so the wrong type is noticed before the level moves or its change is taken back.
    EXPECT_EQ(Level().current_level(), 9);
}

TEST_F(LevelActionsTest, TheWinStreakGrowsFromItsLevelUpToItsMaximum) {
    struct Case {
        const char* values;  // extra game values
        std::int32_t level, streak, streakAfter;
    };
    // Level 9 is below the unlock level of 10 and leaves the streak at 0, while level 10 itself
    // already counts. At the maximum a win keeps the streak and does not reset it: 3 stays 3 by
    // default, and with a maximum of 5 the streak goes from 3 to 4 but stays at 5.
    const Case cases[] = {
        {"win_on_first_try_unlocklevel,10\n", 9, 0, 0},
        {"win_on_first_try_unlocklevel,10\n", 10, 0, 1},
        {"", 5, 3, 3},                            // the default maximum, 3
        {"max_continue_win_count,5\n", 5, 3, 4},  // a server maximum above the tree's default
        {"max_continue_win_count,5\n", 5, 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.values) + " level " + std::to_string(c.level));
        // The values of a row replace those of the row before: the fourth row grows at level 5,
        // which the earlier unlock level of 10 would not allow.
        SetGameValues(c.values);
        Level().set_current_level(c.level);
        Level().set_continue_win_count(c.streak);
        ASSERT_TRUE(Run("level_pass_with_coin"));
        EXPECT_EQ(Level().continue_win_count(), c.streakAfter);
        // The level advances in every row, whether or not the streak grows.
        EXPECT_EQ(Level().current_level(), c.level + 1);
    }
}

// A loss always ends the streak, marks the level as failed and counts one life cost for the level;
// the stock, the clock and the booked cost depend on how many lives there are and whether they are
// unlimited.
TEST_F(LevelActionsTest, ALossSpendsALifeBooksItsCostAndStartsTheClockFromAFullStock) {
    struct Case {
        const char* name;
        std::int32_t lives;
        bool unlimited;
        std::int32_t livesAfter;
        bool clockStarted;
        std::vector<std::string> costs, reports;
        std::int32_t costAfter;
    };
    // Going from 5 to 4 starts the recovery clock, as the stock was full; from 3 to 2 it is left
    // alone. With no life left the loss is not refused: the stock stays at 0, while the cost and
    // the report are the same as for a life spent.
    const Case cases[] = {
        {"full stock", 5, false, 4, true, {"user_cost 10"}, {"use 200 1 level_fail"}, 10},
        {"three of five", 3, false, 2, false, {"user_cost 10"}, {"use 200 1 level_fail"}, 10},
        {"no life left", 0, false, 0, false, {"user_cost 10"}, {"use 200 1 level_fail"}, 10},
        // "use_life_when_unlimited" has no cost row.
        {"unlimited", 5, true, 5, false, {}, {"use 300 1 level_fail"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Level().set_current_level(12);
        Level().set_continue_win_count(2);
        Level().set_state(kPlaying);
        Level().clear_per_level_cost();
        Level().clear_per_level_life_cost_times();
        Life().set_current_life(c.lives);
        // The limited rows all carry the state Full, even with 3 or 0 lives, so the different
        // clock results must come from the number of lives and not from this state.
        Life().set_state(static_cast<std::int32_t>(c.unlimited ? LifeState::Unlimited : LifeState::Full));
        // Zero stands for a clock that has not started, which lets the check below read any other
        // value as a start.
        Life().set_recover_start_timestamp(0);
        ClearRecords();

        ASSERT_TRUE(Run("level_fail"));
        EXPECT_EQ(Life().current_life(), c.livesAfter);
        EXPECT_EQ(Life().recover_start_timestamp() != 0, c.clockStarted);
        EXPECT_EQ(abLog->calls, c.costs);
        EXPECT_EQ(reporter->calls, c.reports);
        EXPECT_EQ(Entry(Level().per_level_cost(), 12), c.costAfter);
        EXPECT_EQ(Entry(Level().per_level_life_cost_times(), 12), 1);
        EXPECT_EQ(Level().continue_win_count(), 0);
        EXPECT_EQ(Level().state(), kFailed);
        EXPECT_EQ(activities->calls, std::vector<std::string>{"UpdateByLevelFail"});
    }
}

// Reporting is a side effect: its failure is logged once, while the life stays spent and the level
// stays failed.
TEST_F(LevelActionsTest, AFailingReporterDoesNotStopOrUndoAnAction) {
    Life().set_current_life(5);
    Level().set_state(kPlaying);
    reporter->fail = true;
    ASSERT_TRUE(Run("level_fail"));
    EXPECT_EQ(Life().current_life(), 4);
    EXPECT_EQ(Level().state(), kFailed);
    EXPECT_EQ(Fatal("Durnel report asset_use failed").size(), 1u);
}

// The booster decides how the revive is paid: some cost coins, the ad one is counted as an ad
// view, and the iap one takes neither. Payment, booster and counters must all hold or all be
// undone.
TEST_F(LevelActionsTest, ARevivePaysWithCoinsOrAnAdAndGrantsOneBooster) {
    struct Case {
        AssetEnum booster;
        std::int32_t coins;
        bool ran;
        std::int32_t coinsAfter, boosters, adCount, revives;
        std::vector<std::string> reports;
    };
    // The prices show in the reports: 60 for bag_spring leaves 40 of 100 coins, 50 for
    // bag_spring_1 leaves 50, and 200 for bag_spring_4 leaves exactly 0, which is still allowed.
    // 59 coins are one short of the first price.
    const Case cases[] = {
        {AssetEnum::bag_spring, 100, true, 40, 1, 0, 1, {"use 100 60 recover", "get 507 1 prop"}},
        {AssetEnum::bag_spring_1, 100, true, 50, 1, 0, 1, {"use 100 50 recover", "get 511 1 prop"}},
        {AssetEnum::bag_spring_4, 200, true, 0, 1, 0, 1, {"use 100 200 recover", "get 514 1 prop"}},
        {AssetEnum::bag_spring_ad, 100, true, 100, 1, 1, 1, {"get 509 1 prop"}},
        {AssetEnum::bag_spring_iap, 100, true, 100, 1, 0, 1, {"get 510 1 prop"}},
        // Not enough coins: refused, nothing granted or counted.
        {AssetEnum::bag_spring, 59, false, 59, 0, 0, 0, {}},
        // No table row, and a timed booster: the booster cannot be granted, the price comes back.
        {AssetEnum::bag_spring_2, 200, false, 200, 0, 0, 0, {}},
        {AssetEnum::unlimited_extra_space, 100, false, 100, 0, 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToInt(c.booster));
        Level().set_current_level(3);
        Level().clear_per_level_revive();
        storetest::Root().mutable_asset()->clear_current_assets();
        storetest::Root().mutable_asset()->clear_reward_ad_buy_times_dict();
        SetCount(AssetEnum::coin, c.coins);
        ClearRecords();

        EXPECT_EQ(Run("level_recover", {Enum(c.booster)}), c.ran);
        EXPECT_EQ(Count(AssetEnum::coin), c.coinsAfter);
        EXPECT_EQ(Count(c.booster), c.boosters);
        // Read under 509, the ad booster, in every row, so the rows with other boosters also prove
        // that they add nothing there.
        EXPECT_EQ(Entry(storetest::Root().asset().reward_ad_buy_times_dict(), 509), c.adCount);
        EXPECT_EQ(Entry(Level().per_level_revive(), 3), c.revives);
        // For the rows where the price comes back the list is empty: neither the payment nor its
        // return is reported, as if the action had not run.
        EXPECT_EQ(reporter->calls, c.reports);
        EXPECT_EQ(Failed("level_recover").size(), c.ran ? 0u : 1u);
    }
}

// The doubled calls tell a counter that adds from one that is merely set to 1.
TEST_F(LevelActionsTest, CountersJumpsAndGuides) {
    Level().set_current_level(4);
    Level().set_state(kFailed);
    ASSERT_TRUE(Run("level_pass_premium_reward"));
    ASSERT_TRUE(Run("level_pass_premium_reward"));
    ASSERT_TRUE(Run("reward_ad_try_again_extra_space"));
    ASSERT_TRUE(Run("increase_tile_strong_guide"));
    ASSERT_TRUE(Run("increase_prop_strong_guide"));
    ASSERT_TRUE(Run("increase_prop_strong_guide"));
    const auto& ads = storetest::Root().asset().reward_ad_buy_times_dict();
    // The ad counters are kept by asset number: the premium reward counts under 100, the coins,
    // and the extra try under 508.
    EXPECT_EQ(Entry(ads, 100), 2);
    EXPECT_EQ(Entry(ads, 508), 1);
    EXPECT_EQ(storetest::Root().guide().tile_strong_count(), 1);
    EXPECT_EQ(storetest::Root().guide().prop_strong_count(), 2);

    ASSERT_TRUE(Run("level_jump", {Logic::Object(30)}));
    EXPECT_EQ(Level().current_level(), 30);
    // The state was set to failed at the start, so the jump is seen to reset it along with the
    // level number.
    EXPECT_EQ(Level().state(), kNotPlayYet);
    // The tree refuses a level below 1.
    EXPECT_FALSE(Run("level_jump", {Logic::Object(0)}));
    EXPECT_EQ(Level().current_level(), 30);
}

// Each action must reach the activities with its arguments unchanged and in order.
TEST_F(LevelActionsTest, ActivityActionsAreForwarded) {
    const ActivityType race{4};
    struct Case {
        const char* action;
        Logic::List args;
        std::vector<std::string> calls;
    };
    // Exact lists pin the order of the calls: going home recomputes first and then sends its
    // update, while a claim comes first and the recomputation follows. The claim takes the
    // activity as a plain number, where joining and opening take the enum.
    const Case cases[] = {
        {"back_to_home", {}, {"TryUpdateInfo", "UpdateByBackToHome"}},
        {"try_join_activity", {Enum(race)}, {"TryJoinActivity 4"}},
        {"claim_reward",
         {Logic::Object(4), Logic::Object(7), Logic::Object(1)},
         {"ClaimReward 4 7 1", "TryUpdateInfo"}},
        {"open_activity", {Enum(race)}, {"UpdateByOpenActivityPopup 4"}},
        {"story_scene_finished", {Logic::Object(3)}, {"UpdateByStorySceneFinished 3"}},
        {"user_survey_download_finished", {Logic::Object(9)}, {"UpdateBySurveyDownloadFinished 9"}},
        {"user_survey_question_finished",
         {Logic::Object(9), Logic::Object(2), Logic::Object(5)},
         {"UpdateBySurveyQuestionFinished 9 2 5"}},
        {"user_survey_error", {Logic::Object(9)}, {"UpdateBySurveyError 9"}},
        {"user_survey_auto_pop_guide_show", {}, {"UpdateByUserSurveyAutoPopGuideShow"}},
        {"add_item_number", {Enum(race), Logic::Object(12)}, {"AddItemNumber 4 12"}},
    };
    for (const Case& c : cases) {
        activities->calls.clear();
        EXPECT_TRUE(Run(c.action, c.args)) << c.action;
        EXPECT_EQ(activities->calls, c.calls) << c.action;
    }
}

}  // namespace
