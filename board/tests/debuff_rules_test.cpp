// The debuff rules through the tap pass: state steps before a tap, removal by the tray, by
// itself and by a neighbour leaving, the prizes of a removal, and the two places where debuffs
// decide whether a tap counts (a refused tap changes nothing; a board whose open tiles all refuse
// taps is a dead end).
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "board/services/bag_service.h"
#include "board/services/tile_service.h"
#include "board/tests/game_test_support.h"
#include "level/loading/packaged_model_source.h"
#include "level/loading/packaged_resources.h"

namespace debufftest {

using namespace boardgametest;
using namespace Corvane::GamePlayer::Data::ActionModels;
using Corvane::Config::AreaEnum;
using Corvane::Data::DebuffDataPtr;
using Corvane::GamePlayer::Data::IServices::Dori::IBagDataService;
using Corvane::GamePlayer::Data::IServices::Dori::ITileDataService;
using Corvane::GamePlayer::Data::IServices::Game::PartStatus;

// Debuffs of every dispel type with prizes, beside the packaged ones, and a prize table whose
// counts differ from every prize's own count.
constexpr std::int32_t kAuto = 29000;       // initial state 1, prize 100
constexpr std::int32_t kExplode = 29002;    // initial state 2, prize 401
constexpr std::int32_t kStep = 29003;       // initial state 3, prize 100
constexpr std::int32_t kToBag = 29004;      // initial state 4, prizes 100 then 401
constexpr std::int32_t kToBagHigh = 29005;  // initial state 6, prize 100
constexpr std::int32_t kSand = 20000, kIce = 20001, kGrass = 20002, kShell = 21000;

// The prizes here all say 7, which no entry of the table equals, so a count shows where it came
// from. The table is indexed by the debuff's state from 0: state 2 gives 12, state 4 gives 14, and
// state 6 has no entry.
const char* const kTestModels = R"({
  "PrizeCountsByState": [10, 11, 12, 13, 14],
  "Models": [
    {"Id": 29000, "DispelType": "Auto", "InitialState": 1, "MatchOutput": {"PrizeAssets": [{"AssetId": 100, "AssetCount": 7}]}},
    {"Id": 29002, "DispelType": "Explode", "InitialState": 2, "MatchOutput": {"PrizeAssets": [{"AssetId": 401, "AssetCount": 7}]}},
    {"Id": 29003, "DispelType": "StateChange", "InitialState": 3, "MatchOutput": {"PrizeAssets": [{"AssetId": 100, "AssetCount": 7}]}},
    {"Id": 29004, "DispelType": "ToBag", "InitialState": 4, "MatchOutput": {"PrizeAssets": [{"AssetId": 100, "AssetCount": 7}, {"AssetId": 401, "AssetCount": 7}]}},
    {"Id": 29005, "DispelType": "ToBag", "InitialState": 6, "MatchOutput": {"PrizeAssets": [{"AssetId": 100, "AssetCount": 7}]}}
  ]
})";

