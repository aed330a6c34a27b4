// The replay of a tap's action models through fake board, tray and staging views that hold each
// finish until the test releases it, so the order and the waiting between actions show.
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
#include "play/bars/bag_view.h"
#include "play/bars/staging_view.h"
#include "play/board_view/checker_board_view.h"
#include "state/config/csv_table_source.h"
#include "testing/files.h"
#include "testing/log/log_recorder.h"
#include "testing/temp_dir.h"

namespace {

namespace Models = Corvane::GamePlayer::Data::ActionModels;
using Corvane::Config::AreaEnum;
using Corvane::Data::TileData;
using Corvane::Data::TileDataList;
using Corvane::Data::TileDataPtr;
using Corvane::GamePlayer::View::GameViewService;
using Corvane::GamePlayer::View::ActionHandlers::ActionHandler;
using Models::TileActionList;

// What the views were asked, in order, and the finishes they hold.
struct Calls {
    std::vector<std::string> log;
    std::vector<std::function<void()>> held;
    std::string Name(const TileDataPtr& tile) const {
        for (std::size_t i = 0; i < tiles.size(); ++i)
            if (tiles[i] == tile) return "t" + std::to_string(i);
        return "?";
    }
    std::string Names(const TileDataList& list) const {
        std::string text;
        for (const auto& t : list) text += (text.empty() ? "" : ",") + Name(t);
        return text;
    }
    void Hold(std::function<void()> finish) {
        if (finish) held.push_back(std::move(finish));
    }
    // Runs the oldest held finish.
    void ReleaseOne() {
        ASSERT_FALSE(held.empty());
        auto finish = std::move(held.front());
        held.erase(held.begin());
        finish();
    }
    TileDataList tiles;
};

class FakeBoard final : public Corvane::GamePlayer::View::CorePlay::CheckerBoard::ICheckerBoardView {
public:
    explicit FakeBoard(Calls& calls) : c_(calls) {}
    void FlyToCore(const TileDataPtr& t, std::function<void()> finish) override {
        c_.log.push_back("board.FlyToCore " + c_.Name(t));
        c_.Hold(std::move(finish));
    }
    void AddTileView(const TileDataList* added, bool, bool playAnim, std::function<void()> finish) override {
        c_.log.push_back("board.AddTileView " + c_.Names(*added) + (playAnim ? " anim" : ""));
        c_.Hold(std::move(finish));
    }
    void UpdateTileView(const TileDataList* tiles) override {
        c_.log.push_back("board.Update " + c_.Names(*tiles));
    }
    void TransformTileView(const TileDataList*) override { c_.log.push_back("board.Transform"); }
    engine::Transform* GetEffectParentView() override { return nullptr; }
    void Shuffle(const TileDataList*, std::function<void()> finish) override { c_.Hold(std::move(finish)); }

private:
    Calls& c_;
};

class FakeBag final : public Corvane::GamePlayer::View::CorePlay::Bag::IBagView {
public:
    explicit FakeBag(Calls& calls) : c_(calls) {}
    void SyncAndResetTiles() override { c_.log.push_back("bag.Sync"); }
    void FlyToBag(const TileDataPtr& t, std::function<void()> finish) override {
        c_.log.push_back("bag.FlyToBag " + c_.Name(t));
        c_.Hold(std::move(finish));
    }
    void FlyAway(const TileDataPtr& t, std::function<void()> finish) override {
        c_.log.push_back("bag.FlyAway " + c_.Name(t));
        c_.Hold(std::move(finish));
    }
    void DoMatch3(const TileDataList& tiles, std::function<void()> finish) override {
        c_.log.push_back("bag.DoMatch3 " + c_.Names(tiles));
        c_.Hold(std::move(finish));
    }
    engine::Vector3 AttackStartPos() const override { return {}; }

private:
    Calls& c_;
};

class FakeStaging final : public Corvane::GamePlayer::View::CorePlay::Staging::IStagingView {
public:
    explicit FakeStaging(Calls& calls) : c_(calls) {}
    void FlyToStaging(const TileDataPtr& t, std::function<void()> finish) override {
        c_.log.push_back("staging.FlyToStaging " + c_.Name(t));
        c_.Hold(std::move(finish));
    }
    void AddNewTilesToStaging(const TileDataList& tiles, std::function<void()> finish) override {
        c_.log.push_back("staging.Add " + c_.Names(tiles));
        c_.Hold(std::move(finish));
    }
    void Shuffle(const std::vector<TileDataList>&, std::function<void()> finish) override {
        c_.Hold(std::move(finish));
    }

private:
    Calls& c_;
};

class ReplayTest : public ::testing::Test {
public:
    ReplayTest() {
        Basic::Log::LogManager::Instance().ClearLogger();
        Basic::Log::LogManager::Instance().AddLogger(
            std::make_unique<corvane::testing::LogRecorder>(&logged));
        models = Corvane::Config::BoardModels::Load(nullptr, "");
        board = std::make_unique<Corvane::Data::LevelPlayData>(
            1, "small", 8, 4, Corvane::Data::DebuffDataList{}, TileDataList{}, Corvane::Data::GridArray(9, 5),
            Corvane::Data::TowerArray(8, 4), models);
        // A row of four tiles, the last under the first.
        for (int i = 0; i < 4; ++i) {
            auto tile = std::make_shared<TileData>(i < 3 ? 2 * i : 0, 0, i < 3 ? 1 : 0, -10, models);
            board->AddTileData(tile);
            calls.tiles.push_back(tile);
        }
        service.RegisterObj<Corvane::GamePlayer::View::CorePlay::CheckerBoard::ICheckerBoardView>(&boardView);
        service.RegisterObj<Corvane::GamePlayer::View::CorePlay::Bag::IBagView>(&bagView);
        service.RegisterObj<Corvane::GamePlayer::View::CorePlay::Staging::IStagingView>(&stagingView);
    }
    ~ReplayTest() override { Basic::Log::LogManager::Instance().ClearLogger(); }

