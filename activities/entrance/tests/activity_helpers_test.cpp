/*
 * Checks the static helpers behind the activity entrance: shortening names, mapping a state to a
 * page type, reading activity table rows and collecting tile replacement rules for a level. The
 * last of these joins two sources, the launched activity system and a story callback, so its test
 * launches first, then sets the callback, installs the helper and builds a level. Both hooks are
 * static, so the fixture clears them when a test ends.
 */
#include "activities/entrance/activity_helpers.h"

#include <gtest/gtest.h>

#include "entrance_test_support.h"
#include "level/progress/level_info.h"

namespace entrancetest {
namespace {

using namespace Corvane::Activity;
namespace Rel = Corvane::ServerData::Requests::ActivityRelated;

class ReplacingSystem final : public activitytest::TestSystem {
public:
    bool CanReplaceTiles() override { return replaces; }
    // Flipped in mid-test to show that the answer is asked for again on each collection.
    bool replaces = true;
};

// Says yes to CanReplaceTiles in every instance, so whether a rule is kept or dropped depends on
// its strategy and ids alone.
struct StoryRule final : IReplaceTiles {
    StoryRule(std::int32_t strategy, std::vector<std::int32_t> ids)
        : strategy(strategy), ids(std::move(ids)) {}
    bool CanReplaceTiles() const override { return true; }
    std::vector<std::int32_t> GetReplaceTileIds() const override { return ids; }
    std::int32_t GetReplaceTileStrategy() const override { return strategy; }
    std::int32_t strategy;
    std::vector<std::int32_t> ids;
};

class ActivityHelpersTest : public EntranceTest {
protected:
    // The hooks outlive the fixture, so a lambda left in place would feed its rules to levels
    // built by later tests.
    ~ActivityHelpersTest() override {
        ActivityReplaceTilesHelper::SetStoryReplaceTiles(nullptr);
        Corvane::Home::Level::LevelInfo::SetReplaceTilesSource(nullptr);
    }
};

TEST_F(ActivityHelpersTest, NamesAreCutToTenUnitsWithoutSplittingACharacter) {
    // Units are UTF-16 code units: the four-byte emoji counts as two and the two-byte accented
    // letter as one. A name above 10 units keeps at most 7 and gains three dots; with the emoji on
    // units 7 and 8 it keeps 6, because half a pair can't stand.
    const std::pair<const char*, const char*> cases[] = {
        {"Abcdefghij", "Abcdefghij"},
        {"Abcdefghijk", "Abcdefg..."},
        {"", ""},
        {"Abcdef\xF0\x9F\x98\x80xyz", "Abcdef..."},                 // the emoji would take units 7 and 8
        {"Abcde\xF0\x9F\x98\x80xyz", "Abcde\xF0\x9F\x98\x80xyz"},   // 10 units
        {"Abcde\xF0\x9F\x98\x80xyzw", "Abcde\xF0\x9F\x98\x80..."},  // 11 units, the emoji inside
        {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9",
         "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"},
    };
    for (const auto& [name, shown] : cases)
        EXPECT_EQ(ActivityCommonHelper::GetNameLimit10(name), shown) << name;
}

TEST_F(ActivityHelpersTest, PageTypeFollowsTheStateAndTheReasonTheClick) {
    // State 0 has no page of its own and lands on the result page, like 30 and 40.
    const std::pair<int, ActivityPageType> states[] = {{10, ActivityPageType::JoinTask},
                                                       {20, ActivityPageType::InTask},
                                                       {30, ActivityPageType::TaskResult},
                                                       {40, ActivityPageType::TaskResult},
                                                       {0, ActivityPageType::TaskResult}};
    for (const auto& [state, type] : states) EXPECT_EQ(PageShowReporter::PageTypeOf(state), type) << state;
    EXPECT_EQ(PageShowReporter::ShowReasonOf(true), ActivityShowReason::IconClick);
    EXPECT_EQ(PageShowReporter::ShowReasonOf(false), ActivityShowReason::Auto);
}

TEST_F(ActivityHelpersTest, TheServerRowGivesUiTypeResourceLocationAndSwitch) {
    // Row 4 leaves its UI type empty and gets the default name, while row 6 names one. Id 9 has no
    // row and yields an empty string and false.
    SetActivities("4,4,Golden Cup,1,,1,T,,0,,T\n6,6,Water Race,1,,1,F,,0,water,F\n");
    EXPECT_EQ(ActivityDataHelper::GetActivityUiType(4), "Default");
    EXPECT_EQ(ActivityDataHelper::GetActivityUiType(6), "water");
    EXPECT_EQ(ActivityDataHelper::GetActivityUiType(9), "");
    EXPECT_TRUE(ActivityDataHelper::GetActivityResLocation(4));
    EXPECT_FALSE(ActivityDataHelper::GetActivitySwitch(6));
    EXPECT_FALSE(ActivityDataHelper::GetActivitySwitch(9));
}

TEST_F(ActivityHelpersTest, ALevelTakesTheRunningEventsAndTheStoryEventsRules) {
    SetActivities("4,4,Golden Cup,1,,1,T,101|102,2,default,T\n");
    auto system = std::make_shared<ReplacingSystem>();
    UseRowTwo(system);
    Launch();
    // One of the three story rules survives: the first has strategy 0 and the second has no ids,
    // which leaves the rule with id 7.
    ActivityReplaceTilesHelper::SetStoryReplaceTiles([] {
        return std::vector<std::shared_ptr<IReplaceTiles>>{std::make_shared<StoryRule>(0, std::vector{5}),
                                                           std::make_shared<StoryRule>(1, std::vector<int>{}),
                                                           std::make_shared<StoryRule>(1, std::vector{7})};
    });
    ActivityReplaceTilesHelper::Install();

    Corvane::Home::Level::LevelInfo level({}, {}, 0, "", 0, 0);
    ASSERT_EQ(level.ReplaceTiles().size(), 2u);
    // The running event comes before the story rules, with its ids split at the bar of 101|102.
    EXPECT_EQ(level.ReplaceTiles()[0]->GetReplaceTileIds(), (std::vector<std::int32_t>{101, 102}));
    EXPECT_EQ(level.ReplaceTiles()[0]->GetReplaceTileStrategy(), 2);
    EXPECT_EQ(level.ReplaceTiles()[1]->GetReplaceTileIds(), (std::vector<std::int32_t>{7}));

    // With the event refusing and the story callback gone, both sources are dry and the list is
    // empty, without a new Install.
    system->replaces = false;
    ActivityReplaceTilesHelper::SetStoryReplaceTiles(nullptr);
    EXPECT_TRUE(ActivityReplaceTilesHelper::GetReplaceTiles().empty());
}

}  // namespace
}  // namespace entrancetest