// Runs the real debuff rules on small hand-made boards. The test models are written under the
// test's data directory and loaded together with the packaged ones; a test then starts a level and
// reads the returned actions.
class DebuffTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        const auto built = dataDir_ / "built";
        fs::create_directories(built / "DebuffConfig");
        // The stream is a temporary, so the file is closed and complete at the end of this
        // statement. LoadModels below reads it, which is why the path is set in between.
        std::ofstream(built / "DebuffConfig" / "test_debuffs.json") << kTestModels;
        Corvane::PackagedResources::SetBuiltContentPath(built);
        UseModels(Corvane::Config::PackagedModelSource::LoadModels()->WithClientTiles());
    }
    void TearDown() override {
        // The path is set through a static call and would outlast this fixture, so it is put back
        // before the base teardown.
        Corvane::PackagedResources::SetBuiltContentPath({});
        BoardTest::TearDown();
    }

    // The fifth number of a tile is its index into debuffIds, so {6, 0, 0, 1002, 1} carries
    // debuffIds[1]; a tile with four numbers has no debuff. The template has to be written before
    // InitGame, which also runs the start-of-part step, in which a debuff can already go.
    GameManager& Start(const std::vector<TileSpec>& tiles, const std::vector<std::int32_t>& debuffIds) {
        WriteTemplate(Record("debuff", 16, 12, tiles, debuffIds));
        auto& game = Game();
        game.InitGame(Level({{"debuff", "1|0|0|1"}}));
        return game;
    }
    static LevelPlayData& Board() { return *Game().GetLevelPlayDatas()[0]; }
    static ITileDataService& Tiles() {
        return *Game().GetDataLocatorForAutoTest().LocateService<ITileDataService>();
    }
    static std::int32_t TrayCount() {
        return Game().GetDataLocatorForAutoTest().LocateService<IBagDataService>()->GetBagTilesCount();
    }
    // The first removal model of the list, or null when nothing was removed; borrowed from the
    // list.
    static const Debuff::DebuffRemoveActionModel* RemoveModel(const TileActionList& actions) {
        for (const auto& a : actions)
            if (auto* m = ActionAs<Debuff::DebuffRemoveActionModel>(a)) return m;
        return nullptr;
    }
    static std::vector<const AcquireAssetActionModel*> Prizes(const TileActionList& actions) {
        std::vector<const AcquireAssetActionModel*> prizes;
        for (const auto& a : actions)
            if (auto* m = ActionAs<AcquireAssetActionModel>(a)) prizes.push_back(m);
        return prizes;
    }
};

// The open ice starts at state 3, and three taps elsewhere take it to 2, 1 and 0. Reaching 0
// removes it from its tile with no prize. The second ice lies under a tile that is never tapped,
// so it stays at 3 throughout.
TEST_F(DebuffTest, AStateChangeDebuffStepsOnceForEachTapElsewhereAndEndsWithoutAPrize) {
    // Ice at the left, open; a covered one under (6, 0, 1); tiles to tap on the right.
    auto& game = Start({{0, 0, 0, 1001, 0},
                        {6, 0, 0, 1002, 1},
                        {6, 0, 1, 1003},
                        {10, 0, 0, 1004},
                        {12, 0, 0, 1005},
                        {14, 0, 0, 1006}},
                       {kIce, kIce});
    // Held here because the tile gives up its debuff at state 0, and the state and history are
    // read after that.
    auto ice = At(Board(), 0, 0, 0)->GetDebuffData();
    auto covered = At(Board(), 6, 0, 0)->GetDebuffData();
    ASSERT_EQ(ice->GetCurrentState(), 3);

    for (std::int32_t x : {10, 12, 14}) {
        SCOPED_TRACE(x);
        auto result = game.OnClickTile(At(Board(), x, 0, 0));
        ASSERT_FALSE(result.Actions.empty());
        auto* step = ActionAs<Debuff::DebuffStateChangeActionModel>(result.Actions.front());
        ASSERT_NE(step, nullptr) << "the step comes before the tap";
        EXPECT_EQ(step->StateChangedDebuffDatas, Corvane::Data::DebuffDataList{ice});
        EXPECT_TRUE(game.GetClickRecordInfo().DebuffChanged);
        EXPECT_TRUE(Prizes(result.Actions).empty()) << "an ending step gives no prize";
    }
    EXPECT_EQ(ice->GetCurrentState(), 0);
    EXPECT_EQ(At(Board(), 0, 0, 0)->GetDebuffData(), nullptr);
    // A call takes the oldest queued state off, so the order of these three lines matters: 2, then
    // 1, then the current state once the queue is empty.
    EXPECT_EQ(ice->TryGetStateHistory(), 2);
    EXPECT_EQ(ice->TryGetStateHistory(), 1);
    EXPECT_EQ(ice->TryGetStateHistory(), 0) << "the end is not queued: the current state shows";
    EXPECT_EQ(covered->GetCurrentState(), 3) << "a covered debuff does not step";
    EXPECT_EQ(Tiles().GetDebuffTiles(), TileDataList{At(Board(), 6, 0, 0)});
}

