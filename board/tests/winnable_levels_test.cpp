// Every packaged level can be won from the fixed seeds with the shipped configuration, the tower
// re-deal included: a search over taps finds an order that clears the board and that order is
// played through the tap pass. When a re-deal has moved tiles so that the rest of the order no
// longer clears the board, the order with the two tiles traded in it too is tried, and failing
// that the search starts again from the board and tray as they then stand. Every part ends in a
// win.
#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

#include "board/data/resources_template_info.h"
#include "board/game/part_end_helper.h"
#include "board/services/bag_service.h"
#include "board/tests/game_test_support.h"
#include "board/tests/winnable_search.h"
#include "level/loading/level_template_files.h"

namespace winnabletest {

using namespace boardgametest;
using namespace Corvane::GamePlayer::Data::ActionModels;
using Corvane::GamePlayer::Data::IServices::Dori::IBagDataService;
using Corvane::GamePlayer::Data::Managers::PartEnd;
using Corvane::GamePlayer::Data::Managers::PartEndHelper;

// One fixed seed, with the kinds of both placeholder groups, per test.
class WinnableLevelsTest : public BoardTest, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        UseShippedGameValues();
    }
};

// The re-deal is the only rule that puts an update ahead of the tap's own move.
bool Redealt(const TileActionList& actions) {
    return !actions.empty() && ActionAs<UpdateTileActionModel>(actions.front());
}

TEST_P(WinnableLevelsTest, EveryPackagedLevelIsWonFromTheSeed) {
    const auto templates = Corvane::Persist::LevelTemplateFiles::LoadPackagedTemplateList().Templates;
    ASSERT_GE(templates.size(), 30u);
    const std::string& parameter = GetParam();
    auto& game = Game();
    int redeals = 0, searches = 0;
    for (const auto& id : templates) {
        SCOPED_TRACE(id + " " + parameter);
        game.InitGame(Level({{id, parameter}}));
        auto& board = *game.GetLevelPlayDatas()[0];
        auto& tray = *game.GetDataLocatorForAutoTest().LocateService<IBagDataService>();
        const int capacity = tray.GetBagMaxCount();
        auto found = WinnableSearch::Solve(board, capacity);
        ASSERT_TRUE(found.Found) << found.Why << " after " << found.Expanded << " positions";

        for (std::size_t next = 0, taps = 0; PartEndHelper::Decide(game) == PartEnd::Playing; ++taps) {
            ASSERT_LT(next, found.Taps.size())
                << "the order ended before the level, after " << taps << " taps";
            auto result = game.OnClickTile(found.Taps[next++]);
            ASSERT_FALSE(result.Actions.empty()) << "tap " << taps << " was refused";
            if (!Redealt(result.Actions) || PartEndHelper::Decide(game) != PartEnd::Playing) continue;
            ++redeals;
            // The two tiles traded places: the rest of the order as it was, or with the two
            // traded as well (the same places opened in the same order), may still clear it.
            std::vector<TileDataPtr> rest(found.Taps.begin() + static_cast<std::ptrdiff_t>(next),
                                          found.Taps.end());
            if (WinnableSearch::StillWins(board, capacity, tray.GetBagTiles(), rest)) continue;
            const auto& traded = ActionAs<UpdateTileActionModel>(result.Actions.front())->UpdatedTiles;
            for (auto& t : rest) t = t == traded[0] ? traded[1] : t == traded[1] ? traded[0] : t;
            if (WinnableSearch::StillWins(board, capacity, tray.GetBagTiles(), rest)) {
                found.Taps.assign(rest.begin(), rest.end());
                next = 0;
                continue;
            }
            ++searches;
            found = WinnableSearch::Solve(board, capacity, 200'000, tray.GetBagTiles());
            ASSERT_TRUE(found.Found) << "after the re-deal of tap " << taps << ": " << found.Why;
            next = 0;
        }
        ASSERT_EQ(PartEndHelper::Decide(game), PartEnd::Won);
    }
    EXPECT_GT(redeals, 0) << "the shipped configuration switches the tower re-deal on";
    std::cout << "[ won      ] " << templates.size() << " levels, " << redeals << " re-deals, " << searches
              << " of them searched again\n";
}

INSTANTIATE_TEST_SUITE_P(FixedSeeds, WinnableLevelsTest,
                         ::testing::Values("6|1|100|6", "8|2|100|8", "10|3|100|10"), [](const auto& info) {
                             // "A|seed|towerLuck|B": named by the seed.
                             const auto& text = info.param;
                             const auto first = text.find('|');
                             return "Seed" + text.substr(first + 1, text.find('|', first + 1) - first - 1);
                         });

}  // namespace winnabletest
