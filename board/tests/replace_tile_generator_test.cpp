// Event tile replacement: which kind gives way under each strategy, tiles already of an event id,
// rules that run out of kinds, golden shells, and the same board, rules and seed giving the same
// result.
#include "board/generators/replace_tile_generator.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "board/data/debuff_data.h"
#include "board/data/level_golden_tile_helper.h"
#include "board/data/tile_type_values.h"
#include "board/generators/replace_tile_strategy.h"
#include "board/tests/game_test_support.h"

namespace replacetest {

using namespace boardgametest;
using Corvane::Data::LevelGoldenTileHelper;
using Corvane::Data::TileTypeValues;
using Corvane::Data::ReplaceTiles::ReplaceTileGenerator;
using Corvane::Data::ReplaceTiles::Strategy::ReplaceTileStrategy;
using Corvane::Home::Level::ReplaceTilesList;

class Rule final : public Corvane::Home::Level::IReplaceTiles {
public:
    Rule(std::vector<std::int32_t> ids, std::int32_t strategy, bool can = true)
        : ids_(std::move(ids)), strategy_(strategy), can_(can) {}
    bool CanReplaceTiles() const override { return can_; }
    std::vector<std::int32_t> GetReplaceTileIds() const override { return ids_; }
    std::int32_t GetReplaceTileStrategy() const override { return strategy_; }

private:
    std::vector<std::int32_t> ids_;
    std::int32_t strategy_;
    bool can_;
};

ReplaceTilesList Rules(std::vector<std::shared_ptr<Rule>> rules) {
    return ReplaceTilesList(rules.begin(), rules.end());
}

std::shared_ptr<Rule> MakeRule(std::vector<std::int32_t> ids, ReplaceTileStrategy strategy) {
    return std::make_shared<Rule>(std::move(ids), static_cast<std::int32_t>(strategy));
}

// A kind on the board: how many of its tiles lie open and how many lie under a cover tile.
struct Kind {
    std::int32_t id;
    int open;
    int covered;
};

class ReplaceTest : public BoardTest {
protected:
    void TearDown() override {
        LevelGoldenTileHelper::SetGoldenTileIdsSource(nullptr);
        BoardTest::TearDown();
    }