// The state picks the count from the table. kToBag at state 4 gives 14 of each, and its list 100,
// 401 is paid out backwards. kStep gives 13 for state 3; had its own tap stepped it, the count
// would be 12. kToBagHigh is removed too but finds no entry for 6, so it pays nothing.
TEST_F(DebuffTest, ATappedDebuffGoesWithItsTileBeforeTheMoveWithThePrizesOfItsState) {
    struct Case {
        std::int32_t debuffId;
        std::vector<std::pair<std::int32_t, std::int32_t>> prizes;  // asset, count, in list order
    };
    const std::vector<Case> cases{
        {kToBag, {{401, 14}, {100, 14}}},  // state 4: the table's count, last prize first
        {kStep, {{100, 13}}},              // a tap on it does not step its own state
        {kToBagHigh, {}},                  // state 6 is outside the table
        {kShell, {{100, 11}}},             // the packaged golden shell, state 1
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.debuffId);
        auto& game = Start({{0, 0, 0, 1001, 0}, {8, 0, 0, 1002}}, {c.debuffId});
        auto tile = At(Board(), 0, 0, 0);
        auto debuff = tile->GetDebuffData();
        auto result = game.OnClickTile(tile);

        // On this path the removal model comes ahead of its prizes. A removal pass over the board,
        // tested further down, puts the prizes first.
        std::vector<TileActionType> expected{TileActionType::DebuffRemove};
        expected.insert(expected.end(), c.prizes.size(), TileActionType::AcquireAsset);
        expected.push_back(TileActionType::Move);
        EXPECT_EQ(TypesOf(result.Actions), expected);
        ASSERT_NE(RemoveModel(result.Actions), nullptr);
        EXPECT_EQ(RemoveModel(result.Actions)->RemoveDebuffDatas, Corvane::Data::DebuffDataList{debuff});
        const auto prizes = Prizes(result.Actions);
        // Bounded by both lists: when the type check above has failed, the loop must not read past
        // the shorter one.
        for (std::size_t i = 0; i < prizes.size() && i < c.prizes.size(); ++i) {
            EXPECT_EQ(prizes[i]->AssetId, c.prizes[i].first);
            EXPECT_EQ(prizes[i]->AssetCount, c.prizes[i].second);
            EXPECT_EQ(prizes[i]->TileData, tile);
            EXPECT_EQ(prizes[i]->AddToArea, AreaEnum::TopArea);
            EXPECT_EQ(prizes[i]->Source, AddTileSource::PropPrize);
        }
        EXPECT_EQ(tile->GetDebuffData(), nullptr);
        EXPECT_TRUE(Tiles().GetDebuffTiles().empty());
        EXPECT_TRUE(game.GetClickRecordInfo().DebuffChanged);
        EXPECT_EQ(TrayCount(), 1);
    }
}

