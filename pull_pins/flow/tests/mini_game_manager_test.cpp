// The mini-game table as the manager reads it over the shipped catalog: which entry a level
// has, whether it is due, which scene plays (the value test), what is fetched ahead, and the
// pass progress as a high-water mark.
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "core/platform/qx_preferences.h"
#include "pull_pins/flow/tests/flow_fixture.h"

namespace TilePullPins {
namespace {

using testing::Row;

// One table, stored mark and player level, with what the manager should answer for them.
struct TableCase {
    std::string name;
    std::vector<Row> rows;
    bool enabled = true;
    bool valueTest = false;
    // With -1 the test writes no preference at all, so the case runs on a missing key and not on a
    // stored -1.
    std::int32_t progress = -1;  // the stored mark; -1 nothing passed
    std::int32_t level = 0;
    bool due = false;
    std::set<std::string> played;  // the scenes the level's entry may play; empty: no entry
    bool valueTestEntry = false;
    // Compared in order, the due scene before the next one above. The marker "drawn" stands in
    // where the scene is known only once the manager has made its draw.
    std::vector<std::string> fetched;  // "drawn": the scene the entry drew
};

// GoogleTest prints a parameter through this operator, so a failure shows the case's name.
std::ostream& operator<<(std::ostream& out, const TableCase& c) {
    return out << c.name;
}

// The levels run 10, 60, 30 and the scene names do not follow them, so it is the level, not the
// row's place or scene, that decides which entry comes next.
const std::vector<Row> kThree = {{"101", 10, 10}, {"103", 60, 60}, {"102", 30, 30}};

class MiniGameManagerTest : public testing::MiniGameTest {};

class MiniGameTable : public testing::MiniGameTest, public ::testing::WithParamInterface<TableCase> {};

TEST_P(MiniGameTable, TheLevelsEntryItsSceneAndWhatIsFetchedAhead) {
    const TableCase& c = GetParam();
    // The switches have to be set before Install, since the value-test scene is drawn when the
    // manager builds its entries.
    switches->enabled = c.enabled;
    switches->valueTest = c.valueTest;
    level->current = c.level;
    if (c.progress >= 0)
        QxFramework::QxPreferences::SetInt(MiniGameManager::MiniGameLevelProgressKey, c.progress);
    // Value-test draws hold for one start; several starts cover both of a list's scenes.
    std::set<std::string> drawn;
    for (int start = 0; start < (c.valueTest ? 8 : 1); ++start) {
        auto& manager = Install(c.rows);
        EXPECT_EQ(manager.ShouldShowMiniGameLevel(), c.due);
        const auto entry = manager.GetLevelForLevelIndex(c.level);
        // Fatal, because the "drawn" branch below reads the entry without another check.
        ASSERT_EQ(entry.has_value(), !c.played.empty());
        if (entry) {
            EXPECT_TRUE(c.played.contains(entry->MiniGameLevelID)) << entry->MiniGameLevelID;
            // An empty drawn piece falls back to the row's own scene, and that entry does not
            // count as a value test.
            EXPECT_EQ(entry->IsValueTestLevel, c.valueTestEntry);
            EXPECT_EQ(entry->MiniGameLevel, c.level);
            drawn.insert(entry->MiniGameLevelID);
        }
        if (c.fetched == std::vector<std::string>{"drawn"})
            EXPECT_EQ(manager.GetDownloadIds(), std::vector<std::string>{entry->MiniGameLevelID});
        else
            EXPECT_EQ(manager.GetDownloadIds(), c.fetched);
    }
    // Over the starts every scene in `played` must have come up, not just one of them. A case
    // without an entry compares two empty sets.
    EXPECT_EQ(drawn, c.played);
}

// With the mark at 30, level 30 is covered: scene 102 is neither due nor fetched, which leaves 103
// at level 60, the first above. At level 60 with the same mark, 103 is due and nothing lies above
// it. Being due also needs the scene in the catalog: 999 is not due, yet it stays in the fetch
// list. Switching the feature off empties that list but leaves the entry itself readable.
INSTANTIATE_TEST_SUITE_P(
    Cases, MiniGameTable,
    ::testing::Values(
        TableCase{"PassedThirtyIsNotDueAgain", kThree, true, false, 30, 30, false, {"102"}, false, {"103"}},
        TableCase{"SixtyAboveTheMarkIsDue", kThree, true, false, 30, 60, true, {"103"}, false, {"103"}},
        TableCase{"BetweenEntriesNothingIsDueAndTheNextAboveIsFetched",
                  kThree,
                  true,
                  false,
                  -1,
                  50,
                  false,
                  {},
                  false,
                  {"103"}},
        TableCase{"AtThirtyItsSceneAndTheNextAreFetched",
                  kThree,
                  true,
                  false,
                  -1,
                  30,
                  true,
                  {"102"},
                  false,
                  {"102", "103"}},
        TableCase{"TwoRowsOfOneLevelOfferOnlyTheFirst",
                  {{"102", 20, 5}, {"101", 20, 9}},
                  true,
                  false,
                  -1,
                  20,
                  true,
                  {"102"},
                  false,
                  {"102"}},
        TableCase{"ValueTestAlwaysDrawnWithTheSwitchOn",
                  {{"101", 8, 50, 100, "102|103"}},
                  true,
                  true,
                  -1,
                  8,
                  true,
                  {"102", "103"},
                  true,
                  {"drawn"}},
        TableCase{"ValueTestIgnoredWithTheSwitchOff",
                  {{"101", 8, 50, 100, "102|103"}},
                  true,
                  false,
                  -1,
                  8,
                  true,
                  {"101"},
                  false,
                  {"101"}},
        TableCase{"ADrawnEmptyPiecePlaysTheRowsOwnScene",
                  {{"101", 8, 50, 100, "|"}},
                  true,
                  true,
                  -1,
                  8,
                  true,
                  {"101"},
                  false,
                  {"101"}},
        TableCase{"ASceneMissingFromTheCatalogIsNotDue",
                  {{"999", 8, 50}},
                  true,
                  false,
                  -1,
                  8,
                  false,
                  {"999"},
                  false,
                  {"999"}},
        TableCase{
            "SwitchedOffNothingIsDueNorFetched", kThree, false, false, -1, 30, false, {"102"}, false, {}}),
    [](const auto& info) { return info.param.name; });

TEST_F(MiniGameManagerTest, ProgressIsAHighWaterMarkThatAnEarlierEntryNeverLowers) {
    auto& manager = Install(kThree);
    level->current = 60;
    EXPECT_EQ(MiniGameManager::PassedProgress(), -1);
    manager.SaveHasPassedLevel(60);
    // Saving 30 after 60 must change nothing, or the entry at 60 would become due a second time.
    manager.SaveHasPassedLevel(30);
    EXPECT_EQ(QxFramework::QxPreferences::GetInt(MiniGameManager::MiniGameLevelProgressKey, -1), 60);
    EXPECT_TRUE(manager.HasPassedLevel(60));
    EXPECT_FALSE(manager.ShouldShowMiniGameLevel());
    // The mark covers its own level and those below it: 60 counts as passed, 61 does not.
    EXPECT_FALSE(manager.HasPassedLevel(61));
}

TEST_F(MiniGameManagerTest, TheRewardIsTheVisitsEntryWithAStarOnlyForThePassPage) {
    auto& manager = Install(kThree);
    // No row has level 61, so a reward looked up by the player's current level would find no
    // entry. The coins have to come from the entry handed in.
    level->current = 61;  // the player moved on while the mini-game ran
    manager.SaveGetLevelBonus(ConfigMinigameSceneMeta("103", 60, 60, false));
    switches->storyStar = true;
    manager.SaveGetLevelBonus(ConfigMinigameSceneMeta("103", 60, 60, false));
    // With the star switch on, an entry without coins still pays its star, recorded as {0, 1}.
    manager.SaveGetLevelBonus(ConfigMinigameSceneMeta("101", 10, 0, false));
    using P = std::pair<std::int32_t, std::int32_t>;
    EXPECT_EQ(bonuses->prepared, (std::vector<P>{{60, 0}, {60, 1}, {0, 1}}));
}

}  // namespace
}  // namespace TilePullPins
