// The top bar as the game ships it (its view assets and art from the shipped catalog) over a game
// of hand-made boards: the level text and the countdown by level-list row, the choice of the
// top-left counter, the coins and golden tiles counted and flown in, the tile counter's
// multiplier and the level-type icon.
#include "play/top/top_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "board/data/level_golden_tile_helper.h"
#include "board/data/level_save_data.h"
#include "board/data/level_template_codec.h"
#include "board/data/tile_type_values.h"
#include "board/game/game_manager.h"
#include "core/platform/coroutine_util.h"
#include "core/routines/ruvel_coroutine.h"
#include "engine/content/content_catalogs.h"
#include "engine/lifecycle.h"
#include "engine/object.h"
#include "engine/platform/device_info.h"
#include "engine/ui/canvas.h"
#include "engine/ui/sprite_atlas_manager.h"
#include "home/popup_stack/popup/popup_base.h"
#include "home/popup_stack/popup/popup_manager.h"
#include "launch/framework/assets/snap_addressable.h"
#include "launch/framework/assets/snap_error.h"
#include "launch/language/language_manager.h"
#include "level/loading/game_sources.h"
#include "level/loading/level_template_files.h"
#include "level/loading/packaged_model_source.h"
#include "level/progress/level_info.h"
#include "level/progress/level_raw_meta.h"
#include "play/tests/play_fixture.h"
#include "play/top/top_bar_events.h"
#include "play/view/current_game.h"
#include "state/config/client_config.h"
#include "state/config/config_table_source.h"
#include "state/store/corvane_durnel.h"
#include "state/store/durnel.h"
#include "testing/files.h"
#include "testing/temp_dir.h"
#include "ui_kit/widgets/world_space.h"

