// The replay of a tap's action models through fake views that hold each finish until the test
// releases it, so the order and the waiting between actions show: the table, taps played by the
// game manager, the shuffle, and errors.
#include "play/replay/action_handler.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "board/config/board_models.h"
#include "board/data/level_play_data.h"
#include "board/data/level_save_data.h"
#include "board/data/level_template_codec.h"
#include "board/game/game_manager.h"
#include "core/log/log_manager.h"
#include "engine/app_paths.h"
#include "level/loading/game_sources.h"
#include "level/loading/level_template_files.h"
#include "level/loading/packaged_model_source.h"
#include "level/progress/level_info.h"
#include "level/progress/level_raw_meta.h"
#include "play/tests/replay_fixture.h"
#include "play/view/current_game.h"
#include "state/config/csv_table_source.h"
#include "testing/files.h"
#include "testing/log/log_recorder.h"
#include "testing/temp_dir.h"

namespace {

using namespace replaytest;
using Corvane::Data::TileData;

// T(n) is the fixture's n-th tile. Each fake view call that takes a finish parks it in calls.held,
// and ReleaseOne lets the replay take its next step.
TEST_F(ReplayTest, TapsAreShownOneActionAfterTheOther) {
    // Three taps into the tray that make a triple, an undo back to the board and a tile moving on
    // from the staging column, as one list.
    const TileActionList actions{Move(AreaEnum::CoreArea, AreaEnum::BagArea, T(0), {T(3)}),
                                 Move(AreaEnum::CoreArea, AreaEnum::BagArea, T(1)),
                                 Move(AreaEnum::CoreArea, AreaEnum::BagArea, T(2)),
                                 Match({T(0), T(1), T(2)}),
                                 Move(AreaEnum::BagArea, AreaEnum::CoreArea, T(3)),
                                 Move(AreaEnum::StageArea, AreaEnum::BagArea, T(2))};
    replay.HandleActions(actions, service, [this] { ++allDone; });

    // Each row holds the calls logged between two releases. The fifth starts with top.Collected 3
    // because the match reports its three tiles when its finish is released, just before the undo
    // is shown.
    const std::vector<std::vector<std::string>> steps{
        {"board.Update t3", "bag.FlyToBag t0"},
        {"board.Update ", "bag.FlyToBag t1"},
        {"board.Update ", "bag.FlyToBag t2"},
        {"bag.DoMatch3 t0,t1,t2"},
        {"top.Collected 3", "board.Update ", "bag.FlyAway t3", "board.FlyToCore t3"},
        {"board.Update ", "bag.FlyToBag t2"},
    };
    // Grows by one row per round and is compared with the whole log, so a call made too early
    // fails the round in which it appears.
    std::vector<std::string> expected;
    for (const auto& step : steps) {
        expected.insert(expected.end(), step.begin(), step.end());
        EXPECT_EQ(calls.log, expected) << "the next action waits for the finish of the one before";
        EXPECT_EQ(allDone, 0);
        // The undo row logs both bag.FlyAway and board.FlyToCore, yet one finish is held: the
        // action waits for the flight to the board alone.
        ASSERT_EQ(calls.held.size(), 1u) << "the tray's fly-away holds nothing";
        calls.ReleaseOne();
    }
    EXPECT_EQ(allDone, 1);
    EXPECT_TRUE(Fatals().empty());
}

// Taps played by the game manager on a hand-made row of tiles, their action models replayed.
class TappedReplayTest : public ReplayTest {
public:
    TappedReplayTest() {
        // The table source is installed and filled before the models are loaded, so that
        // WithClientTiles finds the rows for these tile ids.
        tables = Corvane::Config::CsvTableSource::Install();
        // The table text opens with three heading rows, for column names, types and notes; the
        // data starts in the fourth.
        std::string tiles = "TileId,Board,Icon,IconType\ntypes\nnotes\n";
        for (int id = 1001; id <= 1010; ++id)
            tiles += std::to_string(id) + ",tile_bg,tile_" + std::to_string(id) + ",0\n";
        tables->SetTableText("config_client_tile", tiles);
        tables->SetTableText("config_client_level_tile",
                             "Id,StartLevel,TileList1,TileList2\ntypes\nnotes\n1,1,1001|1002,\n");
        engine::AppPaths::SetDataPath(dir.Path());
        // Static, so the packaged models are loaded once for all tests of this fixture, while the
        // client tiles are applied anew for each test from its own tables.
        static const auto packaged = Corvane::Config::PackagedModelSource::LoadModels();
        const auto gameModels = packaged->WithClientTiles();

        // Three of a kind and one other, side by side.
        Corvane::Persist::LevelSaveData record;
        record.Version = 1;
        record.TemplateId = "replay_row";
        record.LevelWidth = 10;
        record.LevelHeight = 4;
        const std::int32_t ids[] = {1001, 1002, 1001, 1001};
        // A tile is two grid units wide, so the x values 0, 2, 4 and 6 put the four side by side
        // without overlap. Indexes 0, 2 and 3 share id 1001, and index 1 is the odd one out.
        for (int i = 0; i < 4; ++i)
            record.LevelData.push_back(std::make_shared<TileData>(2 * i, 0, 0, ids[i], gameModels));
        // The template goes to disk under the temporary data path set above, and has to be there
        // before InitGame loads the level by its template id.
        corvane::testing::WriteFile(
            Corvane::Persist::LevelTemplateFiles::GetDiskFullPathWithTemplateId(record.TemplateId),
            Corvane::Persist::LevelTemplateCodec::Encode(record));

        game = std::make_shared<Corvane::GamePlayer::Data::Managers::GameManager>(
            gameModels, Corvane::Loading::PackagedTemplates(), Corvane::Loading::PlayerStateSources());
        Corvane::GamePlayer::View::CurrentGame::Set(game);
        Corvane::Config::ConfigLevelRawMeta row;
        row.LevelId = "L_replay_row";
        row.TemplateId = record.TemplateId;
        row.DupPara1 = "1|0|0|1";
        Corvane::Home::Level::LevelInfo level;
        level.PartInfos().emplace_back(std::make_shared<Corvane::Home::Level::ConfigLevelRow>(row), 0);
        game->InitGame(level);
        // Swaps the fixture's tiles for the game's own objects, found by position. T(i) and the
        // names in the log then mean the tile at x = 2 * i, whatever order the game stores them
        // in.
        calls.tiles.clear();
        for (int i = 0; i < 4; ++i) calls.tiles.push_back(At(2 * i));
    }
    // CurrentGame is global, so it is cleared here to keep this game from reaching the next test.
    ~TappedReplayTest() override { Corvane::GamePlayer::View::CurrentGame::Set(nullptr); }
    // Looks at the first level's tiles in row y = 0 and ignores the layer. Gives null when no tile
    // has that x.
    TileDataPtr At(std::int32_t x) const {
        for (const auto& t : game->GetLevelPlayDatas()[0]->TileDatas())
            if (t->X() == x && t->Y() == 0) return t;
        return nullptr;
    }

