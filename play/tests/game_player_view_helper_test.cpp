// The play screen's registry and shared state: views by interface, tile views with the matched
// counts, the per-level counters and the path and parabola helpers.
#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <string>

#include "play/tests/play_fixture.h"
#include "play/view/game_view_service.h"

namespace playtest {
namespace {

using Corvane::GamePlayer::View::GameViewService;

class GamePlayerViewHelperTest : public PlayTest {};

// The registry is asked for the interface while a derived object is registered, so the pointer
// that comes back must be the interface's own.
struct IBoardSink {
    virtual ~IBoardSink() = default;
};
struct BoardSink : IBoardSink {};

TEST(GameViewServiceTest, FindsByInterfaceReplacesAndRefusesAnotherKind) {
    GameViewService service;
    EXPECT_EQ(service.GetObj<IBoardSink>(), nullptr);
    BoardSink first, second;
    service.RegisterObj<IBoardSink>(&first);
    service.RegisterObj<IBoardSink>(&second);
    EXPECT_EQ(service.GetObj<IBoardSink>(), &second);
    int other = 0;
    // The key is the interface's type and the value an std::any. An int* stored under that key
    // replaces the sink, and the cast back then throws instead of giving null.
    service.RegisterObj(typeid(IBoardSink), std::any(&other));
    EXPECT_THROW(service.GetObj<IBoardSink>(), std::bad_any_cast);
}

TEST_F(GamePlayerViewHelperTest, RemovingCountsOnlyTilesThatHadAViewAndTheLastGroupIsUnderFour) {
    std::vector<TileDataPtr> tiles;
    // Four tiles put the count one above the last group: 4 is not under four, and a single removal
    // brings it to 3.
    for (int i = 0; i < 4; ++i) tiles.push_back(Tile(2 * i, 0, 0));
    LayOut(tiles);
    for (const auto& t : tiles) ASSERT_NE(Create(t), nullptr);
    EXPECT_EQ(GamePlayerViewHelper::GetLeftTileCount(), 4);
    EXPECT_FALSE(GamePlayerViewHelper::IsLastGroupTiles());

    // No view was made for this tile, so removing it must not add to the matched counts.
    GamePlayerViewHelper::RemoveTileView(Tile(20, 20, 0));
    EXPECT_TRUE(GamePlayerViewHelper::GetMatchTileInfo().empty());
    GamePlayerViewHelper::RemoveTileView(tiles[0]);
    // The view is already gone, so this second removal counts nothing: the count stays at 1 and
    // three tiles are left.
    GamePlayerViewHelper::RemoveTileView(tiles[0]);
    EXPECT_EQ(GamePlayerViewHelper::GetMatchTileInfo().at(-10), 1);
    EXPECT_TRUE(GamePlayerViewHelper::IsLastGroupTiles());

    GamePlayerViewHelper::ClearTileViews();
    EXPECT_EQ(GamePlayerViewHelper::GetLeftTileCount(), 0);
    EXPECT_TRUE(GamePlayerViewHelper::GetMatchTileInfo().empty());
}

TEST_F(GamePlayerViewHelperTest, LevelCountersAndTheBagSpringAdLimit) {
    GamePlayerViewHelper::SetFirstDeadEndLevelProgress(30);
    // The first value sticks until it is cleaned; -1 then means that none is recorded.
    GamePlayerViewHelper::SetFirstDeadEndLevelProgress(55);
    EXPECT_EQ(GamePlayerViewHelper::GetFirstDeadEndLevelProgress(), 30);
    GamePlayerViewHelper::CleanFirstDeadEndLevelProgress();
    EXPECT_EQ(GamePlayerViewHelper::GetFirstDeadEndLevelProgress(), -1);

    struct Limit {
        const char* value;  // null: the default
        int allowed;        // -1: any number
    };
    // The row with the default has to come first, because the game values set by a later row are
    // not undone between rows.
    for (const Limit l : {Limit{nullptr, 1}, Limit{"0", 0}, Limit{"2", 2}, Limit{"-1", -1}}) {
        if (l.value) SetGameValues({{"reward_buy_ad_bag_spring_game_count", l.value}});
        GamePlayerViewHelper::ClearBoughtBagSpringAdCount();
        int bought = 0;
        // The cap of 10 ends the loop for -1, where the ad stays on offer. With "2" the check
        // passes at 0 and 1 bought and fails at 2.
        while (GamePlayerViewHelper::CanShowBagSpringAd() && bought < 10) {
            GamePlayerViewHelper::IncreaseBoughtBagSpringAdCount();
            ++bought;
        }
        EXPECT_EQ(bought, l.allowed == -1 ? 10 : l.allowed) << (l.value ? l.value : "default");
    }
}

TEST_F(GamePlayerViewHelperTest, PathsBendToAlternateSidesAndParabolaFormulasHold) {
    const engine::Vector3 a{0, 0, 0}, b{10, 4, 0};
    const auto first = GamePlayerViewHelper::NextPathControl(a, b);
    // The same arguments give the other side, so the helper keeps state between calls and the
    // order of these two matters.
    const auto second = GamePlayerViewHelper::NextPathControl(a, b);
    EXPECT_GT(first.x, 0);
    EXPECT_LT(second.x, 0);
    // (b - a) / n for some n from 2 to 7: along the flight, not added to its start.
    EXPECT_NEAR(first.y / first.x, 0.4, 1e-5);
    // With n = 4, for example, the control is (2.5, 1, 0), and 10 / 2.5 gives 4 back.
    const float n = 10 / first.x;
    EXPECT_NEAR(n, std::round(n), 1e-4);
    EXPECT_GE(n, 2);
    EXPECT_LE(n, 7);

    // The five points are at t = 0.2 to 1, so the start is left out and the last point is b. The
    // first has y = 3.2 + 0.16 = 3.36.
    const auto path = GamePlayerViewHelper::Bezier2Path(a, {5, 10, 0}, b);
    ASSERT_EQ(path.size(), 5u);
    EXPECT_FLOAT_EQ(path.back().x, 10);
    EXPECT_FLOAT_EQ(path[0].y, 0.32f * 10 + 0.04f * 4);  // 2 t (1 - t) c + t^2 b at t = 0.2

    // The first two checks are inverse to each other: a height of 1 gives the top at 6 / 8 = 0.75,
    // and 0.75 gives the height 1 back. Level ends give 0.
    EXPECT_FLOAT_EQ(GamePlayerViewHelper::GetParabolaTopX({0, 0, 0}, {4, 2, 0}, 1), (2 + 4.0f) / 8);
    EXPECT_FLOAT_EQ(GamePlayerViewHelper::GetParabolaHeightByTopX({0, 0, 0}, {4, 2, 0}, 0.75f), 2.0f / 2);
    EXPECT_FLOAT_EQ(GamePlayerViewHelper::GetParabolaHeightByTopX({0, 1, 0}, {4, 1, 0}, 0.75f), 0);
    // Halfway, the straight line is at y = 1, and the full height of 1 comes on top of it.
    EXPECT_FLOAT_EQ(GamePlayerViewHelper::Parabola({0, 0, 0}, {4, 2, 0}, 1, 0.5f).y, 1 + 1);
}

}  // namespace
}  // namespace playtest