namespace playtest {
namespace {

using Corvane::GamePlayer::View::CurrentGame;
using Corvane::GamePlayer::View::CorePlay::Top::CorePlayGoldenCollect;
using Corvane::GamePlayer::View::CorePlay::Top::GamePlayTimerView;
using Corvane::GamePlayer::View::CorePlay::Top::ITopBarEvents;
using Corvane::GamePlayer::View::CorePlay::Top::TopView;
using Corvane::Home::Level::LevelType;
using GameDurnel = Corvane::ServerData::Durnel;

// The running events as a test scripts them.
class ScriptedEvents final : public ITopBarEvents {
public:
    // Each answer is read from a field at the moment of the call, so a test sets the fields before
    // it builds the top bar. The multiplier query also records which level type it was asked for.
    std::int32_t TopActivityType() override { return top; }
    std::int32_t TileCollectEventState() override { return state; }
    std::vector<std::int32_t> TileCollectTaskStates() override { return tasks; }
    std::int32_t GetTileMultiplier(LevelType type) override {
        askedType = type;
        return multiplier;
    }
    std::int32_t top = 0;
    std::int32_t state = 0;
    std::vector<std::int32_t> tasks;
    std::int32_t multiplier = 1;
    std::optional<LevelType> askedType;
};

// The player's current level. `ListRow` writes its special row for this number, and the level text
// is expected to show it.
constexpr std::int32_t kLevel = 7;
// Lies within the ids 1001 to 1010 written to the tile table below, so the golden tile has an icon
// like the others.
constexpr std::int32_t kGolden = 1003;

// Reads the file unchanged in binary mode. A table that cannot be opened gives an empty string
// rather than an error.
std::string Shipped(const std::string& table) {
    std::ifstream in(engine::AppPaths::ContentPath() / "config_tables" / (table + ".csv"), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class TopViewTest : public PlayTest {
protected:
    TopViewTest() {
        Corvane::GamePlayer::View::CorePlay::Top::RegisterTopViewComponents();
        engine::AppPaths::SetDataPath(dir_.Path());
        // Tests change the tables in place through this pointer, so it relies on the installed
        // source being the CSV one.
        tables_ = dynamic_cast<Corvane::Config::CsvTableSource*>(Corvane::Config::ConfigTableSource::Get());
        // A table starts with three lines: column names, types and notes. The middle two hold
        // placeholder words here; rows begin on the fourth.
        std::string tiles = "TileId,Board,Icon,IconType\ntypes\nnotes\n";
        for (int id = 1001; id <= 1010; ++id)
            tiles += std::to_string(id) + ",tile_bg,tile_" + std::to_string(id) + ",0\n";
        tables_->SetTableText("config_client_tile", tiles);
        tables_->SetTableText("config_client_level_tile",
                              "Id,StartLevel,TileList1,TileList2\ntypes\nnotes\n1,1,1001|1002,\n");
        tables_->SetTableText("cms_language", Shipped("cms_language"));
        engine::DeviceFacts english;
        english.systemLanguage = "English";
        // Fixes the language, because the level text is compared in English with the wording of
        // the shipped table.
        engine::DeviceInfo::SetOverrides(english);
        Basic::Language::LanguageManager::Instance().SetCmsProvider(
            [] { return Corvane::Config::ClientConfig::GetRawMetas<Corvane::Config::CmsLanguageRawMeta>(); });
        Infrastructure::Durnel::DurnelInner::Instance().SetRootAttr(
            Infrastructure::Durnel::DurnelInner::NewRootAttr(GameDurnel::RootAttrType()),
            GameDurnel::RootAttrType());
        // The root record is installed first; the current level is then written into it.
        GameDurnel::RootAttr()->mutable_level()->set_current_level(kLevel);
        Corvane::Data::LevelGoldenTileHelper::SetGoldenTileIdsSource(
            [] { return std::vector<std::int32_t>{kGolden}; });
        ITopBarEvents::SetInstance(events);

        // Comes after the tile table is set and before the templates are written: `WriteTemplate`
        // builds its tiles from these models.
        gameModels_ = Corvane::Config::PackagedModelSource::LoadModels()->WithClientTiles();
        // A row of two kinds, and one of a kind and three crates, which drop coins.
        WriteTemplate("top_plain", {1001, 1001, 1001, 1002, 1002, 1002});
        WriteTemplate("top_chest", {1001, 1001, 1001, 10042, 10042, 10042});

        // The asset system starts over several frames, so the constructor drives the engine until
        // its callback arrives, 600 frames at most. An error is reported but still ends the wait,
        // so a failed start does not use up the limit.
        bool ready = false;
        QxFramework::CoroutineUtil::StartCoroutine(
            Corvane::Assets::SnapAddressable::InitializeAsync([&ready](std::exception_ptr error) {
                EXPECT_EQ(error, nullptr) << Corvane::Assets::ErrorMessage(error);
                ready = true;
            }));
        EXPECT_TRUE(engine.RunUntil([&ready] { return ready; }, 600));
    }
    // Undoes process-wide state that would otherwise leak into the next test. The view is released
    // first, while the game and events it was built on are still in place; the data path is
    // cleared in the body, before the temporary directory is destroyed with the members.
    ~TopViewTest() override {
        // Null when a test ends before `MakeTop`. After a second `MakeTop` it points to the newer
        // view, and the test has released the older one itself.
        if (top) top->Release();
        CurrentGame::Set(nullptr);
        ITopBarEvents::SetInstance(nullptr);
        Corvane::Data::LevelGoldenTileHelper::SetGoldenTileIdsSource(nullptr);
        engine::DeviceInfo::ClearOverrides();
        Corvane::Assets::SnapAddressable::ResetForTests();
        engine::catalog::ContentCatalogs::ResetForTests();
        QxFramework::CoroutineUtil::ResetForTests();
        RuvelCoroutine::ResetForTests();
        engine::ui::SpriteAtlasManager::ResetForTests();
        engine::Lifecycle::ResetForTests();
        engine::AppPaths::SetDataPath({});
    }

    // Lays the ids in one row, in one layer, two cells apart so that no tile covers another. Six
    // ids take x 0 to 10 and give a width of 2 x 6 + 2 = 14.
    void WriteTemplate(const std::string& id, const std::vector<std::int32_t>& ids) {
        Corvane::Persist::LevelSaveData record;
        record.Version = 1;
        record.TemplateId = id;
        record.LevelWidth = 2 * static_cast<std::int32_t>(ids.size()) + 2;
        record.LevelHeight = 4;
        for (std::size_t i = 0; i < ids.size(); ++i)
            record.LevelData.push_back(
                std::make_shared<TileData>(2 * static_cast<std::int32_t>(i), 0, 0, ids[i], gameModels_));
        corvane::testing::WriteFile(Corvane::Persist::LevelTemplateFiles::GetDiskFullPathWithTemplateId(id),
                                    Corvane::Persist::LevelTemplateCodec::Encode(record));
    }

    // The level-list rows up to the test's level (`rows` of them), that one of this type and
    // duration.
    void ListRow(LevelType type, std::int32_t duration, int rows = kLevel) {
        // The twelve names must match the values joined below in number and order. A 30-second row
        // for level 7 reads "7,L7,,,,,0,", then the type, then ",10,2,30,0".
        std::string csv =
            "LevelIndex,LevelId,DDALevelId1,DDALevelId2,DDALevelId3,DDAMatrix,DDAType,LevelType,LevelCoin,"
            "RewardCoinMultiple,LevelDuration,LevelCoinPercentage\ntypes\nnotes\n";
        // Rows before the test's level get type 0 and duration 0. Passing `kLevel - 1` leaves the
        // test's own row out, which is how the case without a row is made.
        for (int i = 1; i <= rows; ++i) {
            const bool mine = i == kLevel;
            csv += std::to_string(i) + ",L" + std::to_string(i) + ",,,,,0,";
            csv += std::to_string(mine ? static_cast<int>(type) : 0);
            csv += ",10,2,";
            csv += std::to_string(mine ? duration : 0);
            csv += ",0\n";
        }
        tables_->SetTableText("config_level_list", csv);
    }

    // Plays a level of `parts` boards of this template.
    void StartGame(LevelType type, int parts = 1, const std::string& templateId = "top_plain") {
        // Each part uses the same template, so a level of three parts is three equal boards. The
        // game becomes current only after `InitGame`, so a top bar made afterwards finds its
        // boards ready. Calling this again replaces the current game.
        auto game = std::make_shared<Corvane::GamePlayer::Data::Managers::GameManager>(
            gameModels_, Corvane::Loading::PackagedTemplates(), Corvane::Loading::PlayerStateSources());
        Corvane::Home::Level::LevelInfo level;
        level.SetLevelType(type);
        for (int i = 0; i < parts; ++i) {
            Corvane::Config::ConfigLevelRawMeta row;
            row.LevelId = "L_" + templateId;
            row.TemplateId = templateId;
            row.DupPara1 = "1|0|0|1";
            level.PartInfos().emplace_back(std::make_shared<Corvane::Home::Level::ConfigLevelRow>(row), 0);
        }
        game->InitGame(level);
        CurrentGame::Set(game);
    }

    // Needs a current game, so `StartGame` goes first; the list row and scripted events are also
    // set before it. The two frames after `Init` let the view settle before a test reads it. The
    // callback given to `Init` counts the countdown's ends in `timeouts`.
    TopView* MakeTop(bool hasMultiPart = false) {
        auto asset = engine::view::ViewAsset::Load(engine::AppPaths::ContentPath() / "Catalog" /
                                                   TopView::TopViewPrefabPath);
        auto* go = asset->Instantiate(canvas);
        go->GetTransform()->localScale = {PixelsPerUnit, PixelsPerUnit, 1};
        top = go->GetComponent<TopView>();
        top->AutoLayout();
        top->Init(hasMultiPart, [this] { ++timeouts; });
        engine.RunFrames(2);
        return top;
    }

    // A tile of this id with its view on the board.
    TileDataPtr TileWithView(std::int32_t id) {
        // The layout is rebuilt around this single tile, because the tile's view is wanted only as
        // the place a flight starts from.
        auto tile = std::make_shared<TileData>(2, 2, 0, id, gameModels_);
        LayOut({tile});
        EXPECT_NE(Create(tile), nullptr);
        return tile;
    }

    // Looks at the whole hierarchy, so a component under a switched-off parent counts as hidden,
    // and so does a missing one.
    static bool Shows(const engine::Component* c) { return c && c->GetGameObject()->ActiveInHierarchy(); }
    // A text field that was never bound gives "(none)", which fails the comparison with a readable
    // message instead of crashing the test.
    static std::string TextOf(const engine::ui::Text* t) { return t ? t->GetText() : "(none)"; }

    // Shared, because the same object is installed as the global instance while tests go on
    // changing its fields.
    std::shared_ptr<ScriptedEvents> events = std::make_shared<ScriptedEvents>();
    TopView* top = nullptr;
    int timeouts = 0;

private:
    corvane::testing::TempDir dir_{"top_view_tests"};
    Corvane::Config::CsvTableSource* tables_ = nullptr;
    Corvane::Config::BoardModelsPtr gameModels_;
};

struct RowCase {
    std::string name;
    std::optional<LevelType> rowType;  // none: the list has no row for the level
    std::int32_t duration;
    bool timed;
};
// GoogleTest finds this by argument lookup and prints the case's name in place of the raw bytes of
// the struct.
void PrintTo(const RowCase& c, std::ostream* os) {
    *os << c.name;
}

class TopViewRowTest : public TopViewTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(TopViewRowTest, TheLevelTextOrTheCountdownFollowTheListRow) {
    const auto& c = GetParam();
    if (c.rowType)
        ListRow(*c.rowType, c.duration);
    else
        ListRow(LevelType::Normal, 0, kLevel - 1);
    // Without a list row the game is still played, as a normal level, so only the row's absence is
    // under test.
    StartGame(c.rowType.value_or(LevelType::Normal));
    MakeTop();
    // Text and countdown exclude each other. The countdown needs both a coin row and a duration: a
    // hard level with 30 seconds keeps the text, and so does a coin level with 0.
    EXPECT_EQ(Shows(top->levelText.Get()), !c.timed);
    EXPECT_EQ(Shows(top->timerView.Get()), c.timed);
    if (c.timed) {
        EXPECT_EQ(TextOf(top->timerView->timerText.Get()), "00:30");
    } else {
        EXPECT_EQ(TextOf(top->levelText.Get()), "Level 7") << "text 100100 of the shipped table";
    }
    // Comparing an empty optional with a value gives false, so the case without a row expects the
    // coin counter to be hidden.
    EXPECT_EQ(Shows(top->corePlayManyCoins.Get()), c.rowType == LevelType::Coin);
    if (!c.rowType) {
        EXPECT_EQ(top->_rawMeta, nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, TopViewRowTest,
                         ::testing::Values(RowCase{"CoinWithoutDuration", LevelType::Coin, 0, false},
                                           RowCase{"CoinOfThirtySeconds", LevelType::Coin, 30, true},
                                           RowCase{"HardWithADuration", LevelType::Hard, 30, false},
                                           RowCase{"NoRow", std::nullopt, 0, false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(TopViewTest, ACountdownEndsThirtyOneTicksAfterTheFirstTapAndStandsStillInTheBackground) {
    ListRow(LevelType::Coin, 30);
    StartGame(LevelType::Coin);
    MakeTop();
    auto* timer = top->timerView.Get();
    // Three seconds pass before the timer is started, so a countdown running from `Init` would
    // already read less than 00:30.
    Run(3);
    EXPECT_EQ(TextOf(timer->timerText.Get()), "00:30") << "nothing runs before the first tap";

    timer->StartTimer();
    // The half second keeps the reading away from a tick, where the rounding of many small steps
    // could tip it either way. Both readings are allowed because the first tick may or may not
    // fall into this span.
    Run(10.5);
    const std::string before = TextOf(timer->timerText.Get());
    EXPECT_TRUE(before == "00:20" || before == "00:21") << before;
    engine::Lifecycle::Pause();
    // Twenty seconds in the background would use up most of the countdown if they counted.
    Run(20);
    EXPECT_EQ(TextOf(timer->timerText.Get()), before) << "no tick while in the background";
    EXPECT_EQ(timeouts, 0);
    engine::Lifecycle::Resume();

    double waited = 0;
    // The limit of 40 s ends the loop if the timeout never comes; the next check then fails.
    while (timeouts == 0 && waited < 40) {
        engine.Tick(0.01);
        waited += 0.01;
    }
    EXPECT_EQ(timeouts, 1);
    // 31 ticks in all: 10 (or 11) before the background, the rest after.
    EXPECT_GT(waited + 10.5, 30.0);
    EXPECT_LT(waited + 10.5, 32.0);
    EXPECT_EQ(TextOf(timer->timerText.Get()), "00:00");
    // Later taps register the tick again; the end is not reported twice.
    timer->StartTimer();
    // Long enough for several more ticks, each of which could report the end again if the timer
    // did not remember it.
    Run(3);
    EXPECT_EQ(timeouts, 1);
}

// A popup without parameters or content, needed only so that the manager has something open.
struct PlainPopup : Corvane::Home::Popup::PopupBaseV2<Corvane::Home::Popup::PopupNoneParam> {};

TEST_F(TopViewTest, TheCountdownWaitsWhileAPopupIsOpen) {
    ListRow(LevelType::Coin, 30);
    StartGame(LevelType::Coin);
    MakeTop();
    auto* timer = top->timerView.Get();
    timer->StartTimer();
    Run(3.5);
    const std::string before = TextOf(timer->timerText.Get());
    auto& popups = Corvane::Home::Popup::PopupManager::Instance();
    auto* first = engine::GameObject::Create("first")->AddComponent<PlainPopup>();
    auto* second = engine::GameObject::Create("second")->AddComponent<PlainPopup>();
    popups.Show(*first->GetGameObject());
    // With two popups open, closing one must not restart the countdown. A plain resume on each
    // close would pass with a single popup and fail here.
    popups.Show(*second->GetGameObject());
    Run(4);
    popups.Pop(*second);
    Run(4);
    // Eight seconds have gone by since the first popup opened, four of them after the second was
    // closed.
    EXPECT_EQ(TextOf(timer->timerText.Get()), before) << "still stopped: a popup is open";
    popups.Pop(*first);
    Run(3);
    // Only a change is checked, since the exact reading depends on how the interrupted tick is
    // taken up again.
    EXPECT_NE(TextOf(timer->timerText.Get()), before) << "going again once the last popup closes";
    EXPECT_EQ(timeouts, 0);
}

TEST_F(TopViewTest, ATapOnALevelWithoutCountdownEndsNothing) {
    ListRow(LevelType::Normal, 0);
    StartGame(LevelType::Normal);
    MakeTop();
    // A tap can start the timer on a level with no duration. It must not treat 0 seconds as time
    // already run out and end the level.
    top->timerView->StartTimer();
    Run(3);
    EXPECT_EQ(timeouts, 0);
    EXPECT_FALSE(Shows(top->timerView.Get()));
}

TEST_F(TopViewTest, TheLevelTextSitsBesideThePartIndicatorOnlyWhenThereAreParts) {
    ListRow(LevelType::Normal, 0);
    StartGame(LevelType::Normal, 3);
    MakeTop(true);
    // Read with several parts, where the text keeps its place from the packaged asset. The
    // single-part bar below must move it to 0, 0, so a non-zero y here is what makes that second
    // check mean something.
    const auto authored = ArtCore::WorldSpace::LocalPosition(top->levelText->GetTransform());
    EXPECT_NE(authored.y, 0) << "the packaged bar places the text above the indicator";
    EXPECT_TRUE(Shows(top->topViewPartIndicator.Get()));
    // The bar's order depends on the highest layer of the first board: a top layer of 0 gives 0 x
    // 10 + 11 = 11.
    const auto& game = CurrentGame::Get();
    EXPECT_EQ(top->GetComponent<engine::ui::Canvas>()->SortingOrder(),
              game.GetLevelPlayDatas()[0]->MaxZ() * 10 + 11);

    top->Release();
    engine::Object::Destroy(top->GetGameObject());
    // Destruction is deferred, so one frame runs to let the old bar go before the second game and
    // bar are made. `MakeTop` then points `top` at the new one.
    engine.RunFrames(1);
    StartGame(LevelType::Normal, 1);
    MakeTop(false);
    const auto centred = ArtCore::WorldSpace::LocalPosition(top->levelText->GetTransform());
    EXPECT_EQ(centred.x, 0);
    EXPECT_EQ(centred.y, 0);
    EXPECT_FALSE(Shows(top->topViewPartIndicator.Get()));
}

struct CounterCase {
    std::string name;
    LevelType rowType;
    std::string templateId;
    std::int32_t top;
    std::int32_t state;
    std::vector<std::int32_t> tasks;
    std::string shown;  // "coins", "golden", "tiles" or "none"
};
void PrintTo(const CounterCase& c, std::ostream* os) {
    *os << c.name;
}

class TopViewCounterTest : public TopViewTest, public ::testing::WithParamInterface<CounterCase> {};

TEST_P(TopViewCounterTest, AtMostOneCounterShows) {
    const auto& c = GetParam();
    events->top = c.top;
    events->state = c.state;
    events->tasks = c.tasks;
    ListRow(c.rowType, 0);
    StartGame(c.rowType, 1, c.templateId);
    MakeTop();
    // All three counters are checked by name in every case, so a second counter showing beside the
    // right one fails too. For "none" no name matches and all must be hidden.
    const std::vector<std::pair<std::string, Corvane::GamePlayer::View::CorePlay::Top::ILeftTopComponent*>>
        counters{{"coins", top->corePlayManyCoins.Get()},
                 {"golden", top->corePlayGolden.Get()},
                 {"tiles", top->corePlayTiles.Get()}};
    for (const auto& [name, counter] : counters) {
        EXPECT_EQ(counter->IsShowing(), name == c.shown) << name;
        // The flag alone could be right while the object stays on screen, so the object's active
        // state is checked as well.
        EXPECT_EQ(counter->ViewObject()->ActiveInHierarchy(), name == c.shown) << name;
    }
    EXPECT_FALSE(Shows(top->corePlayCoin.Get())) << "the single-coin counter is never picked";
}

// A coin level wins over both events. The golden counter also needs a board that drops coins, and
// the tile counter needs its event running with the last task in the list open: tasks {21, 0} show
// it, {0, 21} do not, and an empty list hides it.
INSTANTIATE_TEST_SUITE_P(
    Choice, TopViewCounterTest,
    ::testing::Values(
        CounterCase{"NoEvent", LevelType::Normal, "top_plain", 0, 0, {}, "none"},
        CounterCase{"CoinLevel", LevelType::Coin, "top_plain", 0, 0, {}, "coins"},
        CounterCase{"GoldenEventOnACoinDroppingBoard", LevelType::Normal, "top_chest", 70, 0, {}, "golden"},
        CounterCase{"GoldenEventOnACoinLevel", LevelType::Coin, "top_chest", 70, 0, {}, "coins"},
        CounterCase{"GoldenEventOnABoardWithoutCoins", LevelType::Normal, "top_plain", 70, 0, {}, "none"},
        CounterCase{"TileEventWithItsLastTaskOpen", LevelType::Normal, "top_plain", 5, 20, {21, 0}, "tiles"},
        CounterCase{"TileEventWithItsLastTaskDone", LevelType::Normal, "top_plain", 5, 20, {0, 21}, "none"},
        CounterCase{"TileEventNotRunning", LevelType::Normal, "top_plain", 5, 30, {0}, "none"},
        CounterCase{"TileEventWithoutTasks", LevelType::Normal, "top_plain", 5, 20, {}, "none"},
        CounterCase{"TileEventOnACoinLevel", LevelType::Coin, "top_plain", 5, 20, {0}, "coins"}),
    [](const auto& info) { return info.param.name; });

TEST_F(TopViewTest, GoldenTilesAndCoinsAreCountedWhileTheirCounterIsHidden) {
    events->top = ITopBarEvents::GoldenTileEventType;
    ListRow(LevelType::Normal, 0);
    // The plain board has no crates, so the golden counter stays hidden although its event is on.
    StartGame(LevelType::Normal, 1, "top_plain");
    MakeTop();
    ASSERT_FALSE(top->corePlayGolden->IsShowing());
    int finished = 0;
    top->SetCoin(0, TileWithView(kGolden), [&finished] { ++finished; });
    top->SetCoin(30, TileWithView(Corvane::Data::TileTypeValues::NormalCoinId), [&finished] { ++finished; });
    // A missing tile is allowed here, as there is no flight that would need a starting point. Its
    // 5 coins still join the 30 from before: 35.
    top->SetCoin(5, nullptr, [&finished] { ++finished; });
    EXPECT_EQ(finished, 3) << "nothing flies to a hidden counter";
    const auto* statistics = CurrentGame::Get().LevelStatistics();
    EXPECT_EQ(statistics->GoldenTileCollect, 1);
    EXPECT_EQ(top->GetCoin(), 35);
}

TEST_F(TopViewTest, AGoldenTileCountsOnTheCounterAfterItsFlight) {
    events->top = ITopBarEvents::GoldenTileEventType;
    ListRow(LevelType::Normal, 0);
    StartGame(LevelType::Normal, 1, "top_chest");
    MakeTop();
    auto* golden = top->corePlayGolden.Get();
    ASSERT_TRUE(golden->IsShowing());
    EXPECT_EQ(TextOf(golden->goldenText.Get()), "0/0");

    int finished = 0;
    // The statistics and the text part ways here: the count rises inside the call, the text and
    // the callback wait for the tile to land.
    top->SetCoin(0, TileWithView(kGolden), [&finished] { ++finished; });
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(CurrentGame::Get().LevelStatistics()->GoldenTileCollect, 1) << "counted at once";
    EXPECT_EQ(TextOf(golden->goldenText.Get()), "0/0") << "shown on arrival";
    auto* parent = golden->GetGameObject()->Parent();
    // Counts the flying copies, which hang beside the counter under its parent and are known by
    // name. Each comparison adds 0 or 1.
    const auto flying = [parent] {
        int n = 0;
        for (std::size_t i = 0; i < parent->ChildCount(); ++i) n += parent->Child(i)->Name() == "GoldenTile";
        return n;
    };
    EXPECT_EQ(flying(), 1);
    EXPECT_TRUE(engine.RunUntil([&finished] { return finished > 0; }, 300, 0.01));
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(TextOf(golden->goldenText.Get()), "1/0");
    EXPECT_EQ(std::count(acts->acts.begin(), acts->acts.end(), ArtCore::ActType::TileGameEnemyGoldenTile), 1);
    // The landed copy stays for a second, so the wait is a little longer than that.
    Run(1.2);
    EXPECT_EQ(flying(), 0) << "the landed tile goes a second later";
}

TEST_F(TopViewTest, TheTileCounterAddsEachMatchTimesTheEventsMultiplier) {
    events->top = ITopBarEvents::TileCollectEventType;
    events->state = ITopBarEvents::ActivityStateActive;
    events->tasks = {0};
    events->multiplier = 2;
    ListRow(LevelType::Hard, 0);
    StartGame(LevelType::Hard);
    MakeTop();
    auto* tiles = top->corePlayTiles.Get();
    // The multiplier must be asked for with the level's own type, since an event may pay
    // differently for each.
    EXPECT_EQ(events->askedType, LevelType::Hard);
    EXPECT_EQ(TextOf(tiles->tilesNumber.Get()), "x0");
    top->OnTilesCollected(3);
    // Three tiles times the multiplier of 2 make 6, and the same match again brings the total to
    // 12.
    EXPECT_EQ(TextOf(tiles->tilesNumber.Get()), "x6");
    top->OnTilesCollected(3);
    EXPECT_EQ(TextOf(tiles->tilesNumber.Get()), "x12");

    // From here on matches must be dropped, not saved up: the total would be 18 if the hidden
    // counter went on adding.
    tiles->SetIsShowing(false);
    top->OnTilesCollected(3);
    EXPECT_EQ(tiles->_tiles, 12) << "a hidden counter counts nothing";
}

struct CoinFlight {
    std::string name;
    std::int32_t coins;
    // How many coins fly, whatever the amount they stand for; each arrival adds an equal share.
    // `texts` lists the distinct readings from start to end.
    std::int32_t flying;
    std::vector<std::string> texts;
};
void PrintTo(const CoinFlight& c, std::ostream* os) {
    *os << c.name;
}

class TopViewCoinTest : public TopViewTest, public ::testing::WithParamInterface<CoinFlight> {};

TEST_P(TopViewCoinTest, TheCoinTotalGrowsByAFloatShareAtEachArrival) {
    const auto& c = GetParam();
    ListRow(LevelType::Coin, 0);
    StartGame(LevelType::Coin);
    MakeTop();
    auto* coins = top->corePlayManyCoins.Get();
    ASSERT_TRUE(coins->IsShowing());
    // Replaces the packaged number of flying coins, so it must be set before `SetCoin` starts the
    // flight.
    coins->flyCoinView->count = c.flying;
    int finished = 0;
    top->SetCoin(c.coins, TileWithView(Corvane::Data::TileTypeValues::NormalCoinId),
                 [&finished] { ++finished; });
    std::vector<std::string> texts{TextOf(coins->coinNumber.Get())};
    // The text is read after every tick, the one that finishes included, so the last reading is
    // not missed. A reading is stored only when it differs from the one before.
    for (int frame = 0; frame < 500 && finished == 0; ++frame) {
        engine.Tick(0.01);
        if (auto now = TextOf(coins->coinNumber.Get()); now != texts.back()) texts.push_back(now);
    }
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(texts, c.texts);
    // The shown total and the counted one may differ, and the counted one is what `GetCoin`
    // returns.
    EXPECT_EQ(top->GetCoin(), c.coins) << "the statistics count the exact coins";
    EXPECT_EQ(std::count(acts->acts.begin(), acts->acts.end(), ArtCore::ActType::TileHomeCoinAdd), c.flying);
}

INSTANTIATE_TEST_SUITE_P(
    Flights, TopViewCoinTest,
    ::testing::Values(CoinFlight{"TenAsThree", 10, 3, {"x0", "x3", "x6", "x10"}},
                      CoinFlight{"SevenAsSix", 7, 6, {"x0", "x1", "x2", "x3", "x4", "x5", "x6"}}),
    [](const auto& info) { return info.param.name; });

struct IconCase {
    std::string name;
    LevelType type;
    std::string sprite;
};
void PrintTo(const IconCase& c, std::ostream* os) {
    *os << c.name;
}

class TopViewIconTest : public TopViewTest, public ::testing::WithParamInterface<IconCase> {};

TEST_P(TopViewIconTest, TheSettingsIconMarksTheLevelType) {
    ListRow(GetParam().type, 0);
    StartGame(GetParam().type);
    MakeTop();
    auto* icon = top->settingsButton->GetSpriteRenderer();
    // The sprite arrives some frames after the bar is made. The wait is fatal on failure because
    // the next line reads the sprite's name.
    ASSERT_TRUE(engine.RunUntil([icon] { return icon->GetSprite() != nullptr; }, 120));
    EXPECT_EQ(icon->GetSprite()->Name(), GetParam().sprite);
}

INSTANTIATE_TEST_SUITE_P(Types, TopViewIconTest,
                         ::testing::Values(IconCase{"Normal", LevelType::Normal, "ui_settlement_mat_blue1"},
                                           IconCase{"Hard", LevelType::Hard, "ui_settlement_mat_red1"},
                                           IconCase{"SuperHard", LevelType::SuperHard,
                                                    "ui_settlement_mat_purple1"},
                                           IconCase{"Coin", LevelType::Coin, "ui_settlement_mat_blue1"}),
                         [](const auto& info) { return info.param.name; });

TEST_F(TopViewTest, TheHideCallbackComesOnceWhenTheTweenEnds) {
    ListRow(LevelType::Normal, 0);
    StartGame(LevelType::Normal);
    MakeTop();
    int hidden = 0;
    top->PlayHideAnimation([&hidden] { ++hidden; });
    EXPECT_EQ(hidden, 0);
    Run(0.5);
    EXPECT_EQ(hidden, 1);
    // A second finish signal, sent by hand, must find the callback already used up.
    top->HideAnimationFinish();
    EXPECT_EQ(hidden, 1);

    // Without the tween the win must not wait for ever.
    top->hideAnimation = nullptr;
    // With no tween nothing would ever signal the end, so the callback has to come inside the
    // call; no time runs before the check.
    top->PlayHideAnimation([&hidden] { ++hidden; });
    EXPECT_EQ(hidden, 2);
}

TEST_F(TopViewTest, OverlappingCoinFlightsEachFinishAndAddUp) {
    ListRow(LevelType::Coin, 0);
    StartGame(LevelType::Coin);
    MakeTop();
    auto* coins = top->corePlayManyCoins.Get();
    coins->flyCoinView->count = 5;
    int finished = 0;
    const auto coin = TileWithView(Corvane::Data::TileTypeValues::NormalCoinId);
    top->SetCoin(10, coin, [&finished] { ++finished; });
    // The second flight sets off while the first is still in the air, so each must keep its own
    // share and callback. With five coins the shares are 2 and 4, whole numbers that add up to
    // exactly 30 without the rounding loss seen with seven coins in six.
    Run(0.1);
    top->SetCoin(20, coin, [&finished] { ++finished; });
    EXPECT_TRUE(engine.RunUntil([&finished] { return finished == 2; }, 500, 0.01));
    // Leaves time for a surplus callback, which the exact count of two would then reveal.
    Run(0.5);
    EXPECT_EQ(finished, 2);
    EXPECT_EQ(TextOf(coins->coinNumber.Get()), "x30");
}

}  // namespace
}  // namespace playtest
