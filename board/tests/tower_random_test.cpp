// The tower re-deal: which hidden tile takes a tower's new top place, the help chance, the
// difficulty parameter carried from level to level, and when no re-deal happens.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "board/boosters/tower_random_handler.h"
#include "board/tests/game_test_support.h"

namespace towerrandomtest {

using namespace boardgametest;
using namespace Corvane::GamePlayer::Data::Handlers::TowerRandom;
using Corvane::Config::AreaEnum;
using Corvane::GamePlayer::Data::ActionModels::ActionAs;
using Corvane::GamePlayer::Data::ActionModels::MoveActionModel;
using Corvane::GamePlayer::Data::ActionModels::UpdateTileActionModel;

// Tests the tower re-deal from three sides: by a real tap on a built board, by a handler made by
// hand with a fixed draw, and by the difficulty parameter object alone. The fixture puts fake
// player facts and an in-memory preference store into the game's player sources, and hands the
// same two objects to the handlers it builds, so game and test share one state. A test that starts
// a level sets the game values, facts and stored text first, because the level start already reads
// them and moves the stored parameter.
struct FakeFacts final : ITowerRandomPlayerFacts {
    std::int32_t level = 1;
    bool testLevel = false;
    std::map<std::int32_t, std::int32_t> costs;
    std::optional<double> minutes;
    std::int32_t CurrentLevelIndex() const override { return level; }
    bool IsTestLevel() const override { return testLevel; }
    // A level without an entry costs 0, so a test that leaves the map empty gets the lowest-cost
    // step, -20 with the default tables.
    std::int32_t LevelCost(std::int32_t l) const override {
        auto it = costs.find(l);
        return it == costs.end() ? 0 : it->second;
    }
    // An empty optional puts the player outside the purchase window; a number is the age in
    // minutes that is compared with it.
    std::optional<double> MinutesSinceLatestIapPurchase() const override { return minutes; }
};

struct FakePrefs final : ITowerRandomPreferences {
    std::map<std::string, std::string> values;
    // Counts each SetString call, even one that stores the same text again, so an unchanged count
    // shows that nothing was written.
    int writes = 0;
    std::string GetString(const std::string& key, const std::string& fallback) override {
        auto it = values.find(key);
        return it == values.end() ? fallback : it->second;
    }
    void SetString(const std::string& key, const std::string& value) override {
        values[key] = value;
        ++writes;
    }
};

constexpr const char* kKey = TowerRandomParamDDA::KeyTowerRandomDDA;
// The three entries are equal, so the result does not depend on which one the level's progress
// picks.
const std::pair<std::string, std::string> kProgressAll100{"tower_help_game_progress_param", "100|100|100"};
// Luck, progress and tray are multiplied, so a zero here removes the tower's share of the chance
// and leaves the difficulty parameter alone.
const std::pair<std::string, std::string> kProgressZero{"tower_help_game_progress_param", "0|0|0"};
// Entry 0 belongs to an empty tray. Equal entries keep the number of tray tiles out of the chance.
const std::pair<std::string, std::string> kTrayAll100{"tower_help_bag_tile_param",
                                                      "100|100|100|100|100|100|100|100"};

class TowerTest : public BoardTest {
protected:
    // The local copy keeps the other player sources as they are. It has to be set back before a
    // level starts, because the level makes its own handler from these sources.
    void SetUp() override {
        BoardTest::SetUp();
        facts_ = std::make_shared<FakeFacts>();
        prefs_ = std::make_shared<FakePrefs>();
        auto player = Game().GetPlayerSources();
        player.TowerFacts = facts_;
        player.TowerPreferences = prefs_;
        Game().SetPlayerSources(player);
    }