    TileDataPtr T(std::size_t i) const { return calls.tiles[i]; }
    static Models::TileActionModelPtr Move(AreaEnum from, AreaEnum to, TileDataPtr tile,
                                           TileDataList updates = {}) {
        return std::make_shared<Models::MoveActionModel>(from, to, std::move(tile), std::move(updates));
    }
    static Models::TileActionModelPtr Match(TileDataList tiles) {
        auto match = std::make_shared<Models::BagMatchActionModel>();
        match->Match3Tiles = std::move(tiles);
        return match;
    }
    static Models::TileActionModelPtr Add(AreaEnum area, TileDataList tiles) {
        auto add = std::make_shared<Models::AddTileActionModel>();
        add->AddToArea = area;
        add->AddedTiles = std::move(tiles);
        return add;
    }
    std::vector<corvane::testing::LoggedLine> Fatals() const {
        std::vector<corvane::testing::LoggedLine> found;
        for (const auto& line : logged)
            if (line.fatal) found.push_back(line);
        return found;
    }

    std::vector<corvane::testing::LoggedLine> logged;
    Corvane::Config::BoardModelsPtr models;
    std::unique_ptr<Corvane::Data::LevelPlayData> board;
    Calls calls;
    FakeBoard boardView{calls};
    FakeBag bagView{calls};
    FakeStaging stagingView{calls};
    GameViewService service;
    ActionHandler replay;
    int allDone = 0;
};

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

