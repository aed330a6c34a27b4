// Coin levels: how many coin triples a board gets, which placeholders become coin tiles, and how
// the game manager builds a coin level's parts (coin tiles before the variant, no event tiles).
#include "board/generators/coin_tile_generator.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "board/data/tile_type_values.h"
#include "board/generators/level_dup_generator.h"
#include "board/tests/game_test_support.h"

namespace cointest {

using namespace boardgametest;
using Corvane::Data::TileTypeValues;
using Corvane::Data::LevelGenerator::LevelCoinTileGenerator;
using Corvane::Data::LevelGenerator::LevelVariantError;

constexpr std::int32_t kA = TileTypeValues::RandomIdA;
constexpr std::int32_t kB = TileTypeValues::RandomIdB;
constexpr std::int32_t kCoin = TileTypeValues::NormalCoinId;

class CoinTileTest : public BoardTest {
protected:
    void TearDown() override {
        LevelCoinTileGenerator::SetCoinPercentageSource(nullptr);
        Corvane::Home::Level::LevelInfo::SetReplaceTilesSource(nullptr);
        BoardTest::TearDown();
    }
    static void UsePercentage(std::int32_t percentage) {
        LevelCoinTileGenerator::SetCoinPercentageSource([percentage] { return percentage; });
    }
    // One row of tiles, side by side: the ids in order.
    static std::vector<TileSpec> Row(const std::vector<std::int32_t>& ids) {
        std::vector<TileSpec> tiles;
        for (std::size_t i = 0; i < ids.size(); ++i)
            tiles.push_back({static_cast<std::int32_t>(2 * i), 0, 0, ids[i]});
        return tiles;
    }
    static std::vector<std::int32_t> Repeat(std::int32_t id, int count) {
        return std::vector<std::int32_t>(count, id);
    }
    static std::vector<std::int32_t> Concat(std::vector<std::int32_t> a, const std::vector<std::int32_t>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }
};

TEST_F(CoinTileTest, GroupCountRoundsTheShareUpToWholeTriples) {
    struct Case {
        std::int32_t tiles, percentage, groups;
    };
    const Case cases[] = {
        {90, 10, 3},   // 9 coin tiles exactly
        {100, 10, 4},  // 10 is not a multiple of three: 12
        {95, 5, 2},    // 4.75 rounds up to 5
        {95, 0, 0},    // no share, no coin
        {7, 100, 3},   // every tile: 7 rounds up to 9
        {0, 50, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.tiles) + " tiles at " + std::to_string(c.percentage) + "%");
        UsePercentage(c.percentage);
        EXPECT_EQ(LevelCoinTileGenerator().CalculateCoinGroupCount(c.tiles), c.groups);
    }
}

TEST_F(CoinTileTest, CoinTilesComeInTriplesFromOnePlaceholderGroupAtATime) {
    // 30 tiles: 12 of group A, 15 of group B, 3 fixed; 20% gives 6 coin tiles.
    auto board = MakeBoard(80, 4, Row(Concat(Concat(Repeat(kA, 12), Repeat(kB, 15)), Repeat(1001, 3))));
    UsePercentage(20);
    const auto before = TileIds(*board);

    auto coined = LevelCoinTileGenerator().GetCoinTileLevelPlayData(*board);
    EXPECT_EQ(TileIds(*board), before) << "the template is not changed";
    auto counts = TileCounts(*coined);
    EXPECT_EQ(counts[kCoin], 6);
    EXPECT_EQ(counts[1001], 3) << "fixed tiles never become coins";
    EXPECT_EQ((12 - counts[kA]) % 3, 0) << "each group loses whole triples";
    EXPECT_EQ((15 - counts[kB]) % 3, 0);
    EXPECT_EQ(counts[kA] + counts[kB], 21);
    for (const auto& t : coined->TileDatas()) {
        if (t->TileId() == kCoin) {
            EXPECT_TRUE(t->IsNormalTile());
        }
    }

    // A fresh generator on the same template picks the same places.
    auto again = LevelCoinTileGenerator().GetCoinTileLevelPlayData(*board);
    EXPECT_EQ(TileIds(*again), TileIds(*coined));
}