    // The tapped tower at (0, 0), bottom to top; a second tower at (10, 0); open tiles on row 4.
    void StartLevel(const std::vector<std::int32_t>& tower, const std::vector<std::int32_t>& surface,
                    const std::vector<std::int32_t>& otherTower = {},
                    const std::string& variant = "1|5|100|1") {
        // The list index is the layer, so the last id is the visible one: {1003, 1002, 1001} shows
        // 1001 and hides 1002, then 1003.
        std::vector<TileSpec> tiles;
        for (std::size_t z = 0; z < tower.size(); ++z)
            tiles.push_back({0, 0, static_cast<std::int32_t>(z), tower[z]});
        for (std::size_t z = 0; z < otherTower.size(); ++z)
            tiles.push_back({10, 0, static_cast<std::int32_t>(z), otherTower[z]});
        for (std::size_t i = 0; i < surface.size(); ++i)
            tiles.push_back({static_cast<std::int32_t>(2 * i), 4, 0, surface[i]});
        // Stacked tiles alone do not make a tower here: the record also gets each tower's place,
        // and the second place only when that tower has tiles.
        std::vector<std::array<std::int32_t, 3>> towers{{0, 0, 0}};
        if (!otherTower.empty()) towers.push_back({10, 0, 0});
        WriteTemplate(Record("tower", 16, 8, tiles, {}, towers));
        // The third number of the variant is the tower luck that the chance cases change: 100 in
        // "1|5|100|1", 0 in "1|5|0|1".
        Game().InitGame(Level({{"tower", variant}}));
    }
    static LevelPlayData& Board() { return *Game().GetLevelPlayDatas()[0]; }
    // Finds the top by its missing cover, not by its layer, so after a tap it gives whichever tile
    // now lies open, exchanged or not. It compares x only, which is enough for towers at 0 and 10,
    // and gives null when no tile of that tower is open.
    static TileDataPtr TowerTop(std::int32_t x) {
        for (const auto& t : Board().TileDatas())
            if (t->TowerData() && t->TowerData()->X() == x && !t->HasCover()) return t;
        return nullptr;
    }
    // Makes one more handler for the current board. Its random source ignores its argument and
    // returns the given draw, so a test chooses the outcome itself.
    std::unique_ptr<TowerRandomHandler> Handler(std::int32_t draw) {
        return std::make_unique<TowerRandomHandler>(
            Board(), Game().GetDataLocatorForAutoTest(), [draw](std::int32_t) { return draw; }, facts_,
            prefs_);
    }