    corvane::testing::TempDir dir{"replay_tests"};
    std::shared_ptr<Corvane::Config::CsvTableSource> tables;
    std::shared_ptr<Corvane::GamePlayer::Data::Managers::GameManager> game;
};

TEST_F(TappedReplayTest, TheActionsOfTapsDriveTheViewsInOrder) {
    TileActionList actions;
    for (int i : {0, 2, 1, 3}) {
        // All four taps are played before anything is shown, so the game's data is already at the
        // end state while the views are still catching up.
        auto result = game->OnClickTile(T(static_cast<std::size_t>(i)));
        actions.insert(actions.end(), result.Actions.begin(), result.Actions.end());
    }
    replay.HandleActions(actions, service, [this] { ++allDone; });
    while (!calls.held.empty()) {
        const auto shown = calls.log.size();
        EXPECT_EQ(calls.held.size(), 1u) << "one action at a time";
        EXPECT_EQ(allDone, 0);
        calls.ReleaseOne();
        // Releasing a finish must either add a call to the log or end the replay. This also stops
        // the loop from passing when an action is silently dropped.
        EXPECT_TRUE(calls.log.size() > shown || allDone == 1) << "the finish starts the next action";
    }
    EXPECT_EQ(allDone, 1);
    std::vector<std::string> flights;
    // rfind from position 0 matches only at the start of the text, so this drops the board updates
    // and keeps the flights, the match and the count.
    for (const auto& call : calls.log)
        if (call.rfind("board.Update", 0) != 0) flights.push_back(call);
    // The taps go 0, 2, 1, 3 with ids 1001, 1001, 1002, 1001. The fourth completes the triple t0,
    // t2, t3, and t1 is left in the tray.
    EXPECT_EQ(flights,
              (std::vector<std::string>{"bag.FlyToBag t0", "bag.FlyToBag t2", "bag.FlyToBag t1",
                                        "bag.FlyToBag t3", "bag.DoMatch3 t0,t2,t3", "top.Collected 3"}));
    // The board's own notices of client values missing here are not the replay's.
    for (const auto& f : Fatals()) EXPECT_EQ(f.msg.find("动画执行异常"), std::string::npos);
}

TEST_F(TappedReplayTest, TheShuffleMovesTheBoardFirstThenTheStagingColumns) {
    namespace Dori = Corvane::GamePlayer::Data::IServices::Dori;
    replay.HandleActions({Prop(Corvane::ServerData::Actions::AssetEnum::shuffle), Update({T(0)})}, service,
                         [this] { ++allDone; });
    // No further tap changes the data after the replay starts, so the tile order read here is the
    // one the board view was given.
    const auto boardCall = "board.Shuffle " + calls.Names(game->GetLevelPlayDatas()[0]->TileDatas());
    EXPECT_EQ(calls.log, std::vector<std::string>{boardCall});
    calls.ReleaseOne();
    std::string stagingCall = "staging.Shuffle";
    // Each column is written in its own brackets, so the comparison also covers which column a
    // tile belongs to, and an empty column shows as [].
    for (const auto* column : game->GetViewService<Dori::IStageViewService>()->GetStagingTiles())
        stagingCall += " [" + calls.Names(*column) + "]";
    EXPECT_EQ(calls.log, (std::vector<std::string>{boardCall, stagingCall})) << "the staging after the board";
    ASSERT_EQ(calls.held.size(), 1u);
    calls.ReleaseOne();
    // The update holds no finish, so the same release shows it and ends the list.
    EXPECT_EQ(calls.log.back(), "board.Update t0") << "the next action after the staging shuffle";
    EXPECT_EQ(allDone, 1);
}

TEST_F(ReplayTest, EveryActionTypeHasAHandlerAndAnEmptyListIsDoneAtOnce) {
    using Corvane::GamePlayer::View::ActionHandlers::ActionHandlerFactory;
    using Corvane::GamePlayer::View::ActionHandlers::MissingActionHandler;
    // The valid action types are the numbers 0 to 11; 12 is the first one past them and has to
    // throw.
    for (int type = 0; type <= 11; ++type)
        EXPECT_NE(ActionHandlerFactory::GetHandler(static_cast<Models::TileActionType>(type)), nullptr)
            << type;
    EXPECT_THROW(ActionHandlerFactory::GetHandler(static_cast<Models::TileActionType>(12)),
                 MissingActionHandler);

    auto tips = std::make_shared<Models::Blocker::ShowTipsActionModel>();
    tips->TileData = T(2);
    // The tips and the update finish at once, so a single HandleActions call runs through to the
    // staging add, the one action here that holds its finish.
    const TileActionList actions{tips, Update({T(3)}), tips, Add(AreaEnum::StageArea, {T(0)})};
    replay.HandleActions(actions, service, [this] { ++allDone; });
    // Started while the first list still waits at its staging add. The count of 1 checked next
    // therefore comes from this empty list, and the release further down brings it to 2.
    replay.HandleActions({}, service, [this] { ++allDone; });
    EXPECT_EQ(allDone, 1) << "an empty list is done before HandleActions returns";

    EXPECT_EQ(calls.log,
              (std::vector<std::string>{"fx.Tips t2", "board.Update t3", "fx.Tips t2", "staging.Add t0"}));
    calls.ReleaseOne();
    EXPECT_EQ(allDone, 2);
    EXPECT_TRUE(Fatals().empty());
}

struct ErrorCase {
    std::string name;
    // A function instead of a ready list, because the parameters are created before any fixture
    // exists and the tiles come from the fixture.
    std::function<TileActionList(ReplayTest&)> actions;
    std::string error;  // part of the logged error's text
    bool unregisterTray = false;
};
// GoogleTest finds this by argument-dependent lookup and prints the case name where it would
// otherwise dump the bytes of the struct.
void PrintTo(const ErrorCase& c, std::ostream* os) {
    *os << c.name;
}

class ReplayErrorTest : public ReplayTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(ReplayErrorTest, AnErrorEndsTheReplayButStillHandsBackControl) {
    // Registering null in place of the tray makes its lookup fail with an error that names the
    // interface.
    if (GetParam().unregisterTray)
        service.RegisterObj<Corvane::GamePlayer::View::CorePlay::Bag::IBagView>(nullptr);
    auto actions = GetParam().actions(*this);
    // A valid action behind the failing one. Its flight must not reach the log, which proves that
    // the error drops the rest of the list.
    actions.push_back(Move(AreaEnum::CoreArea, AreaEnum::StageArea, T(1)));
    replay.HandleActions(actions, service, [this] { ++allDone; });
    while (!calls.held.empty()) calls.ReleaseOne();