TEST_F(CoinTileTest, ANoCoinShareDrawsNothingAndMoreTriplesThanPlaceholdersStop) {
    auto board = MakeBoard(40, 4, Row(Concat(Repeat(kA, 6), Repeat(kB, 3))));
    UsePercentage(0);
    LevelCoinTileGenerator used;
    EXPECT_EQ(TileIds(*used.GetCoinTileLevelPlayData(*board)), TileIds(*board));
    // No number was drawn: the same generator now coins exactly as a fresh one does.
    UsePercentage(40);
    EXPECT_EQ(TileIds(*used.GetCoinTileLevelPlayData(*board)),
              TileIds(*LevelCoinTileGenerator().GetCoinTileLevelPlayData(*board)));

    UsePercentage(100);
    auto all = LevelCoinTileGenerator().GetCoinTileLevelPlayData(*board);
    EXPECT_EQ(TileCounts(*all)[kCoin], 9) << "every placeholder, then the generator stops";
}

TEST_F(CoinTileTest, APlaceholderGroupOfNoWholeTriplesKeepsItsRestAndTheLevelFailsToStart) {
    // Four of group A: one triple becomes coins, the last placeholder is never coined alone.
    auto board = MakeBoard(40, 4, Row(Concat(Repeat(kA, 4), Repeat(1001, 2))));
    UsePercentage(100);
    auto coined = LevelCoinTileGenerator().GetCoinTileLevelPlayData(*board);
    auto counts = TileCounts(*coined);
    EXPECT_EQ(counts[kCoin], 3);
    EXPECT_EQ(counts[kA], 1);

    // Through the game manager the lone placeholder is reported by the variant, and the level
    // being played stays.
    WriteTemplate(Record("ok", 40, 4, Row(Repeat(kA, 6))));
    WriteTemplate(Record("odd", 40, 4, Row(Concat(Repeat(kA, 4), Repeat(kB, 3)))));
    auto& game = Game();
    game.InitGame(Level({{"ok", "2|5|100|2"}}, LevelType::Coin));
    EXPECT_THROW(game.InitGame(Level({{"odd", "2|5|100|2"}}, LevelType::Coin)), LevelVariantError);
    EXPECT_EQ(game.GetLevelPlayDatas()[0]->TemplateId(), "ok");
}

// A rule that would turn a kind into 1025 wherever it runs.
class AlwaysReplace final : public Corvane::Home::Level::IReplaceTiles {
public:
    bool CanReplaceTiles() const override { return true; }
    std::vector<std::int32_t> GetReplaceTileIds() const override { return {1025}; }
    std::int32_t GetReplaceTileStrategy() const override { return 1; }
};

TEST_F(CoinTileTest, ACoinLevelGetsCoinTilesBeforeTheVariantAndNoEventTiles) {
    // 18 placeholders of group A and 9 of group B; 30% of 27 is 8.1, so 3 triples.
    WriteTemplate(Record("coin", 80, 4, Row(Concat(Repeat(kA, 18), Repeat(kB, 9)))));
    UsePercentage(30);
    auto& game = Game();

    auto coinLevel = Level({{"coin", "3|7|100|2"}}, LevelType::Coin);
    coinLevel.SetReplaceTiles({std::make_shared<AlwaysReplace>()});
    game.InitGame(coinLevel);
    auto counts = TileCounts(*game.GetLevelPlayDatas()[0]);
    EXPECT_EQ(counts[kCoin], 9);
    EXPECT_EQ(counts.count(1025), 0u) << "coin levels skip the event replacement";
    EXPECT_EQ(counts.count(kA) + counts.count(kB), 0u) << "the variant filled the rest";
    for (const auto& [id, count] : counts) EXPECT_EQ(count % 3, 0) << id;
    EXPECT_EQ(game.GetNumberByTileId(1025), 0);

    auto normalLevel = Level({{"coin", "3|7|100|2"}});
    normalLevel.SetReplaceTiles({std::make_shared<AlwaysReplace>()});
    game.InitGame(normalLevel);
    counts = TileCounts(*game.GetLevelPlayDatas()[0]);
    EXPECT_EQ(counts.count(kCoin), 0u) << "only coin levels get coin tiles";
    EXPECT_GT(counts[1025], 0);
    EXPECT_EQ(game.GetNumberByTileId(1025), counts[1025]);
}

}  // namespace cointest
