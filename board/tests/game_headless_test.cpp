// Headless play of a packaged level: the packaged template and models, a variant from the seeded
// level random, then taps until the level is won, or until the tray is full.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "board/game/part_end_helper.h"
#include "board/services/bag_service.h"
#include "board/services/tile_service.h"
#include "board/tests/game_test_support.h"
#include "board/tests/winnable_search.h"

namespace headlesstest {

using namespace boardgametest;
using namespace Corvane::GamePlayer::Data::ActionModels;
using Corvane::Config::AreaEnum;
using Corvane::GamePlayer::Data::IServices::Dori::IBagDataService;
using Corvane::GamePlayer::Data::IServices::Dori::ITileDataService;
using Corvane::GamePlayer::Data::IServices::Game::PartStatus;
using Corvane::GamePlayer::Data::Managers::PartEnd;
using Corvane::GamePlayer::Data::Managers::PartEndHelper;

class HeadlessTest : public BoardTest {
protected:
    GameManager& StartFirstLevel() {
        auto& game = Game();
        game.InitGame(Level({{"T1", "6|11|100|6"}}));
        return game;
    }
    // Reads part 0 whatever the current part is, which suits the one-part level above. InitGame
    // must have run first, because the entry is dereferenced unchecked.
    static LevelPlayData& Board() { return *Game().GetLevelPlayDatas()[0]; }
    static TileDataList OpenTiles() {
        return Game()
            .GetDataLocatorForAutoTest()
            .LocateService<ITileDataService>()
            ->GetHighlightNormalTiles();
    }
    static IBagDataService* Tray() {
        return Game().GetDataLocatorForAutoTest().LocateService<IBagDataService>();
    }
};

TEST_F(HeadlessTest, APackagedLevelIsPlayedByTapsToAWin) {
    auto& game = StartFirstLevel();
    ASSERT_EQ(Board().TemplateId(), "T1");
    std::map<std::int32_t, int> kinds;
    for (const auto& t : Board().TileDatas()) {
        // The manager tests write placeholders as the negative id -10, so one left undealt would
        // fail the lower bound here.
        ASSERT_TRUE(t->IsNormalTile() && t->TileId() >= 1001) << "every placeholder was given a kind";
        ++kinds[t->TileId()];
    }
    EXPECT_EQ(kinds.size(), 6u);

    // The plan is made once, before the first tap, and its entries are passed straight to
    // OnClickTile, so they have to be followed in order on this same board.
    auto plan = WinnableSearch::Solve(Board());
    ASSERT_TRUE(plan.Found) << plan.Why;
    for (std::size_t i = 0; i < plan.Taps.size(); ++i) {
        SCOPED_TRACE("tap " + std::to_string(i));
        const auto& tile = plan.Taps[i];
        // Counts single tiles of the tapped kind, not pairs, and does so before the tap because a
        // triple takes its tiles out of the tray.
        int pairs = 0;
        for (const auto& t : Tray()->GetBagTiles()) pairs += t->TileId() == tile->TileId();
        const auto countBefore = Tray()->GetBagTilesCount();

        auto result = game.OnClickTile(tile);
        ASSERT_FALSE(result.Actions.empty());
        auto* move = ActionAs<MoveActionModel>(result.Actions[0]);
        ASSERT_NE(move, nullptr);
        EXPECT_EQ(move->TileData, tile);
        EXPECT_EQ(move->From, AreaEnum::CoreArea);
        EXPECT_EQ(move->To, AreaEnum::BagArea);
        for (const auto& opened : move->UpdatedTiles) EXPECT_FALSE(opened->HasCover());
        // With two of the kind waiting, the tapped tile completes a triple. From a tray of 5 the
        // count goes 5 + 1 - 3 = 3, which is countBefore - 2.
        if (pairs == 2) {
            ASSERT_EQ(TypesOf(result.Actions),
                      (std::vector<TileActionType>{TileActionType::Move, TileActionType::BagMatch}));
            auto* match = ActionAs<BagMatchActionModel>(result.Actions[1]);
            for (const auto& t : match->Match3Tiles) EXPECT_EQ(t->TileId(), tile->TileId());
            EXPECT_EQ(Tray()->GetBagTilesCount(), countBefore - 2);
        } else {
            ASSERT_EQ(TypesOf(result.Actions), std::vector<TileActionType>{TileActionType::Move});
            EXPECT_EQ(Tray()->GetBagTilesCount(), countBefore + 1);
        }
        // Checked after each tap, so a tray that fills up or a win that comes early fails at that
        // tap. In a plan of three taps only i = 2 may give Won.
        EXPECT_EQ(PartEndHelper::Decide(game), i + 1 == plan.Taps.size() ? PartEnd::Won : PartEnd::Playing);
    }
    EXPECT_EQ(game.GetPartStatus(), PartStatus::Success);
    EXPECT_TRUE(Board().TileDatas().empty());
}

TEST_F(HeadlessTest, TapsOfSevenDifferentKindsFillTheTrayAndLoseThePart) {
    auto& game = StartFirstLevel();
    std::vector<std::int32_t> taken;
    // No triple forms, so each tap adds one tile and `taken` mirrors the tray. A kind may be taken
    // twice, so the seven tiles can be of as few as four kinds (2 + 2 + 2 + 1).
    while (Tray()->GetBagTilesCount() < 7) {
        // An open tile of a kind the tray holds fewer than two of: no triple forms.
        TileDataPtr next;
        // The open tiles are fetched again on each round because a tap can uncover others. If none
        // qualifies, `next` stays null and the assert stops the test before the tap.
        for (const auto& t : OpenTiles()) {
            if (std::count(taken.begin(), taken.end(), t->TileId()) < 2) {
                next = t;
                break;
            }
        }
        ASSERT_NE(next, nullptr) << "an open tile that makes no triple";
        taken.push_back(next->TileId());
        auto result = game.OnClickTile(next);
        ASSERT_EQ(TypesOf(result.Actions), std::vector<TileActionType>{TileActionType::Move});
    }
    EXPECT_EQ(game.GetPartStatus(), PartStatus::Failed);
    EXPECT_TRUE(game.IsBagFull());
    EXPECT_EQ(PartEndHelper::Decide(game), PartEnd::OutOfSpace);
    // The front tile needs a board that still has an open tile. An empty action list and a count
    // still at 7 together show that the tap changed nothing.
    auto refused = game.OnClickTile(OpenTiles().front());
    EXPECT_TRUE(refused.Actions.empty()) << "a lost part takes no taps";
    EXPECT_EQ(Tray()->GetBagTilesCount(), 7);
}

}  // namespace headlesstest