    EXPECT_EQ(allDone, 1) << "locks released and the end check run";
    const auto fatals = Fatals();
    // Exactly one entry: the error is logged once, even when it is thrown inside a released finish
    // instead of directly in HandleActions.
    ASSERT_EQ(fatals.size(), 1u);
    EXPECT_EQ(fatals[0].msg, "CorvaneView - 动画执行异常");
    EXPECT_NE(corvane::testing::WhatOf(fatals[0].exception).find(GetParam().error), std::string::npos)
        << corvane::testing::WhatOf(fatals[0].exception);
    EXPECT_EQ(fatals[0].module, "CorvaneView");
    EXPECT_EQ(fatals[0].level, "P2");
    for (const auto& call : calls.log) EXPECT_NE(call, "staging.FlyToStaging t1") << "the rest is not shown";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReplayErrorTest,
    ::testing::Values(
        ErrorCase{"MoveToTheTopBar",
                  [](ReplayTest& t) {
                      // The valid first move holds its finish, so the error comes up in the middle
                      // of the replay. The message carries the area numbers, 2 for CoreArea and 5
                      // for TopArea.
                      return TileActionList{Move(AreaEnum::CoreArea, AreaEnum::BagArea, t.T(0)),
                                            Move(AreaEnum::CoreArea, AreaEnum::TopArea, t.T(1))};
                  },
                  "未处理的 MoveAction：2 ===> 5"},
        ErrorCase{"AddToTheTray",
                  [](ReplayTest& t) { return TileActionList{Add(AreaEnum::BagArea, {t.T(0)})}; },
                  "AddTile 类型不支持"},
        ErrorCase{
            "NoTrayView",
            [](ReplayTest& t) { return TileActionList{Move(AreaEnum::CoreArea, AreaEnum::BagArea, t.T(0))}; },
            "IBagView", true},
        ErrorCase{"NullModel", [](ReplayTest&) { return TileActionList{nullptr}; }, "null"},
        // The pre-level boosters reach the board as skill tiles: their booster action has no entry.
        ErrorCase{"BoosterWithoutEntry",
                  [](ReplayTest&) {
                      // The undo goes through first, so the 602 in the expected text belongs to
                      // magic_hat.
                      return TileActionList{Prop(Corvane::ServerData::Actions::AssetEnum::undo),
                                            Prop(Corvane::ServerData::Actions::AssetEnum::magic_hat)};
                  },
                  "no handler for booster 602"},
        ErrorCase{"SkillWithoutEntry",
                  [](ReplayTest& t) {
                      // Base has the number 0 and no entry in the skill table, so the factory
                      // throws before any view is touched.
                      return TileActionList{Skill(Corvane::Config::SkillType::Base, {t.T(0)}, {})};
                  },
                  "no handler for skill type 0"},
        ErrorCase{"VanishingTileWithoutView",
                  [](ReplayTest& t) { return TileActionList{Transform({}, {}, {t.T(0)})}; },
                  "no tile view for the tile at (0,0,1)"},
        ErrorCase{"BombWithoutSkillTile",
                  [](ReplayTest& t) {
                      // There is a target but no skill tile, so the bomb has no starting place for
                      // its propellers and throws.
                      return TileActionList{Skill(Corvane::Config::SkillType::Bomb, {}, {t.T(0)})};
                  },
                  "bomb skill without a skill tile"}),
    [](const auto& info) { return info.param.name; });

TEST_F(ReplayTest, AnErrorInAllDoneIsLoggedAndALateSecondFinishIsIgnored) {
    std::function<void()> finish;
    replay.HandleActions({Move(AreaEnum::CoreArea, AreaEnum::BagArea, T(0))}, service, [this] {
        ++allDone;
        throw std::runtime_error("end check failed");
    });
    ASSERT_EQ(calls.held.size(), 1u);
    // Copied out of the list instead of going through ReleaseOne, so that the same finish can be
    // called twice.
    auto held = calls.held.front();
    held();
    held();
    // The first call ends the list and runs the throwing callback, whose error is logged and does
    // not escape to the caller. The second call changes neither count.
    EXPECT_EQ(allDone, 1);
    EXPECT_EQ(Fatals().size(), 1u);
}

}  // namespace