    const std::vector<std::vector<std::string>> steps{
        {"board.Update t3", "bag.FlyToBag t0"},
        {"board.Update ", "bag.FlyToBag t1"},
        {"board.Update ", "bag.FlyToBag t2"},
        {"bag.DoMatch3 t0,t1,t2"},
        {"board.Update ", "bag.FlyAway t3", "board.FlyToCore t3"},
        {"board.Update ", "bag.FlyToBag t2"},
    };
    std::vector<std::string> expected;
    for (const auto& step : steps) {
        expected.insert(expected.end(), step.begin(), step.end());
        EXPECT_EQ(calls.log, expected) << "the next action waits for the finish of the one before";
        EXPECT_EQ(allDone, 0);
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
        tables = Corvane::Config::CsvTableSource::Install();
        std::string tiles = "TileId,Board,Icon,IconType\ntypes\nnotes\n";
        for (int id = 1001; id <= 1010; ++id)
            tiles += std::to_string(id) + ",tile_bg,tile_" + std::to_string(id) + ",0\n";
        tables->SetTableText("config_client_tile", tiles);
        tables->SetTableText("config_client_level_tile",
                             "Id,StartLevel,TileList1,TileList2\ntypes\nnotes\n1,1,1001|1002,\n");
        engine::AppPaths::SetDataPath(dir.Path());
        static const auto packaged = Corvane::Config::PackagedModelSource::LoadModels();
        const auto gameModels = packaged->WithClientTiles();

        // Three of a kind and one other, side by side.
        Corvane::Persist::LevelSaveData record;
        record.Version = 1;
        record.TemplateId = "replay_row";
        record.LevelWidth = 10;
        record.LevelHeight = 4;
        const std::int32_t ids[] = {1001, 1002, 1001, 1001};
        for (int i = 0; i < 4; ++i)
            record.LevelData.push_back(std::make_shared<TileData>(2 * i, 0, 0, ids[i], gameModels));
        corvane::testing::WriteFile(
            Corvane::Persist::LevelTemplateFiles::GetDiskFullPathWithTemplateId(record.TemplateId),
            Corvane::Persist::LevelTemplateCodec::Encode(record));

        game = std::make_unique<Corvane::GamePlayer::Data::Managers::GameManager>(
            gameModels, Corvane::Loading::PackagedTemplates(), Corvane::Loading::PlayerStateSources());
        Corvane::Config::ConfigLevelRawMeta row;
        row.LevelId = "L_replay_row";
        row.TemplateId = record.TemplateId;
        row.DupPara1 = "1|0|0|1";
        Corvane::Home::Level::LevelInfo level;
        level.PartInfos().emplace_back(std::make_shared<Corvane::Home::Level::ConfigLevelRow>(row), 0);
        game->InitGame(level);
        calls.tiles.clear();
        for (int i = 0; i < 4; ++i) calls.tiles.push_back(At(2 * i));
    }
    TileDataPtr At(std::int32_t x) const {
        for (const auto& t : game->GetLevelPlayDatas()[0]->TileDatas())
            if (t->X() == x && t->Y() == 0) return t;
        return nullptr;
    }

    corvane::testing::TempDir dir{"replay_tests"};
    std::shared_ptr<Corvane::Config::CsvTableSource> tables;
    std::unique_ptr<Corvane::GamePlayer::Data::Managers::GameManager> game;
};

TEST_F(TappedReplayTest, TheActionsOfTapsDriveTheViewsInOrder) {
    TileActionList actions;
    for (int i : {0, 2, 1, 3}) {
        auto result = game->OnClickTile(T(static_cast<std::size_t>(i)));
        actions.insert(actions.end(), result.Actions.begin(), result.Actions.end());
    }
    replay.HandleActions(actions, service, [this] { ++allDone; });
    while (!calls.held.empty()) {
        const auto shown = calls.log.size();
        EXPECT_EQ(calls.held.size(), 1u) << "one action at a time";
        EXPECT_EQ(allDone, 0);
        calls.ReleaseOne();
        EXPECT_TRUE(calls.log.size() > shown || allDone == 1) << "the finish starts the next action";
    }
    EXPECT_EQ(allDone, 1);
    std::vector<std::string> flights;
    for (const auto& call : calls.log)
        if (call.rfind("board.Update", 0) != 0) flights.push_back(call);
    EXPECT_EQ(flights, (std::vector<std::string>{"bag.FlyToBag t0", "bag.FlyToBag t2", "bag.FlyToBag t1",
                                                 "bag.FlyToBag t3", "bag.DoMatch3 t0,t2,t3"}));
    // The board's own notices of client values missing here are not the replay's.
    for (const auto& f : Fatals()) EXPECT_EQ(f.msg.find("动画执行异常"), std::string::npos);
}