// Tiles are 2 units wide, so the neighbours of (6, 4) are those at a distance of 2 in x or y
// alone. (6, 2) counts; (8, 6) is off by 2 on both axes and does not, so the grass stays.
TEST_F(DebuffTest, AnExplodeDebuffGoesWhenATileOneTileAwayAlongAnAxisLeaves) {
    struct Case {
        std::int32_t x, y;
        bool removes;
    };
    const std::vector<Case> cases{{6, 2, true}, {6, 6, true}, {4, 4, true}, {8, 4, true}, {8, 6, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        auto& game = Start({{6, 4, 0, 1001, 0},
                            {6, 2, 0, 1002},
                            {6, 6, 0, 1003},
                            {4, 4, 0, 1004},
                            {8, 4, 0, 1005},
                            {8, 6, 0, 1006}},
                           {kGrass});
        auto grassy = At(Board(), 6, 4, 0);
        ASSERT_NE(grassy->GetDebuffData(), nullptr) << "normal tiles beside it keep it at the start";
        auto result = game.OnClickTile(At(Board(), c.x, c.y, 0));
        // The tile and the returned actions have to agree: no removal model when the grass stays.
        EXPECT_EQ(grassy->GetDebuffData() == nullptr, c.removes);
        EXPECT_EQ(RemoveModel(result.Actions) != nullptr, c.removes);
    }
}

// (13, 4) is off from (10, 0) on both axes, so its tap leaves that grass alone. Tapping (12, 0), 2
// away along x, takes the last normal neighbour and the grass goes.
TEST_F(DebuffTest, AnOpenExplodeDebuffWithNoNormalTileBesideItGoesByItself) {
    // (0, 0) has nobody beside it; (10, 0) has (12, 0) beside it until that tile is tapped.
    auto& game = Start({{0, 0, 0, 1001, 0}, {10, 0, 0, 1002, 1}, {12, 0, 0, 1003}, {13, 4, 0, 1004}},
                       {kGrass, kGrass});
    EXPECT_EQ(At(Board(), 0, 0, 0)->GetDebuffData(), nullptr) << "gone in the start-of-part step";
    EXPECT_NE(At(Board(), 10, 0, 0)->GetDebuffData(), nullptr);
    game.OnClickTile(At(Board(), 13, 4, 0));
    EXPECT_NE(At(Board(), 10, 0, 0)->GetDebuffData(), nullptr);
    game.OnClickTile(At(Board(), 12, 0, 0));
    EXPECT_EQ(At(Board(), 10, 0, 0)->GetDebuffData(), nullptr);
}

// The targets at (4, 2), (2, 4) and (6, 4) are each 2 away from (4, 4) along an axis, so a single
// tap sets off all three. The pass gives one removal model for the three debuffs, not one apiece,
// and the move comes last.
TEST_F(DebuffTest, OneRemovalPassPutsEveryPrizeBeforeItsOneRemoveModel) {
    // Three explode debuffs around the tile to tap; each has that tile beside it until it goes.
    auto& game = Start({{4, 2, 0, 1001, 0}, {2, 4, 0, 1002, 1}, {6, 4, 0, 1003, 2}, {4, 4, 0, 1004}},
                       {kExplode, kExplode, kExplode});
    const TileDataList targets{At(Board(), 4, 2, 0), At(Board(), 2, 4, 0), At(Board(), 6, 4, 0)};
    // Read before the tap, in board order; the tiles have lost them by the time the result is
    // compared.
    Corvane::Data::DebuffDataList debuffs;
    for (const auto& t : targets) debuffs.push_back(t->GetDebuffData());

    auto result = game.OnClickTile(At(Board(), 4, 4, 0));
    EXPECT_EQ(TypesOf(result.Actions),
              (std::vector<TileActionType>{TileActionType::AcquireAsset, TileActionType::AcquireAsset,
                                           TileActionType::AcquireAsset, TileActionType::DebuffRemove,
                                           TileActionType::Move}));
    // The debuffed set lists the board backwards and the pass walks it backwards: board order.
    const auto prizes = Prizes(result.Actions);
    ASSERT_EQ(prizes.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(prizes[i]->TileData, targets[i]);
        EXPECT_EQ(prizes[i]->AssetId, 401);
        EXPECT_EQ(prizes[i]->AssetCount, 12) << "state 2 in the table, not the prize's own count";
    }
    EXPECT_EQ(RemoveModel(result.Actions)->RemoveDebuffDatas, debuffs);
}

// The first tap lies elsewhere and shows that a tap alone does not clear a covered auto debuff.
// The second takes the cover off (0, 0), and the debuff goes in that same click. The prize list
// decides whether an AcquireAsset comes ahead of the removal.
TEST_F(DebuffTest, ACoveredAutoDebuffStaysUntilItsTileIsUncoveredAndHasNoPrizeWithoutAPrizeList) {
    // Packaged sand has no prizes; the test one has one.
    for (std::int32_t id : {kSand, kAuto}) {
        SCOPED_TRACE(id);
        auto& game = Start({{0, 0, 0, 1001, 0}, {0, 0, 1, 1002}, {8, 0, 0, 1003}}, {id});
        auto under = At(Board(), 0, 0, 0);
        game.OnClickTile(At(Board(), 8, 0, 0));
        ASSERT_NE(under->GetDebuffData(), nullptr) << "covered: it stays";

        auto result = game.OnClickTile(At(Board(), 0, 0, 1));
        EXPECT_EQ(under->GetDebuffData(), nullptr);
        std::vector<TileActionType> expected;
        if (id == kAuto) expected.push_back(TileActionType::AcquireAsset);
        expected.push_back(TileActionType::DebuffRemove);  // the pass right after the tile entered the tray
        expected.push_back(TileActionType::Move);
        EXPECT_EQ(TypesOf(result.Actions), expected);
        if (id == kAuto) {
            // kAuto starts at state 1, and the table's entry 1 is 11.
            EXPECT_EQ(Prizes(result.Actions)[0]->AssetCount, 11);
        }
    }
}

// The ice is the witness: an accepted tap elsewhere takes it down one state, so a state still at 3
// shows that the tap was turned away before the debuffs stepped.
TEST_F(DebuffTest, ARefusedTapChangesNothing) {
    // An open ice tile far from the rest, a grass tile kept by its neighbour, a plain tile.
    auto& game =
        Start({{0, 0, 0, 1001, 0}, {8, 0, 0, 1002, 1}, {10, 0, 0, 1003}, {14, 0, 0, 1004}}, {kIce, kGrass});
    auto ice = At(Board(), 0, 0, 0)->GetDebuffData();
    auto grassy = At(Board(), 8, 0, 0), plain = At(Board(), 14, 0, 0);

    // The cases run in order on one level, and what arrange changes stays changed, so their order
    // in the list matters.
    struct Case {
        std::string why;
        TileDataPtr tile;
        std::function<void()> arrange;
    };
    const std::vector<Case> cases{
        {"the debuff forbids taps", grassy, [] {}},
        {"the tile does not answer taps", plain, [&] { plain->SetResponseToPointerClick(false); }},
        {"the part is over", plain,
         [&] {
             // Undoes the case before, so that the finished part is what refuses this tap.
             plain->SetResponseToPointerClick(true);
             game.ForceSetPartStatusSuccess();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        c.arrange();
        auto result = game.OnClickTile(c.tile);
        EXPECT_TRUE(result.Actions.empty());
        EXPECT_EQ(ice->GetCurrentState(), 3);
        EXPECT_FALSE(game.GetClickRecordInfo().DebuffChanged);
        EXPECT_EQ(TrayCount(), 0);
    }

    // Lifts the last obstacle, as the plain tile has answered taps again since the third case. The
    // same tile is now accepted, and the ice goes from 3 to 2.
    game.ForceSetGameStatusOngoing();
    game.OnClickTile(plain);
    EXPECT_EQ(ice->GetCurrentState(), 2) << "a tap that is taken steps it";
}

// The status is judged after the tap at (14, 0), by what is still open: one tile that takes taps
// is enough to go on. In the first case the two grass tiles keep each other, so neither goes by
// itself and neither can be tapped. The ice steps from 3 to 2 on that tap and still refuses. The
// shell's tile can be tapped with its debuff on.
TEST_F(DebuffTest, ABoardWhoseOpenTilesAllRefuseTapsIsADeadEnd) {
    struct Case {
        std::string why;
        std::vector<TileSpec> left;  // besides the tile the test taps at (14, 0)
        std::vector<std::int32_t> debuffs;
        PartStatus expected;
    };
    const std::vector<Case> cases{
        {"grass kept by grass",
         {{0, 0, 0, 1001, 0}, {2, 0, 0, 1002, 1}},
         {kGrass, kGrass},
         PartStatus::Disaster},
        {"ice never takes a tap", {{0, 0, 0, 1001, 0}}, {kIce}, PartStatus::Disaster},
        {"a golden shell takes taps", {{0, 0, 0, 1001, 0}}, {kShell}, PartStatus::OnGoing},
        {"a plain tile beside grass", {{0, 0, 0, 1001, 0}, {2, 0, 0, 1002}}, {kGrass}, PartStatus::OnGoing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto tiles = c.left;
        // Stands more than one tile away from the others, so its leaving sets off no grass.
        tiles.push_back({14, 0, 0, 1003});
        auto& game = Start(tiles, c.debuffs);
        game.OnClickTile(At(Board(), 14, 0, 0));
        EXPECT_EQ(game.GetPartStatus(), c.expected);
    }
}

}  // namespace debufftest
