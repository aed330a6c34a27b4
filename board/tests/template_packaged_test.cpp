// The packaged levels: every listed template loads, and together they span the sizes, layers,
// towers and debuffs the game is meant to show.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "board/data/data_persist_helper.h"
#include "board/data/resources_template_info.h"
#include "board/data/tile_type_values.h"
#include "board/tests/board_data_support.h"
#include "level/loading/level_template_files.h"

namespace {

using namespace Corvane::Data;
using namespace Corvane::Persist;
using boardtest::BoardDataTest;

using PackagedLevelsTest = BoardDataTest;

TEST_F(PackagedLevelsTest, EveryListedTemplateLoadsAsAClearableBoard) {
    auto list = LevelTemplateFiles::LoadPackagedTemplateList();
    ASSERT_GE(list.Templates.size(), 30u);
    // smallest starts at the highest possible value so that the first board replaces it. The three
    // counters grow by the 0 or 1 of a comparison.
    std::size_t smallest = SIZE_MAX, largest = 0, withTowers = 0, withDebuffs = 0, layered = 0;
    for (const auto& id : list.Templates) {
        SCOPED_TRACE(id);
        auto board = LevelTemplateFiles::LoadTileLevelPlayData(id, Models());
        // The checks below dereference board, so a missing one ends the test here, with the trace
        // naming the template.
        ASSERT_TRUE(board);
        EXPECT_EQ(board->TemplateId(), id);
        std::size_t count = board->TileDatas().size();
        smallest = std::min(smallest, count);
        largest = std::max(largest, count);
        layered += board->MaxZ() >= 3;
        // Normal tiles (and placeholders) leave only in triples; blockers and skill tiles need not.
        std::map<std::int32_t, int> kinds;
        std::size_t normals = 0;
        // Collecting pointers in a set counts a tower once however many tiles refer to it.
        std::set<const TileTowerData*> towers;
        bool anyOpen = false;
        for (const auto& t : board->TileDatas()) {
            if (t->IsNormalTile()) {
                ++kinds[t->TileId()];
                ++normals;
            }
            if (t->TowerData()) towers.insert(t->TowerData().get());
            anyOpen = anyOpen || !t->HasCover();
        }
        EXPECT_TRUE(anyOpen);
        // Six tiles of a kind pass, as 6 % 3 is 0; seven leave 1 and fail.
        for (const auto& [kind, n] : kinds) EXPECT_EQ(n % 3, 0) << "tile id " << kind;
        EXPECT_EQ(static_cast<std::size_t>(board->InitialNormalTileTotalCount()), normals);
        withTowers += !towers.empty();
        for (const auto& d : board->DebuffDatas()) EXPECT_EQ(d->AssociatedTileCount(), 1u);
        withDebuffs += !board->DebuffDatas().empty();
    }
    // These bounds describe the whole list, not a single board: at least one board has 33 tiles or
    // fewer and at least one has 300 or more. Removing a level from the list can therefore break
    // them.
    EXPECT_LE(smallest, 33u);
    EXPECT_GE(largest, 300u);
    EXPECT_GE(withTowers, 10u);
    EXPECT_GE(withDebuffs, 3u);
    EXPECT_GE(layered, 10u);
}

TEST_F(PackagedLevelsTest, ATemplateListThatIsNotAListIsAnError) {
    EXPECT_EQ(ResourcesTemplateInfo::FromJson(R"({"Templates": ["a", "b", "a"]})", "t").Templates,
              (std::set<std::string>{"a", "b"}));
    // In turn: a bare array, a string where the list belongs, a number as an entry, and JSON that
    // ends early.
    for (const char* bad : {"[]", R"({"Templates": "a"})", R"({"Templates": [1]})", "{"}) {
        EXPECT_THROW(ResourcesTemplateInfo::FromJson(bad, "t"), std::runtime_error) << bad;
    }
    EXPECT_TRUE(ResourcesTemplateInfo().Templates.empty());
}

}  // namespace
