// The level random and the level variants: the generator's numbers, the parameter text, how
// placeholder groups are filled, and that the same seed always gives the same board.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "board/generators/custom_random.h"
#include "board/generators/level_dup_generator.h"
#include "board/generators/level_dup_parameter.h"
#include "board/tests/game_test_support.h"

namespace varianttest {

using namespace boardgametest;
using Corvane::Data::LevelGenerator::CustomRandom;
using Corvane::Data::LevelGenerator::LevelDupGenerator;
using Corvane::Data::LevelGenerator::LevelDupParameter;

TEST(CustomRandomTest, GivesTheKnownSequenceAndRepeatsItForASeed) {
    // Neither generator is given a seed, so the default start state is pinned too. A bound of 0
    // returns the raw 32-bit number, which may be negative.
    CustomRandom raw;
    EXPECT_EQ(raw.GetRandom(0), 820856226);
    EXPECT_EQ(raw.GetRandom(0), -1963778298);
    EXPECT_EQ(raw.GetRandom(0), -261527296);
    CustomRandom tens;
    // The bounded draws agree with the raw ones read as unsigned and reduced modulo 10:
    // -1963778298 is 2331188998 unsigned, which gives 8, and -261527296 is 4033440000, which gives
    // 0. A signed remainder would not match.
    EXPECT_EQ(tens.GetRandom(10), 6);
    EXPECT_EQ(tens.GetRandom(10), 8);
    EXPECT_EQ(tens.GetRandom(10), 0);

    CustomRandom a, b;
    a.SetSeed(-7);
    // One number is drawn before seeding, so the loop below passes only if SetSeed discards
    // whatever state earlier draws left behind.
    b.GetRandom(5);
    b.SetSeed(-7);
    for (int i = 0; i < 50; ++i) ASSERT_EQ(a.GetRandom(1000), b.GetRandom(1000));
}

class VariantTest : public BoardTest {
protected:
    // Placeholder tiles in a row: `a` of group A, then `b` of group B.
    std::unique_ptr<LevelPlayData> Placeholders(int a, int b) const {
        std::vector<TileSpec> tiles;
        // Ten tiles to a row, two units apart. With a = 6 and b = 12, index 13 lands at x 6, y 2
        // and, being past the first six, gets the group B id -11.
        for (int i = 0; i < a + b; ++i) tiles.push_back({2 * (i % 10), 2 * (i / 10), 0, i < a ? -10 : -11});
        return MakeBoard(24, 24, tiles);
    }
};

TEST_F(VariantTest, ParameterTextsAreReadFieldByField) {
    struct Case {
        std::string text;
        std::int32_t a, seed, luck, b;
        bool logged;
    };
    // A fifth field is ignored, and a field that is no number reads as 0 without a log. Too few
    // fields drop even the readable ones: "12|5" yields the defaults 6, 0, 100, 6 and a log entry.
    // Empty text yields the same defaults silently, while explicit zeros are kept.
    for (const Case& c : {Case{"4|77|50|6|9", 4, 77, 50, 6, false}, Case{"x|77|50|6", 0, 77, 50, 6, false},
                          Case{"12|5", 6, 0, 100, 6, true}, Case{"", 6, 0, 100, 6, false},
                          Case{"1|0|0|1", 1, 0, 0, 1, false}}) {
        SCOPED_TRACE(c.text);
        // Log entries pile up across the cases, so they are cleared for the count below to belong
        // to this text alone.
        logged_.clear();
        LevelDupParameter p(2, "L9", c.text);
        EXPECT_EQ(p.TileTypeCountA, c.a);
        EXPECT_EQ(p.RandomSeed, c.seed);
        EXPECT_EQ(p.TowerLucky, c.luck);
        EXPECT_EQ(p.TileTypeCountB, c.b);
        EXPECT_EQ(Fatals("DupPara异常：" + c.text + " levelId:L9").size(), c.logged ? 1u : 0u);
    }
    EXPECT_TRUE(LevelDupParameter(0, "", LevelDupParameter::GetDefaultString()).IsDefaultValue());
    EXPECT_EQ(LevelDupParameter(0, "", "4|77|50|6|9").CovertToString(), "4|77|50|6");
}

TEST_F(VariantTest, AVariantDrawsItsKindsAndShufflesThemExactlyAsSeeded) {
    LevelDupGenerator generator;
    auto templ = Placeholders(9, 0);
    auto board = generator.GetRandomLevelPlayData(*templ, LevelDupParameter(0, "L", "3|5|0|1"));
    // The order matters here: this is the order in which the kinds were drawn, and a group takes
    // its kinds from the front of it.
    EXPECT_EQ(generator.TotalNeedTileTypes(), (std::vector<std::int32_t>{1006, 1002, 1005}));
    EXPECT_EQ(TileIds(*board),
              (std::vector<std::int32_t>{1002, 1002, 1005, 1005, 1006, 1005, 1006, 1006, 1002}));
    EXPECT_EQ(TileIds(*templ), std::vector<std::int32_t>(9, -10)) << "the template is not changed";

    auto two = Placeholders(6, 12);
    auto mixed = generator.GetRandomLevelPlayData(*two, LevelDupParameter(0, "L", "2|77|0|4"));
    // Both groups share one list, as long as the larger count: 2 and 4 give four kinds, not six.
    // The reused generator starts the list afresh instead of adding to the three kinds of the
    // first board.
    EXPECT_EQ(generator.TotalNeedTileTypes(), (std::vector<std::int32_t>{1006, 1004, 1001, 1009}));
    EXPECT_EQ(TileIds(*mixed), (std::vector<std::int32_t>{
                                   1004, 1006, 1006, 1004, 1006, 1004,  // A: the first two
                                   1009, 1004, 1006, 1001, 1006, 1009, 1004, 1001, 1001, 1004, 1009, 1006}));

    // A new generator is compared with the reused one, so the result may depend on nothing left
    // over from earlier boards.
    auto again = LevelDupGenerator().GetRandomLevelPlayData(*two, LevelDupParameter(0, "L", "2|77|0|4"));
    EXPECT_EQ(TileIds(*again), TileIds(*mixed)) << "the same seed gives the same board";
    auto other = generator.GetRandomLevelPlayData(*two, LevelDupParameter(0, "L", "2|78|0|4"));
    EXPECT_NE(TileIds(*other), TileIds(*mixed));
}

TEST_F(VariantTest, TriplesAreSharedOutByWeightWithTheRestToTheHighestIds) {
    struct Case {
        int tiles, kinds;
        std::vector<int> countsByDescendingId;
    };
    // Tiles are dealt in triples. 12 tiles are four triples, so three kinds get one each and the
    // spare goes to the highest id: 6, 3, 3. With 6 tiles and five kinds there are just two
    // triples, and the three lowest ids get none.
    for (const Case& c :
         {Case{12, 3, {6, 3, 3}}, Case{6, 5, {3, 3}}, Case{9, 1, {9}}, Case{18, 4, {6, 6, 3, 3}}}) {
        SCOPED_TRACE(std::to_string(c.tiles) + " tiles, " + std::to_string(c.kinds) + " kinds");
        LevelDupGenerator generator;
        auto board = generator.GetRandomLevelPlayData(
            *Placeholders(c.tiles, 0), LevelDupParameter(0, "L", std::to_string(c.kinds) + "|3|0|1"));
        auto kinds = generator.TotalNeedTileTypes();
        kinds.resize(static_cast<std::size_t>(c.kinds));
        std::sort(kinds.rbegin(), kinds.rend());
        auto counts = TileCounts(*board);
        std::vector<int> got;
        // Kinds without a tile are skipped, which is why the expected list for five kinds has two
        // entries.
        for (auto id : kinds)
            if (counts.contains(id)) got.push_back(counts[id]);
        EXPECT_EQ(got, c.countsByDescendingId);
    }
}

TEST_F(VariantTest, TheLevelTileRowFollowsTheLevelAndARecentPurchaseTakesAKindAway) {
    tables_->SetTableText("config_client_level_tile",
                          Csv("Id,StartLevel,TileList1,TileList2",
                              {"1,1,1001|1002|1003|1004|1005,", "2,20,1006|1007|1008|1009|1010,"}));
    // Level 0 lies before the first row and still uses it; 19 is the last level before the second
    // row starts at 20.
    for (auto [level, low] :
         std::vector<std::pair<int, bool>>{{5, true}, {25, false}, {0, true}, {19, true}}) {
        // The source is static and outlives this pass of the loop, so the lambda holds its own
        // copy of the level.
        LevelDupGenerator::SetCurrentLevelIndexSource([level = level] { return level; });
        LevelDupGenerator generator;
        auto board =
            generator.GetRandomLevelPlayData(*Placeholders(12, 0), LevelDupParameter(0, "L", "4|9|0|1"));
        for (auto id : TileIds(*board)) EXPECT_EQ(id <= 1005, low) << "level " << level;
    }

    LevelDupGenerator::SetCurrentLevelIndexSource(nullptr);
    // Seed, tiles and parameter stay fixed, so a change in the number of kinds can come only from
    // the purchase time.
    auto kindsUsed = [&] {
        auto board = LevelDupGenerator().GetRandomLevelPlayData(*Placeholders(12, 0),
                                                                LevelDupParameter(0, "L", "4|9|0|1"));
        return TileCounts(*board).size();
    };
    // Four triples for four kinds: every kind appears, so a kind taken away shows up directly in
    // the count.
    EXPECT_EQ(kindsUsed(), 4u);
    LevelDupGenerator::SetLatestIapPurchaseTimeSource(
        [] { return std::chrono::system_clock::now() - std::chrono::minutes(10); });
    EXPECT_EQ(kindsUsed(), 3u) << "bought ten minutes ago";
    LevelDupGenerator::SetLatestIapPurchaseTimeSource(
        [] { return std::chrono::system_clock::now() - std::chrono::minutes(45); });
    EXPECT_EQ(kindsUsed(), 4u);
}

TEST_F(VariantTest, UnknownTableIdsAreLoggedAndTheBaseTilesFillTheGap) {
    // 4242 is the unknown id, which leaves 1003 as the one usable kind where the parameter asks
    // for three.
    UseTileTables({4242, 1003}, {});
    LevelDupGenerator generator;
    auto board = generator.GetRandomLevelPlayData(*Placeholders(9, 0), LevelDupParameter(0, "L", "3|1|0|1"));
    EXPECT_EQ(Fatals("tile png resource not found").size(), 1u);
    EXPECT_EQ(Fatals("Configured with fewer tiles than needed").size(), 1u);
    ASSERT_EQ(generator.TotalNeedTileTypes().size(), 3u);
    // The configured kind comes first and the fill-ins follow it.
    EXPECT_EQ(generator.TotalNeedTileTypes()[0], 1003);
    for (auto id : TileIds(*board)) EXPECT_TRUE(id >= 1001 && id <= 1030) << id;
}

}  // namespace varianttest