    std::shared_ptr<FakeFacts> facts_;
    std::shared_ptr<FakePrefs> prefs_;
};

// One tap and its expected result. "exchanged" means that two tiles changed places, "found" that
// the strategy had an answer: a top that already fits is found without an exchange.
struct RedealCase {
    const char* name;
    std::vector<std::int32_t> tower, surface, otherTower;
    bool help;
    std::int32_t newTopId;  // the tapped tower's top id after the tap
    bool exchanged, found;
};

TEST_F(TowerTest, ARedealPicksTheHiddenTileByItsStrategyAndLeadsTheTapsList) {
    // Each case taps a 1001, which goes to the tray. With help, {1003, 1002, 1001} over two open
    // 1003 would show 1002, but the hidden 1003 completes a triple and comes up instead. Without
    // help, {1005, 1001, 1001} would show a second 1001 that pairs with the tray, so 1005, which
    // matches nothing, takes its place.
    const std::vector<RedealCase> cases{
        {"help: surface holds two of a hidden id",
         {1003, 1002, 1001},
         {1003, 1003},
         {},
         true,
         1003,
         true,
         true},
        {"help: the top itself fits", {1003, 1002, 1001}, {1002, 1002}, {}, true, 1002, false, true},
        {"help: nothing fits", {1003, 1002, 1001}, {1004}, {}, true, 1002, false, false},
        {"help: a covered tile of another tower",
         {1003, 1002, 1001},
         {1004, 1004},
         {1004, 1009},
         true,
         1004,
         true,
         true},
        {"not help: the top's id is in the tray", {1005, 1001, 1001}, {}, {}, false, 1005, true, true},
        {"not help: the top itself matches nothing",
         {1003, 1002, 1001},
         {1003},
         {},
         false,
         1002,
         false,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetGameValues({c.help ? kProgressAll100 : kProgressZero, kTrayAll100});
        // Help: inside the purchase window; not help: a difficulty parameter of -20 and no tower chance.
        facts_->minutes = c.help ? std::optional<double>(5.0) : std::nullopt;
        // At level 1 the parameter is 0, and a chance of exactly 0 would still help on a draw of
        // 0. Level 40 takes the step of -20, which puts the chance below zero.
        facts_->level = c.help ? 1 : 40;
        // Cases may share a level number, and a parameter stored for the same level counts as a
        // retry and is kept. Clearing makes each case start from nothing.
        prefs_->values.clear();
        StartLevel(c.tower, c.surface, c.otherTower);
        // The layer under the tapped tile, z = 1 for a tower of three. It must be fetched before
        // the tap, because an exchange moves this tile elsewhere.
        const auto oldTop = At(Board(), 0, 0, static_cast<std::int32_t>(c.tower.size()) - 2);
        auto result = Game().OnClickTile(TowerTop(0));

        ASSERT_TRUE(TowerTop(0));
        EXPECT_EQ(TowerTop(0)->TileId(), c.newTopId);
        const auto& report = Board().ReportInfo();
        EXPECT_EQ(report.TowerHelpCount, c.help ? 1 : 0);
        EXPECT_EQ(report.TowerNotHelpCount, c.help ? 0 : 1);
        // A success is also counted when the top itself is the answer and nothing moves. Only the
        // case where nothing fits leaves both counters at 0.
        EXPECT_EQ(report.TowerHelpSuccessCount + report.TowerNotHelpSuccessCount, c.found ? 1 : 0);
        ASSERT_FALSE(result.Actions.empty());
        auto* update = ActionAs<UpdateTileActionModel>(result.Actions.front());
        // The cast gives null for another kind of action, which is the expected result when no
        // exchange leads the list.
        EXPECT_EQ(update != nullptr, c.exchanged);
        if (update) {
            ASSERT_EQ(update->UpdatedTiles.size(), 2u);
            // The order is fixed: first the tile that would have become the top, then the one that
            // took its place.
            EXPECT_EQ(update->UpdatedTiles[0], oldTop);
            EXPECT_EQ(update->UpdatedTiles[1], TowerTop(0));
            ASSERT_GE(result.Actions.size(), 2u);
            EXPECT_TRUE(ActionAs<MoveActionModel>(result.Actions[1])) << "the tap's own move follows";
            EXPECT_TRUE(oldTop->HasCover()) << "the old top took the hidden tile's place and cover";
        }
    }
}

// Everything else here favours a re-deal: the purchase window gives full help, the draw is 0 and
// the hidden 1003 has two open partners. Only the action list or the tapped tile can hold it back.
TEST_F(TowerTest, NoRedealWithoutAMoveFromTheBoardOrOffTowers) {
    SetGameValues({kProgressAll100, kTrayAll100});
    facts_->minutes = 1.0;
    StartLevel({1003, 1002, 1001}, {1003, 1003});
    auto handler = Handler(0);
    const auto top = TowerTop(0);
    const auto before = Board().TileDatas();

    TileActionList none;
    handler->RandomizeTiles(none, top);
    TileActionList fromStaging{
        std::make_shared<MoveActionModel>(AreaEnum::StageArea, AreaEnum::BagArea, top, TileDataList{})};
    handler->RandomizeTiles(fromStaging, top);
    TileActionList offTower{std::make_shared<MoveActionModel>(AreaEnum::CoreArea, AreaEnum::BagArea,
                                                              At(Board(), 0, 4, 0), TileDataList{})};
    handler->RandomizeTiles(offTower, At(Board(), 0, 4, 0));

    // A re-deal puts its update in front of the list, so an unchanged size shows that none was
    // added.
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(fromStaging.size(), 1u);
    EXPECT_EQ(offTower.size(), 1u);
    EXPECT_EQ(Board().ReportInfo().TowerHelpCount, 0);
    EXPECT_EQ(TowerTop(0), top);
}

// Three progress entries and eight tray entries are enough; two progress or three tray entries are
// not. With both tables complete, the switch value can still turn the re-deal off.
TEST_F(TowerTest, MissingOrShortTablesSwitchTheRedealOff) {
    const std::vector<std::pair<std::vector<std::pair<std::string, std::string>>, bool>> cases{
        {{kProgressAll100, kTrayAll100}, true},
        {{kTrayAll100}, false},
        {{{"tower_help_game_progress_param", "100|100"}, kTrayAll100}, false},
        {{kProgressAll100}, false},
        {{kProgressAll100, {"tower_help_bag_tile_param", "100|100|100"}}, false},
        {{kProgressAll100, kTrayAll100, {"tower_help_random_switch", "false"}}, false},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        // The call must replace the values of the case before, or the second case would still find
        // the progress table of the first.
        SetGameValues(cases[i].first);
        StartLevel({1003, 1002, 1001}, {});
        EXPECT_EQ(Handler(0)->Switch(), cases[i].second);
    }
}

TEST_F(TowerTest, TheShippedTablesSwitchTheRedealOn) {
    UseShippedGameValues();
    StartLevel({1003, 1002, 1001}, {});
    EXPECT_TRUE(Handler(0)->Switch());
}

// The chance is checked at its edge: help when the draw equals it, not one above.
TEST_F(TowerTest, TheHelpChanceJoinsTowerLuckTrayProgressPurchaseAndDifficulty) {
    struct ChanceCase {
        const char* name;
        std::string variant, progress, tray;
        std::int32_t level;
        // Level and parameter as stored by an earlier level. With 39 stored and level 40 played,
        // one step of -20 is added before the chance is read.
        std::string stored;
        std::optional<double> minutes;
        std::int32_t chance;
    };
    // Luck, progress and tray multiply as percentages: 100, 50 and 40 give 20. The product is
    // capped first and the parameter added after: 300 becomes 100, then -10 - 20 = -30 leaves 70.
    // The window overrides all of this: 30 minutes is still inside, 31 is not.
    const std::vector<ChanceCase> cases{
        {"luck 100, progress 50", "1|5|100|1", "50|60|70", "100|100|100|100|100|100|100|100", 1, "", {}, 50},
        {"empty tray picks tray entry 0",
         "1|5|100|1",
         "50|60|70",
         "40|100|100|100|100|100|100|100",
         1,
         "",
         {},
         20},
        {"luck 0 leaves the difficulty parameter",
         "1|5|0|1",
         "50|60|70",
         "100|100|100|100|100|100|100|100",
         40,
         "39&30",
         {},
         10},
        {"capped at 100 before the parameter",
         "1|5|100|1",
         "300|300|300",
         "100|100|100|100|100|100|100|100",
         40,
         "39&-10",
         {},
         70},
        {"inside the purchase window", "1|5|0|1", "50|60|70", "100|100|100|100|100|100|100|100", 40, "39&-50",
         30.0, 100},
        {"just outside the window", "1|5|100|1", "50|60|70", "100|100|100|100|100|100|100|100", 1, "", 31.0,
         50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetGameValues(
            {{"tower_help_game_progress_param", c.progress}, {"tower_help_bag_tile_param", c.tray}});
        facts_->level = c.level;
        facts_->minutes = c.minutes;
        prefs_->values.clear();
        if (!c.stored.empty()) prefs_->values[kKey] = c.stored;
        StartLevel({1003, 1002, 1001}, {}, {}, c.variant);
        // The level's own handler already moved the stored parameter to this level: a second
        // handler of the same level keeps it.
        if (c.chance < 100) {
            EXPECT_FALSE(Handler(c.chance + 1)->IsHelp());
            EXPECT_TRUE(Handler(c.chance)->IsHelp());
        } else {
            // Without the purchase window this case would stand at 0 - 50 - 20 = -70, so help at a
            // draw of 99 can only come from the window.
            EXPECT_TRUE(Handler(99)->IsHelp());
        }
    }
}

TEST_F(TowerTest, TheDifficultyParameterStepsFromLevelToLevelAndKeepsARetry) {
    // Costs 0, 0 and 700 before levels 31, 32 and 33: steps -20, -20, then 0 (the last index).
    facts_->costs = {{30, 0}, {31, 0}, {32, 700}};
    std::vector<std::int32_t> seen;
    // Each pass makes a new object, so the parameter travels only through the stored text.
    for (std::int32_t level : {31, 32, 33}) {
        facts_->level = level;
        seen.push_back(TowerRandomParamDDA(*facts_, *prefs_).DDAHelpParam());
    }
    EXPECT_EQ(seen, (std::vector<std::int32_t>{-20, -40, -40}));
    // The stored level moves on even when the step is 0. That is how the next call at level 33 is
    // known as a retry.
    EXPECT_EQ(prefs_->values[kKey], "33&-40");

    const int writes = prefs_->writes;
    EXPECT_EQ(TowerRandomParamDDA(*facts_, *prefs_).DDAHelpParam(), -40) << "a retry keeps the parameter";
    EXPECT_EQ(prefs_->writes, writes);

    // Level 30 is the last one without a parameter and 31 the first to take a step. The answer is
    // 0 although -40 is stored.
    facts_->level = 30;
    EXPECT_EQ(TowerRandomParamDDA(*facts_, *prefs_).DDAHelpParam(), 0) << "below the start level";
    facts_->level = 50;
    facts_->testLevel = true;
    EXPECT_EQ(TowerRandomParamDDA(*facts_, *prefs_).DDAHelpParam(), 0) << "a value-test level";
    EXPECT_EQ(prefs_->writes, writes) << "neither touches the stored parameter";
}

TEST_F(TowerTest, TheDifficultyStepStaysInRangeAndNeverTakesThePastTheEndStep) {
    struct StepCase {
        std::string stored;
        std::int32_t cost;
        std::int32_t expected;
    };
    // Default tables: thresholds [0, 500], steps [-20, 0, 20]. A cost above 500 takes index 1
    // (the last threshold), so +20 is never reached; kept as the tuned rule.
    const std::vector<StepCase> defaults{
        {"", 0, -20},      {"", 500, 0},         {"", 501, 0},    {"", 1000000, 0},   {"30&-95", 0, -100},
        {"30&100", 0, 80}, {"30&100", 900, 100}, {"bad", 0, -20}, {"30&5&1", 0, -20}, {"x&7", 0, -13},
    };
    facts_->level = 31;
    for (const auto& c : defaults) {
        SCOPED_TRACE(c.stored + " cost " + std::to_string(c.cost));
        // The call before stored its result for level 31. Left there, it would be taken for a
        // retry and the new cost ignored.
        prefs_->values.clear();
        if (!c.stored.empty()) prefs_->values[kKey] = c.stored;
        facts_->costs = {{30, c.cost}};
        EXPECT_EQ(TowerRandomParamDDA(*facts_, *prefs_).DDAHelpParam(), c.expected);
    }

    SetGameValues(
        {{"tower_help_dda_param", "-20|0|20|40"}, {"tower_help_dda_last_level_cost", "0|500|1000"}});
    prefs_->values.clear();
    facts_->costs = {{30, 5000}};
    EXPECT_EQ(TowerRandomParamDDA(*facts_, *prefs_).DDAHelpParam(), 20) << "index 2, not 3";
    // Cost 5000 still picks index 2, but there are only two steps, so the index is held at the
    // last one.
    SetGameValues({{"tower_help_dda_param", "-20|5"}, {"tower_help_dda_last_level_cost", "0|500|1000"}});
    prefs_->values.clear();
    EXPECT_EQ(TowerRandomParamDDA(*facts_, *prefs_).DDAHelpParam(), 5) << "past the steps: the last step";
}

// The text must split into exactly two parts, or both numbers are 0. Each part is then read alone,
// so an unreadable side becomes 0 and the other keeps its value.
TEST(TowerStoredParameter, ReadsTwoIntegersAroundTheAmpersand) {
    const std::vector<std::pair<std::string, std::pair<std::int32_t, std::int32_t>>> cases{
        {"", {0, 0}},      {"12", {0, 0}},  {"5&7", {5, 7}}, {"5&-7", {5, -7}},
        {"5&7&9", {0, 0}}, {"x&7", {0, 7}}, {"&", {0, 0}},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(TowerRandomParamDDA::ParseStored(text), expected) << text;
}

}  // namespace towerrandomtest
