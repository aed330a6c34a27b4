// Every packaged level can be won from the fixed seeds: a search over taps finds an order that
// clears the board, and that order played through the tap pass ends every part in a win.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/data/resources_template_info.h"
#include "board/game/part_end_helper.h"
#include "board/game/tile_tap_rules.h"
#include "board/services/bag_service.h"
#include "board/tests/game_test_support.h"
#include "board/tests/winnable_search.h"

namespace winnabletest {

using namespace boardgametest;
using Corvane::GamePlayer::Data::Handlers::Helper::TileTapRules;
using Corvane::GamePlayer::Data::IServices::Dori::IBagDataService;
using Corvane::GamePlayer::Data::Managers::PartEnd;
using Corvane::GamePlayer::Data::Managers::PartEndHelper;

// One fixed seed, with the kinds of both placeholder groups, per test.
class WinnableLevelsTest : public BoardTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(WinnableLevelsTest, EveryPackagedLevelIsWonFromTheSeed) {
    const auto templates = Corvane::Persist::ResourcesTemplateInfo::LoadPackaged().Templates;
    ASSERT_GE(templates.size(), 30u);
    const std::string& parameter = GetParam();
    auto& game = GameManager::Instance();
    for (const auto& id : templates) {
        SCOPED_TRACE(id + " " + parameter);
        game.InitGame(Level({{id, parameter}}));
        auto& board = *game.GetLevelPlayDatas()[0];
        TileTapRules::RefreshTapResponse(board);
        const int capacity =
            game.GetDataLocatorForAutoTest().LocateService<IBagDataService>()->GetBagMaxCount();
        auto found = WinnableSearch::Solve(board, capacity);
        ASSERT_TRUE(found.Found) << found.Why << " after " << found.Expanded << " positions";

        for (std::size_t i = 0; i < found.Taps.size(); ++i) {
            auto result = game.OnClickTile(found.Taps[i]);
            TileTapRules::RefreshTapResponse(board);
            ASSERT_FALSE(result.Actions.empty()) << "tap " << i << " was refused";
            const auto end = PartEndHelper::Decide(game);
            ASSERT_EQ(end, i + 1 == found.Taps.size() ? PartEnd::Won : PartEnd::Playing) << "after tap " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(FixedSeeds, WinnableLevelsTest,
                         ::testing::Values("6|1|100|6", "8|2|100|8", "10|3|100|10"));

}  // namespace winnabletest