TEST_F(ReplayTest, ActionsWithoutViewsYetAreLoggedOnceAndSkipped) {
    auto update = std::make_shared<Models::UpdateTileActionModel>();
    update->UpdatedTiles = {T(3)};
    auto tips = std::make_shared<Models::Blocker::ShowTipsActionModel>();
    const TileActionList actions{tips, update, tips, Add(AreaEnum::StageArea, {T(0)})};
    replay.HandleActions(actions, service, [this] { ++allDone; });
    replay.HandleActions({}, service, [this] { ++allDone; });
    EXPECT_EQ(allDone, 1) << "an empty list is done before HandleActions returns";

    EXPECT_EQ(calls.log, (std::vector<std::string>{"board.Update t3", "staging.Add t0"}));
    calls.ReleaseOne();
    EXPECT_EQ(allDone, 2);
    int notices = 0;
    for (const auto& line : logged) notices += line.msg.find("not shown yet") != std::string::npos;
    EXPECT_LE(notices, 1) << "one notice for the type however often it comes";
    EXPECT_TRUE(Fatals().empty());
}

struct ErrorCase {
    std::string name;
    std::function<TileActionList(ReplayTest&)> actions;
    std::string error;  // part of the logged error's text
    bool unregisterTray = false;
};
void PrintTo(const ErrorCase& c, std::ostream* os) {
    *os << c.name;
}

class ReplayErrorTest : public ReplayTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(ReplayErrorTest, AnErrorEndsTheReplayButStillHandsBackControl) {
    if (GetParam().unregisterTray)
        service.RegisterObj<Corvane::GamePlayer::View::CorePlay::Bag::IBagView>(nullptr);
    auto actions = GetParam().actions(*this);
    actions.push_back(Move(AreaEnum::CoreArea, AreaEnum::StageArea, T(1)));
    replay.HandleActions(actions, service, [this] { ++allDone; });
    while (!calls.held.empty()) calls.ReleaseOne();

    EXPECT_EQ(allDone, 1) << "locks released and the end check run";
    const auto fatals = Fatals();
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
                      return TileActionList{ReplayTest::Move(AreaEnum::CoreArea, AreaEnum::BagArea, t.T(0)),
                                            ReplayTest::Move(AreaEnum::CoreArea, AreaEnum::TopArea, t.T(1))};
                  },
                  "未处理的 MoveAction：2 ===> 5"},
        ErrorCase{"AddToTheTray",
                  [](ReplayTest& t) { return TileActionList{ReplayTest::Add(AreaEnum::BagArea, {t.T(0)})}; },
                  "AddTile 类型不支持"},
        ErrorCase{"NoTrayView",
                  [](ReplayTest& t) {
                      return TileActionList{ReplayTest::Move(AreaEnum::CoreArea, AreaEnum::BagArea, t.T(0))};
                  },
                  "IBagView", true},
        ErrorCase{"NullModel", [](ReplayTest&) { return TileActionList{nullptr}; }, "null"}),
    [](const auto& info) { return info.param.name; });

TEST_F(ReplayTest, AnErrorInAllDoneIsLoggedAndALateSecondFinishIsIgnored) {
    std::function<void()> finish;
    replay.HandleActions({Move(AreaEnum::CoreArea, AreaEnum::BagArea, T(0))}, service, [this] {
        ++allDone;
        throw std::runtime_error("end check failed");
    });
    ASSERT_EQ(calls.held.size(), 1u);
    auto held = calls.held.front();
    held();
    held();
    EXPECT_EQ(allDone, 1);
    EXPECT_EQ(Fatals().size(), 1u);
}

}  // namespace
