// Skill tiles tapped through the tap pass: which tiles each skill takes, where they go, and the
// skill's action model.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "board/boosters/skill_service.h"
#include "board/config/board_models.h"
#include "board/services/bag_service.h"
#include "board/services/stage_service.h"
#include "board/services/tile_service.h"
#include "board/tests/game_test_support.h"

namespace skilltest {

using namespace boardgametest;
using namespace Corvane::GamePlayer::Data::ActionModels;
using Corvane::Config::SkillType;
using Corvane::Config::TileModelSoSkill;
using Corvane::GamePlayer::Data::IServices::Dori::IBagDataService;
using Corvane::GamePlayer::Data::IServices::Dori::IStageDataService;
using Corvane::GamePlayer::Data::IServices::Skill::ISkillViewService;
using Skill::SkillActionModel;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAreArray;

// These numbers are tile ids and at the same time the ids under which the skill models are looked
// up, as SetTargetCount(Bomb, 3) shows. The crate serves as cover and as a tile the skills under
// test leave alone.
constexpr std::int32_t Bomb = 1, Propeller = 2, Spring = 3, BagBomb = 4, Magic = 10, Magnet = 11,
                       Crate = 10042;

class SkillTest : public BoardTest {
protected:
    // The template has to be written before InitGame, which asks for it by its id "skl". The game
    // object is a shared one, so a second Start reuses it with a new board.
    GameManager& Start(const std::vector<TileSpec>& tiles) {
        WriteTemplate(Record("skl", 16, 8, tiles));
        auto& game = Game();
        game.InitGame(Level({{"skl", "1|0|0|1"}}));
        return game;
    }
    // Looks up part 0 afresh on each call; Start begins a new level, so a tile or board taken
    // before it belongs to the old one.
    static LevelPlayData& Board() { return *Game().GetLevelPlayDatas()[0]; }
    template <class T>
    static T* Data() {
        return Game().GetDataLocatorForAutoTest().LocateService<T>();
    }
    void SetTargetCount(std::int32_t skillId, std::int32_t count) {
        AlterModel<TileModelSoSkill>(skillId, [count](auto& skill) { skill.TargetTileCount = count; });
    }
    static bool OnBoard(const TileDataPtr& tile) {
        const auto& all = Board().TileDatas();
        return std::find(all.begin(), all.end(), tile) != all.end();
    }
    // The skill model of a tap; it comes first.
    static SkillActionModel& SkillOf(const TileActionList& actions) {
        // EXPECT rather than ASSERT, since an ASSERT needs a function returning void. After a
        // failure the static `none` gives the caller a valid reference to go on with. Otherwise
        // the reference points into a model owned by the list, so callers keep the tap's result in
        // a variable.
        EXPECT_FALSE(actions.empty());
        auto* skill = actions.empty() ? nullptr : ActionAs<SkillActionModel>(actions.front());
        EXPECT_NE(skill, nullptr);
        static SkillActionModel none(SkillType::Base);
        return skill ? *skill : none;
    }
};

TEST_F(SkillTest, ABombTakesWholeGroupsOfTheIdWithTheMostOpenTiles) {
    struct Case {
        std::int32_t targetCount;
        std::vector<std::pair<std::int32_t, std::int32_t>> taken;  // cells of the taken tiles
    };
    // The target count is rounded down to whole groups of three: 5 gives one group, as 3 does, and
    // 6 gives two. For the second group 1001 has no open tile left and 1002 has two, so those two
    // go, five in total.
    const std::vector<Case> cases{
        {3, {{0, 0}, {4, 0}, {8, 0}}},
        {5, {{0, 0}, {4, 0}, {8, 0}}},
        // The second group is chosen after the first is gone; its id has only two tiles left.
        {6, {{0, 0}, {4, 0}, {8, 0}, {4, 4}, {8, 4}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.targetCount);
        SetTargetCount(Bomb, c.targetCount);
        // Three open 1001 and one under a 1003; two open 1002.
        auto& game = Start({{14, 0, 0, Bomb},
                            {0, 0, 0, 1001},
                            {4, 0, 0, 1001},
                            {8, 0, 0, 1001},
                            {0, 4, 0, 1001},
                            {1, 5, 1, 1003},
                            {4, 4, 0, 1002},
                            {8, 4, 0, 1002}});
        auto bomb = At(Board(), 14, 0, 0);
        // Looked up before the tap, because At finds tiles by their place on the board and the
        // taken ones are gone afterwards.
        std::vector<TileDataPtr> expected;
        for (const auto& [x, y] : c.taken) expected.push_back(At(Board(), x, y, 0));
        auto result = game.OnClickTile(bomb);
        auto& skill = SkillOf(result.Actions);
        EXPECT_EQ(skill.SkillType, SkillType::Bomb);
        EXPECT_EQ(skill.SkillTiles, TileDataList{bomb});
        EXPECT_THAT(skill.TargetTiles, UnorderedElementsAreArray(expected));
        for (const auto& tile : expected) EXPECT_FALSE(OnBoard(tile));
        EXPECT_FALSE(OnBoard(bomb));
        // Still 1 in the second and third case: starting a level begins the count again.
        EXPECT_EQ(Game().GetViewService<ISkillViewService>()->GetClickCount(), 1);
    }
}

TEST_F(SkillTest, ABombTakesTilesFromTheTrayAndTheHighestCoveredFirst) {
    // Every 1001 lies under a crate; the bomb takes the one on the higher layer first.
    auto& game = Start({{14, 0, 0, Bomb},
                        {0, 0, 0, 1001},
                        {4, 0, 0, 1001},
                        {4, 0, 1, 1001},
                        {8, 0, 0, 1001},
                        {0, 0, 1, Crate},
                        {4, 0, 2, Crate},
                        {8, 0, 1, Crate}});
    const auto a = At(Board(), 0, 0, 0), b = At(Board(), 4, 0, 0), c = At(Board(), 4, 0, 1),
               d = At(Board(), 8, 0, 0);
    const auto skillTap = game.OnClickTile(At(Board(), 14, 0, 0));
    auto& skill = SkillOf(skillTap.Actions);
    // The order matters here: c on layer 1 first, then a and b from layer 0. That makes three, so
    // d stays; the crates on top keep none of them from being taken.
    EXPECT_THAT(skill.TargetTiles, ElementsAre(c, a, b));
    EXPECT_TRUE(OnBoard(d));

    // Two in the tray and one on the board: the open ones go wherever they are.
    auto& again = Start({{14, 0, 0, Bomb},
                         {0, 0, 0, 1002},
                         {2, 0, 0, 1002},
                         {4, 0, 0, 1002},
                         {0, 4, 0, 1003},
                         {2, 4, 0, 1003}});
    // These two taps leave 1002 with one tile on the board and two in the tray. Counted together
    // they are three against two open 1003; on the board alone 1003 would win.
    again.OnClickTile(At(Board(), 0, 0, 0));
    again.OnClickTile(At(Board(), 2, 0, 0));
    const auto fromTrayTap = again.OnClickTile(At(Board(), 14, 0, 0));
    auto& fromTray = SkillOf(fromTrayTap.Actions);
    EXPECT_EQ(fromTray.TargetTiles.size(), 3u);
    EXPECT_EQ(Data<IBagDataService>()->GetBagTilesCount(), 0);
}

TEST_F(SkillTest, ABagBombEmptiesTheTrayPairOrTheFirstTrayTile) {
    struct Case {
        std::string why;
        std::vector<std::pair<std::int32_t, std::int32_t>> taps;
        std::int32_t targetId;
        std::int32_t trayLeft;
    };
    // A pair decides the id; without one the first tray tile does. The group is then filled from
    // the board: two from the tray and one from the board in the first case, one and two in the
    // others, so one tile of the other id stays in the tray each time.
    const std::vector<Case> cases{
        {"a pair of 1001 and one 1002", {{0, 0}, {2, 0}, {0, 4}}, 1001, 1},
        {"no pair: the first tray tile's id", {{0, 0}, {0, 4}}, 1001, 1},
        {"no pair, 1002 first", {{0, 4}, {0, 0}}, 1002, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto& game = Start({{14, 0, 0, BagBomb},
                            {0, 0, 0, 1001},
                            {2, 0, 0, 1001},
                            {4, 0, 0, 1001},
                            {6, 0, 0, 1001},
                            {0, 4, 0, 1002},
                            {2, 4, 0, 1002},
                            {4, 4, 0, 1002}});
        // The tapped tiles are kept by pointer, since they can no longer be found at their places
        // once in the tray.
        TileDataList tapped;
        for (const auto& [x, y] : c.taps) {
            tapped.push_back(At(Board(), x, y, 0));
            game.OnClickTile(tapped.back());
        }
        const auto skillTap = game.OnClickTile(At(Board(), 14, 0, 0));
        auto& skill = SkillOf(skillTap.Actions);
        ASSERT_EQ(skill.TargetTiles.size(), 3u);
        for (const auto& tile : skill.TargetTiles) EXPECT_EQ(tile->TileId(), c.targetId);
        for (const auto& tile : tapped) {
            // Tray tiles of the other id are not taken; they are what trayLeft counts.
            if (tile->TileId() != c.targetId) continue;
            EXPECT_NE(std::find(skill.TargetTiles.begin(), skill.TargetTiles.end(), tile),
                      skill.TargetTiles.end())
                << "the tray's tiles go first";
        }
        EXPECT_EQ(Data<IBagDataService>()->GetBagTilesCount(), c.trayLeft);
    }
}

TEST_F(SkillTest, ASpringSendsTheLastTrayTilesToStaging) {
    auto& game = Start({{14, 0, 0, Spring},
                        {12, 0, 0, Spring},
                        {0, 0, 0, 1001},
                        {2, 0, 0, 1002},
                        {0, 4, 0, 1003},
                        {2, 4, 0, 1003},
                        {4, 4, 0, 1003}});
    // Tapped first, while the tray is still empty: the spring is used up without moving anything,
    // and no other model follows its own.
    auto empty = game.OnClickTile(At(Board(), 12, 0, 0));
    ASSERT_THAT(TypesOf(empty.Actions), ElementsAre(TileActionType::Skill));
    EXPECT_EQ(SkillOf(empty.Actions).SkillTiles.size(), 1u) << "an empty tray: only the spring goes";
    EXPECT_TRUE(SkillOf(empty.Actions).TargetTiles.empty());

    auto first = At(Board(), 0, 0, 0), second = At(Board(), 2, 0, 0);
    game.OnClickTile(first);
    game.OnClickTile(second);
    const auto skillTap = game.OnClickTile(At(Board(), 14, 0, 0));
    auto& skill = SkillOf(skillTap.Actions);
    EXPECT_THAT(skill.TargetTiles, ElementsAre(second, first))
        << "the last tray tile first; three asked, two there";
    EXPECT_EQ(Data<IBagDataService>()->GetBagTilesCount(), 0);
    EXPECT_EQ(Data<IStageDataService>()->GetStageTilesCount(), 2);
}

TEST_F(SkillTest, APropellerLiftsTheOpenTileAndThenTheOneItUncovered) {
    auto& game = Start({{14, 0, 0, Propeller},
                        {1, 1, 1, 1002},
                        {0, 0, 0, 1001},
                        {0, 4, 0, Crate},
                        {2, 4, 0, Crate},
                        {4, 4, 0, Crate}});
    // The 1002 at 1, 1 on layer 1 overlaps the 1001 at 0, 0, so at the start it is the one open
    // tile besides the skill tile and the crates. The propeller chooses again after lifting it,
    // and by then the 1001 is open.
    auto top = At(Board(), 1, 1, 1), below = At(Board(), 0, 0, 0);
    const auto skillTap = game.OnClickTile(At(Board(), 14, 0, 0));
    auto& skill = SkillOf(skillTap.Actions);
    EXPECT_EQ(skill.SkillType, SkillType::Propeller);
    EXPECT_THAT(skill.TargetTiles, ElementsAre(top, below));
    // The uncovered tile is reported as updated even though the same skill lifts it next.
    EXPECT_NE(std::find(skill.UpdatedTiles.begin(), skill.UpdatedTiles.end(), below),
              skill.UpdatedTiles.end());
    EXPECT_EQ(Data<IStageDataService>()->GetStageTilesCount(), 2);
    EXPECT_FALSE(OnBoard(top));
    EXPECT_FALSE(OnBoard(below));
}

TEST_F(SkillTest, AMagicTileGoesToTheTrayAndCompletesAPair) {
    struct Case {
        std::string why;
        std::vector<TileSpec> tiles;
        std::size_t givenUp;
    };
    const std::vector<Case> cases{
        {"a third 1002 on the board is given up", {{0, 0, 0, 1002}, {2, 0, 0, 1002}, {4, 0, 0, 1002}}, 1},
        {"no 1002 left anywhere: the magic tile still completes the triple",
         {{0, 0, 0, 1002}, {2, 0, 0, 1002}},
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto tiles = c.tiles;
        // Added to both cases. The crate is what remains on the board after the triple is gone.
        tiles.push_back({14, 0, 0, Magic});
        tiles.push_back({0, 4, 0, Crate});
        auto& game = Start(tiles);
        auto magic = At(Board(), 14, 0, 0);
        game.OnClickTile(At(Board(), 0, 0, 0));
        game.OnClickTile(At(Board(), 2, 0, 0));
        auto result = game.OnClickTile(magic);
        // The skill model comes first, then the magic tile enters the tray as a move, and the
        // transform and the match close the triple. The transform model comes even when no board
        // tile disappears.
        ASSERT_THAT(TypesOf(result.Actions),
                    ElementsAre(TileActionType::Skill, TileActionType::Move, TileActionType::Transform,
                                TileActionType::BagMatch));
        EXPECT_EQ(SkillOf(result.Actions).SkillType, SkillType::MagicTile);
        EXPECT_EQ(ActionAs<MoveActionModel>(result.Actions[1])->TileData, magic);
        // The pair and the magic tile already make three, so the third 1002 is not needed; it is
        // listed in the transform model as disappeared.
        EXPECT_EQ(ActionAs<TransformActionModel>(result.Actions[2])->DisappearedTiles.size(), c.givenUp);
        EXPECT_FALSE(OnBoard(magic));
        EXPECT_EQ(Data<IBagDataService>()->GetBagTilesCount(), 0);
        EXPECT_TRUE(game.OnClickTile(magic).Actions.empty()) << "gone with the triple: no second skill";
    }
}

TEST_F(SkillTest, ASuperMagnetRunsAsManyMagnetGroupsAsTheAssetTableSays) {
    for (std::int32_t groups : {0, 1}) {
        SCOPED_TRACE(groups);
        // The group count goes into the TargetCount column, fifth in the row, before the level
        // starts. With 0 the magnet itself is still used up but gathers nothing.
        tables_->SetTableText(
            "config_server_asset",
            Csv("AssetId,Type,Name,UnlockLevel,TargetCount,GuideOpportunity,InitialValue,DDAAssetValue",
                {"603,ByCount,super_magneto,0," + std::to_string(groups) + ",0,0,0"}));
        auto& game = Start({{14, 0, 0, Magnet},
                            {0, 0, 0, 1001},
                            {2, 0, 0, 1001},
                            {4, 0, 0, 1001},
                            {0, 4, 0, 1002},
                            {2, 4, 0, 1002},
                            {4, 4, 0, 1002}});
        auto magnet = At(Board(), 14, 0, 0);
        auto result = game.OnClickTile(magnet);
        auto& skill = SkillOf(result.Actions);
        EXPECT_EQ(skill.SkillType, SkillType::SuperMagnetoTile);
        EXPECT_EQ(skill.SkillTiles, TileDataList{magnet});
        EXPECT_FALSE(OnBoard(magnet));
        const auto types = TypesOf(result.Actions);
        EXPECT_EQ(std::count(types.begin(), types.end(), TileActionType::BagMatch), groups);
        // Six tiles remain once the magnet is gone; a group takes three more, so 0 groups leave 6
        // and 1 group leaves 3.
        EXPECT_EQ(Board().TileDatas().size(), 6u - 3u * static_cast<std::size_t>(groups));
    }
}

}  // namespace skilltest