    // Kinds in order, each tile in a column of its own; covered tiles lie under one cover tile of
    // coverId on layer 1.
    std::unique_ptr<LevelPlayData> Board(const std::vector<Kind>& kinds, std::int32_t coverId = 1009) const {
        std::vector<TileSpec> tiles;
        std::int32_t x = 0;
        for (const auto& k : kinds) {
            for (int i = 0; i < k.open; ++i, x += 2) tiles.push_back({x, 0, 0, k.id});
            for (int i = 0; i < k.covered; ++i, x += 2) {
                tiles.push_back({x, 0, 0, k.id});
                tiles.push_back({x, 0, 1, coverId});
            }
        }
        return MakeBoard(x + 2, 4, tiles);
    }
};

TEST_F(ReplaceTest, EachStrategyPicksItsKind) {
    struct Case {
        std::string name;
        ReplaceTileStrategy strategy;
        std::vector<Kind> kinds;
        std::int32_t replaced;  // the kind that becomes 1025
    };
    const std::vector<Case> cases = {
        // The first kind shows 6 open tiles, the second 4: the second qualifies.
        {"surface less than five",
         ReplaceTileStrategy::SurfaceLessThanFive,
         {{1001, 6, 0}, {1002, 4, 2}},
         1002},
        // No kind shows four or fewer: the last kind met.
        {"surface less than five, none",
         ReplaceTileStrategy::SurfaceLessThanFive,
         {{1001, 6, 0}, {1002, 5, 0}, {1003, 6, 0}},
         1003},
        // A kind with no open tile beats all others.
        {"not on surface, hidden kind",
         ReplaceTileStrategy::NotOnSurface,
         {{1001, 1, 2}, {1002, 0, 3}, {1003, 3, 0}},
         1002},
        // Every kind shows: the fewest, the first met on ties.
        {"not on surface, ties",
         ReplaceTileStrategy::NotOnSurface,
         {{1001, 3, 0}, {1002, 2, 1}, {1003, 2, 4}},
         1002},
        // Only open kinds count: the hidden one is never chosen.
        {"surface least",
         ReplaceTileStrategy::SurfaceLeast,
         {{1002, 0, 3}, {1001, 3, 0}, {1003, 1, 2}},
         1003},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto board = Board(c.kinds);
        const auto before = TileCounts(*board);
        ReplaceTileGenerator generator;
        auto replaced = generator.ReplaceTiles(*board, Rules({MakeRule({1025}, c.strategy)}), 4);
        auto after = TileCounts(*replaced);
        EXPECT_EQ(after.count(c.replaced), 0u) << "every tile of the chosen kind gives way";
        EXPECT_EQ(after[1025], before.at(c.replaced));
        EXPECT_EQ(generator.GetNumberByTileId(1025), before.at(c.replaced));
        EXPECT_EQ(TileCounts(*board), before) << "the given board is not changed";
    }
}

TEST_F(ReplaceTest, TilesAlreadyOfAnEventIdAreListedAndNotReplacedAgain) {
    auto board = Board({{1001, 3, 0}, {1025, 3, 0}, {1002, 3, 0}});
    ReplaceTileGenerator generator;
    auto replaced =
        generator.ReplaceTiles(*board, Rules({MakeRule({1025, 1026}, ReplaceTileStrategy::NotOnSurface)}), 0);
    auto counts = TileCounts(*replaced);
    EXPECT_EQ(counts[1025], 3) << "no other kind became 1025";
    EXPECT_EQ(generator.GetNumberByTileId(1025), 3);
    EXPECT_EQ(counts[1026], 3);
    EXPECT_EQ(generator.GetNumberByTileId(1026), 3);
    EXPECT_EQ(generator.GetNumberByTileId(1029), 0);
}

TEST_F(ReplaceTest, RulesRunOutOfKindsAndSkippedRulesChangeNothing) {
    // The cover tiles are of a kind too: two open kinds in all.
    auto board = Board({{1001, 3, 0}, {1002, 0, 3}}, 1002);
    ReplaceTileGenerator generator;
    auto replaced =
        generator.ReplaceTiles(*board,
                               Rules({std::make_shared<Rule>(std::vector<std::int32_t>{1027}, 1, false),
                                      MakeRule({1025, 1026, 1028}, ReplaceTileStrategy::SurfaceLeast)}),
                               9);
    auto counts = TileCounts(*replaced);
    EXPECT_EQ(counts.count(1027), 0u) << "a rule that cannot replace is skipped";
    EXPECT_EQ(counts[1025] + counts[1026], 9);
    EXPECT_EQ(counts.count(1001) + counts.count(1002), 0u);
    EXPECT_EQ(generator.GetNumberByTileId(1028), 0) << "the third id finds no kind left";

    ReplaceTileGenerator none;
    EXPECT_EQ(TileIds(*none.ReplaceTiles(*board, {}, 9)), TileIds(*board));
}

TEST_F(ReplaceTest, OnlyNormalKindsGiveWay) {
    // A blocker and a skill tile, both hidden, would win "not on surface": replacing them would
    // leave event tiles that can never make a triple.
    auto board = MakeBoard(20, 4,
                           {{0, 0, 0, 10010},
                            {0, 0, 1, 1001},
                            {2, 0, 0, 1},
                            {2, 0, 1, 1001},
                            {4, 0, 0, 1001},
                            {6, 0, 0, 1002},
                            {8, 0, 0, 1002},
                            {10, 0, 0, 1002}});
    ReplaceTileGenerator generator;
    auto replaced =
        generator.ReplaceTiles(*board, Rules({MakeRule({1025}, ReplaceTileStrategy::NotOnSurface)}), 0);
    auto counts = TileCounts(*replaced);
    EXPECT_EQ(counts[10010], 1);
    EXPECT_EQ(counts[1], 1);
    EXPECT_EQ(counts[1025], 3);
    EXPECT_EQ(counts.count(1001), 0u);
}

TEST_F(ReplaceTest, TheSameSeedGivesTheSameBoardAndUnknownStrategiesDrawAsRandom) {
    auto board = Board({{1001, 3, 0}, {1002, 3, 0}, {1003, 3, 0}, {1004, 3, 0}, {1005, 3, 0}});
    auto run = [&](std::int32_t strategy, std::int32_t seed) {
        ReplaceTileGenerator generator;
        return TileIds(*generator.ReplaceTiles(
            *board, Rules({std::make_shared<Rule>(std::vector<std::int32_t>{1025, 1026}, strategy)}), seed));
    };
    const auto random = run(1, 21);
    EXPECT_EQ(run(1, 21), random);
    for (std::int32_t strategy : {0, 5, -3, 99}) EXPECT_EQ(run(strategy, 21), random) << strategy;
    bool anotherSeedDiffers = false;
    for (std::int32_t seed = 22; seed < 40 && !anotherSeedDiffers; ++seed)
        anotherSeedDiffers = run(1, seed) != random;
    EXPECT_TRUE(anotherSeedDiffers) << "the seed drives the random choice";
}

TEST_F(ReplaceTest, GoldenTilesGetOneShellEach) {
    LevelGoldenTileHelper::SetGoldenTileIdsSource([] { return std::vector<std::int32_t>{1025}; });
    auto board = Board({{1001, 3, 0}, {1002, 3, 0}});
    // A tile that already carries a debuff keeps it.
    auto sand = std::make_shared<Corvane::Data::DebuffData>(TileTypeValues::DebuffSandId, GameModels());
    board->MutableDebuffDatas().push_back(sand);
    board->TileDatas()[0]->SetDebuffData(sand);
    sand->AddAssociatedTile(board->TileDatas()[0]);

    ReplaceTileGenerator generator;
    // Shells are laid after every rule: the second rule must not give the golden tiles a second one.
    auto replaced =
        generator.ReplaceTiles(*board,
                               Rules({MakeRule({1025}, ReplaceTileStrategy::SurfaceLessThanFive),
                                      MakeRule({1026}, ReplaceTileStrategy::SurfaceLessThanFive)}),
                               0);
    int shells = 0;
    for (const auto& d : replaced->DebuffDatas()) {
        if (d->DebuffId() != TileTypeValues::DebuffGoldenShellId) continue;
        ++shells;
        ASSERT_EQ(d->AssociatedTileCount(), 1u);
        const auto tile = d->GetAssociatedTiles()[0];
        EXPECT_EQ(tile->TileId(), 1025);
        EXPECT_EQ(tile->GetDebuffData(), d);
    }
    EXPECT_EQ(shells, 2) << "three golden tiles, one of them under sand";
    const auto& first = replaced->TileDatas()[0];
    EXPECT_EQ(first->TileId(), 1025);
    ASSERT_NE(first->GetDebuffData(), nullptr);
    EXPECT_EQ(first->GetDebuffData()->DebuffId(), TileTypeValues::DebuffSandId);
    EXPECT_EQ(board->DebuffDatas().size(), 1u) << "the given board is not changed";
}

}  // namespace replacetest

namespace replacetest {

TEST_F(ReplaceTest, AnEventIdWithoutATileModelIsLeftOutAndReported) {
    auto board = Board({{1001, 3, 0}, {1002, 3, 0}});
    ReplaceTileGenerator generator;
    auto replaced = generator.ReplaceTiles(
        *board, Rules({MakeRule({3005, 1025}, ReplaceTileStrategy::SurfaceLessThanFive)}), 0);
    auto counts = TileCounts(*replaced);
    EXPECT_EQ(counts.count(3005), 0u);
    EXPECT_EQ(counts[1025], 3) << "the next id still takes the first kind";
    EXPECT_EQ(counts[1002], 3);
    EXPECT_EQ(Fatals("no tile model for TileId 3005").size(), 1u);
}

}  // namespace replacetest
