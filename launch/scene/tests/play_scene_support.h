/*
 * Swaps the play scene's process-wide hooks for recording or scripted ones, then ticks the engine
 * by hand so a test can tap tiles and compare model with views. The harness constructor installs
 * the hooks, Open loads the scene and fills view_, and the helpers below then read the current
 * game or press on screen points, so they need a successful Open first. Popups are answered in two
 * ways: SessionLog stores the callbacks for the test to run later, while PopupScript answers
 * inside the call. The destructor clears or restores the hooks, because the next test in the
 * process would otherwise inherit them.
 */
#pragma once
// The play scene opened on a packaged level the way the game opens it, with the level session,
// the sprites and the view loading scripted, for the play-through tests headless and in a window.
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "board/config/board_models.h"
#include "board/core/i_bag_service.h"
#include "board/core/i_stage_service.h"
#include "board/core/i_tile_service.h"
#include "board/game/game_manager.h"
#include "core/pattern/singleton_registry.h"
#include "core/platform/date_time_utils.h"
#include "engine/app_paths.h"
#include "engine/engine.h"
#include "engine/scene.h"
#include "engine/ui/event_system.h"
#include "engine/ui/screen.h"
#include "engine/ui/tween/tween.h"
#include "engine/ui/view/component_registry.h"
#include "engine/ui/view/view_asset.h"
#include "home/popup_stack/popup/popup_manager.h"
#include "home/popup_stack/popup/tips_manager.h"
#include "launch/modules/popup_prefab_path_provider.h"
#include "launch/scene/popup_ad_banner_manager.h"
#include "launch/scene/product_scenes.h"
#include "level/loading/game_sources.h"
#include "level/loading/packaged_model_source.h"
#include "level/progress/level_info.h"
#include "level/progress/level_raw_meta.h"
#include "level/session/game_player.h"
#include "level/session/in_game_service.h"
#include "play/bars/bag_view.h"
#include "play/bars/bottom_view.h"
#include "play/board_view/layout_helper.h"
#include "play/board_view/tile_view.h"
#include "play/entry/game_player.h"
#include "play/tests/play_fixture.h"
#include "play/top/top_view.h"
#include "play/view/current_game.h"
#include "play/view/game_player_view.h"
#include "play/view/game_player_view_helper.h"
#include "play/view/play_popups.h"
#include "state/config/client_config.h"
#include "state/config/csv_table_source.h"
#include "state/store/corvane_durnel.h"
#include "state/store/durnel.h"
#include "testing/files.h"
#include "ui_binding/assets/i_art_assets_service.h"
#include "ui_binding/views/art_act_service.h"
#include "ui_kit/layout/full_screen_click_mask.h"
#include "ui_kit/widgets/world_space.h"

namespace playscene {

using Corvane::Data::TileDataList;
using Corvane::Data::TileDataPtr;
using Corvane::GamePlayer::Data::IServices::Dori::IBagViewService;
using Corvane::GamePlayer::Data::IServices::Dori::IStageViewService;
using Corvane::GamePlayer::Data::IServices::Dori::ITileViewService;
using Corvane::GamePlayer::Data::IServices::Game::PartStatus;
using Corvane::GamePlayer::Service::GamePlayer;
using Corvane::GamePlayer::View::CurrentGame;
using Corvane::GamePlayer::View::GamePlayerView;
using Corvane::GamePlayer::View::GamePlayerViewHelper;
using Corvane::GamePlayer::View::CorePlay::Bag::BagView;
using Corvane::GamePlayer::View::CorePlay::Dori::TileView;
using Corvane::GamePlayer::View::CorePlay::Dori::TileViewHelper;

// What the level session was told, with the callbacks of the popups it was asked to open.
class SessionLog final : public Corvane::Home::Level::IInGameService {
public:
    void GameStart() override {}
    // Appends instead of overwriting, so a level that ended twice shows up as two entries. The
    // number passed along is dropped.
    void LevelEnd(Corvane::Home::Level::PartStatus status, std::int32_t) override { ends.push_back(status); }
    void ShowLevelFailedPopup(Callback continueCallback, Callback exitCallback,
                              const std::string& source) override {
        // The source is joined to the word, so a loss for lack of space reads "failed
        // no_more_space".
        popups.push_back("failed " + source);
        // The callbacks are stored and not run, so the game stays at the popup until the test
        // calls retry or exit. The next popup overwrites both.
        retry = std::move(continueCallback);
        exit = std::move(exitCallback);
    }
    // Neither callback is kept or run, so retry and exit still belong to the popup opened before.
    void TryAgainOrExit(bool, Callback, Callback) override {}
    void ShowBumperDuelArtGameMainTips(engine::Transform*) override {}
    void ShowFinishPop(std::int32_t, const CollectItems&, Callback continueCallback,
                       Callback exitCallback) override {
        popups.push_back("finish");
        retry = std::move(continueCallback);
        exit = std::move(exitCallback);
    }
    // The third callback is dropped; a test can answer this popup only through retry or exit.
    void ShowQuitLevelPopup(Callback continueCallback, Callback exitCallback, Callback) override {
        popups.push_back("quit");
        retry = std::move(continueCallback);
        exit = std::move(exitCallback);
    }
    void ClickExitLevelGameCalculate() override { ++exitCalculations; }
    std::vector<Corvane::Home::Level::PartStatus> ends;
    std::vector<std::string> popups;
    // The try-again and the back-home of the last popup opened.
    Callback retry;
    Callback exit;
    int exitCalculations = 0;
};

// The level popups the play screen opens, answered as scripted.
class PopupScript final : public Corvane::GamePlayer::View::IPlayPopups {
public:
    using AssetEnum = Corvane::ServerData::Actions::AssetEnum;
    using PopupOutOfSpaceParam = Corvane::GamePlayer::View::PopupOutOfSpaceParam;
    using CorePlaySettingsPopupParam = Corvane::GamePlayer::View::CorePlaySettingsPopupParam;
    using BuyPropPopupParam = Corvane::GamePlayer::View::BuyPropPopupParam;

    // Answers within the call: the result is written into the shared param first and onClose comes
    // last, so whoever reacts to the close finds the answer in place. With continues holding one
    // revive asset and then none, the first popup continues and the second gives up.
    void ShowOutOfSpacePopup(std::shared_ptr<PopupOutOfSpaceParam> param, Close onClose) override {
        reviveNumbers.push_back(param->ReviveNumber);
        if (!continues.empty()) {
            const AssetEnum asset = continues.front();
            // The answer is used up even when the payment is then refused, so the next popup takes
            // the next entry.
            continues.erase(continues.begin());
            // A continue is paid before the offer closes, as the real offer does; a refused
            // payment keeps the offer open, and the player then gives up.
            const std::int32_t id = Corvane::ServerData::Actions::ToInt(asset);
            // The test for none comes first, so giving up does not call PayRevive. A param without
            // a PayRevive counts as paid.
            if (asset != AssetEnum::none && (!param->PayRevive || param->PayRevive(id))) {
                param->IsClickedContinue = true;
                param->AssetEnum = id;
            } else if (asset != AssetEnum::none) {
                // Counts refused payments alone; giving up with none is not one of them.
                ++refusedPayments;
            }
        }
        onClose();
    }
    // Unlike the out-of-space answers, quitFromSettings is not used up: it answers each opening
    // until the test changes it.
    void ShowCorePlaySettingsPopup(std::shared_ptr<CorePlaySettingsPopupParam> param,
                                   Close onClose) override {
        ++settingsShown;
        param->ShouldQuit = quitFromSettings;
        onClose();
    }
    // The offer is recorded before the purchase runs, so a failed purchase is logged too. Without
    // a scripted buy, IsBuySuccess keeps the value the param came with.
    void ShowBuyPropPopup(std::shared_ptr<BuyPropPopupParam> param, Close onClose) override {
        buyOffers.push_back(param->ShowType);
        if (buy) param->IsBuySuccess = buy(param->ShowType);
        onClose();
    }

    // The answers of the next out-of-space popups: a revive asset continues, none gives up;
    // with none left the player gives up.
    std::vector<AssetEnum> continues;
    // One entry per out-of-space popup, whether the player continued or gave up.
    std::vector<int> reviveNumbers;
    int refusedPayments = 0;
    bool quitFromSettings = false;
    int settingsShown = 0;
    // The purchase; none fails it.
    std::function<bool(AssetEnum)> buy;
    std::vector<AssetEnum> buyOffers;
};

// Searches the level table row by row and wraps the first match in a level of one part. It reads
// the installed config tables, so the harness must exist first and added rows must be set before
// the call. An unknown id gives null, which Open turns into a test failure.
inline std::shared_ptr<Corvane::Home::Level::LevelInfo> PackagedLevel(const std::string& levelId) {
    for (const auto& row :
         *Corvane::Config::ClientConfig::GetRawMetas<Corvane::Config::ConfigLevelRawMeta>()) {
        if (row->LevelId != levelId) continue;
        auto level = std::make_shared<Corvane::Home::Level::LevelInfo>();
        level->PartInfos().emplace_back(std::make_shared<Corvane::Home::Level::ConfigLevelRow>(*row), 0);
        return level;
    }
    return nullptr;
}

// The popup manager opens popups at the game's own addresses, from the packaged catalog folder.
inline void UseGamePopupViews() {
    auto& popups = Corvane::Home::Popup::PopupManager::Instance();
    popups.Init({std::make_shared<Corvane::Launch::PopupPrefabPathProvider>()});
    // The view is read from disk at each opening and built under the parent the manager passes.
    // Call this after the harness is constructed, since its constructor resets the singletons.
    popups.SetTemplateLoader([](const std::string& path, bool, engine::GameObject* parent) {
        return engine::view::ViewAsset::Load(engine::AppPaths::ContentPath() / "Catalog" / path)
            ->Instantiate(parent);
    });
}

// Holds the hooks it replaced so that it can put them back. The hooks are shared by the whole
// process, so two harnesses alive at once would overwrite each other's.
class PlaySceneHarness {
public:
    explicit PlaySceneHarness(engine::Engine& engine) : engine_(engine) {
        // The reset comes first because the lines below set up singletons; done later it could
        // discard what they installed.
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
        // The source is kept in tables_, since AddTableRows replaces single tables in it after the
        // folder has loaded.
        tables_ = Corvane::Config::CsvTableSource::Install();
        tables_->LoadFolder(engine::AppPaths::ContentPath() / "config_tables");
        Corvane::Launch::RegisterSceneComponents();
        // As the UI launch module does once the popup manager is up.
        Corvane::Launch::PopupAdBannerManager::Instance().Init();
        Corvane::Launch::RegisterProductScenes(engine_.Scenes());
        // This hook and OnEntered below capture the harness itself, so the destructor has to clear
        // them before the harness is gone.
        GamePlayerView::BackToHomeScene() = [this] { ++leftScene_; };
        GamePlayerViewHelper::ResetForTests();
        Corvane::GamePlayer::View::CorePlay::Layout::LayoutHelper::ResetForTests();
        oldActs_ = ArtCore::IArtActService::Instance();
        ArtCore::IArtActService::Instance(std::make_shared<playtest::ActLog>());
        oldAssets_ = ArtCore::IArtAssetsService::Instance();
        ArtCore::IArtAssetsService::Instance(std::make_shared<playtest::SpriteShelf>());
        // session_ and popups_ are created by their member initialisers, which run before this
        // body, so both exist here.
        Corvane::Home::Level::IInGameService::SetInstance(session_);
        Corvane::GamePlayer::View::IPlayPopups::SetInstance(popups_);
        // EXPECT is used because a fatal ASSERT returns from the function, which a constructor
        // does not permit.
        EXPECT_TRUE(TileViewHelper::InitTileViewPool(
            engine::view::ViewAsset::Load(engine::AppPaths::ContentPath() / "Catalog" /
                                          TileViewHelper::TileViewPrefabPath),
            60));
        oldLoader_ = GamePlayer::Loader();
        // The co_return makes this lambda a coroutine although nothing is awaited: once the
        // routine runs, the view is loaded and handed over in one step. Address and result are
        // taken by value, so the coroutine keeps its own copies.
        GamePlayer::Loader() = [](std::string address, GamePlayer::ViewResult result) -> engine::Routine {
            result(nullptr,
                   engine::view::ViewAsset::Load(engine::AppPaths::ContentPath() / "Catalog" / address));
            co_return;
        };
        oldFactory_ = GamePlayer::Factory();
        GamePlayer::Factory() = [] {
            // The models are loaded on the first game and reused by later ones in the process,
            // also across harnesses. Each call still builds a new GameManager.
            static const auto packaged = Corvane::Config::PackagedModelSource::LoadModels();
            return std::make_shared<Corvane::GamePlayer::Data::Managers::GameManager>(
                packaged->WithClientTiles(), Corvane::Loading::PackagedTemplates(),
                Corvane::Loading::PlayerStateSources());
        };
        // Counts entries and keeps the error of the latest one. Open waits on the count, then
        // checks the error.
        GamePlayer::OnEntered() = [this](std::exception_ptr error) {
            ++entered_;
            enterError_ = error;
        };
    }
    // Clears the hooks that point into this harness first, then the current level and game, then
    // the views and tweens. The old art services go back in, and the singletons are reset last,
    // since the lines before still use services and managers.
    ~PlaySceneHarness() {
        GamePlayer::OnEntered() = nullptr;
        GamePlayer::Loader() = oldLoader_;
        GamePlayer::Factory() = oldFactory_;
        GamePlayerView::BackToHomeScene() = nullptr;
        Corvane::Home::Level::IInGameService::SetInstance(nullptr);
        Corvane::GamePlayer::View::IPlayPopups::SetInstance(nullptr);
        // The constructor does not set this hook, the toast loader or the clock; tests may, and
        // clearing them here saves each test from doing it.
        Corvane::GamePlayer::View::CorePlay::Bottom::Prop::PropView::FreeTest() = nullptr;
        Corvane::Home::Popup::TipsManager::SetLoader({});
        QxFramework::DateTimeUtils::ResetClockForTests();
        Corvane::Home::Level::GamePlayer::SetLevelInfo(nullptr);
        CurrentGame::Set(nullptr);
        GamePlayerViewHelper::ResetForTests();
        engine::tween::Tweens::Clear();
        ArtCore::IArtActService::Instance(oldActs_);
        ArtCore::IArtAssetsService::Instance(oldAssets_);
        engine::view::ComponentRegistry::ResetForTests();
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
    }

    // Opens the play scene on a packaged level and waits until its first board has appeared.
    void Open(const std::string& levelId) {
        auto level = PackagedLevel(levelId);
        ASSERT_TRUE(level) << levelId;
        Open(level);
    }
    // The level is set before the scene loads, because the scene takes it from there. A failed
    // assertion returns from Open alone and the test carries on, with view_ still null if no
    // earlier Open filled it.
    void Open(const std::shared_ptr<Corvane::Home::Level::LevelInfo>& level) {
        ASSERT_TRUE(level);
        Corvane::Home::Level::GamePlayer::SetLevelInfo(level);
        engine_.Scenes().LoadScene(Corvane::Launch::GameSceneBuildName);
        // Stops as soon as the entry is reported, after at most 300 ticks of 0.02, or 6 seconds of
        // game time. entered_ is not cleared here, so a second Open on one harness needs it set
        // back to 0 first.
        for (int i = 0; i < 300 && entered_ == 0; ++i) engine_.Tick(0.02);
        ASSERT_EQ(entered_, 1);
        ASSERT_FALSE(enterError_);
        view_ = engine_.Scenes().ActiveScene()->FindRoot("CoreplayView")->GetComponent<GamePlayerView>();
        ASSERT_TRUE(view_);
        // Entry is reported while the tiles are still dropping in and the click mask is up; 3
        // seconds, or 150 ticks, let the board settle so that taps reach it.
        RunFor(3);
    }

    // A player at `level` whose state the booster bar and the rules read.
    void UsePlayer(int level) {
        using Infrastructure::Durnel::DurnelInner;
        using GameDurnel = Corvane::ServerData::Durnel;
        // Installs a fresh root record in place of the former one, so a test must set further
        // player state after this call, not before.
        DurnelInner::Instance().SetRootAttr(DurnelInner::NewRootAttr(GameDurnel::RootAttrType()),
                                            GameDurnel::RootAttrType());
        GameDurnel::RootAttr()->mutable_level()->set_current_level(level);
    }

    // The packaged table with the rows added, each replacing the row of its key (first column) in
    // its place, so that tables read in order (the level list) keep it.
    void AddTableRows(const std::string& table, const std::vector<std::string>& rows) {
        // The edited text is kept per table, so rows from several calls add up. The packaged file
        // is read on the first call for a table.
        auto& text = tableTexts_[table];
        if (text.empty())
            text = corvane::testing::ReadFile(engine::AppPaths::ContentPath() / "config_tables" /
                                              (table + ".csv"));
        // The last row needs its line end, or an appended row would run on from it.
        if (!text.empty() && text.back() != '\n') text += '\n';
        for (const auto& row : rows) {
            // The key is a line end, the first column and its comma, so "L1," matches neither the
            // row of L10 nor a value in the middle of a row. A row must therefore contain a comma,
            // and the header, having no line end before it, is not matched.
            const std::string key = "\n" + row.substr(0, row.find(',') + 1);
            if (const auto at = text.find(key); at != std::string::npos)
                text.replace(at + 1, text.find('\n', at + 1) - at - 1, row);
            else
                text += row + "\n";
        }
        tables_->SetTableText(table, text);
    }
    // A client game value for every user group.
    void SetGameValue(const std::string& key, const std::string& value) {
        // Writes the key and then the value five times, so key k and value 3 give "k,3,3,3,3,3". A
        // value with a comma in it would shift the columns.
        AddTableRows("config_client_game",
                     {key + "," + value + "," + value + "," + value + "," + value + "," + value});
    }

    // The toast loaded from its packaged view, so its text can be read.
    void UseToast() {
        // The requested path is ignored and the same view is loaded whatever is asked for. The
        // loader is set before Init so that the toast is created through it.
        Corvane::Home::Popup::TipsManager::SetLoader([](const std::string&, engine::GameObject* parent) {
            return engine::view::ViewAsset::Load(engine::AppPaths::ContentPath() / "Catalog" / "Packages" /
                                                 "art.addressable.image" / "Assets" / "Prefab" / "Tips_ani" /
                                                 "Tips.view")
                ->Instantiate(parent);
        });
        Corvane::Home::Popup::TipsManager::Instance()->Init();
        RunFor(0.1);
    }
    // The toast's text while it shows, else empty.
    std::string Toast() {
        auto* tips = Corvane::Home::Popup::TipsManager::Instance();
        if (!tips->IsShowing()) return "";
        auto* label = tips->Tips()->FindChild("Tips_ani");
        // Each step passes a null on, so a view without the expected children reads as empty text,
        // just like a toast that is not showing.
        label = label ? label->FindChild("tips_text_2") : nullptr;
        auto* text = label ? label->GetComponent<engine::ui::Text>() : nullptr;
        return text ? text->GetText() : "";
    }

    Corvane::GamePlayer::View::CorePlay::Bottom::BottomView* Bar() { return view_->bottomView.Get(); }

    void RunFor(double seconds) {
        // Runs 50 ticks per second, and the added 0.5 rounds to the nearest whole tick: 0.1
        // seconds gives 5.5, cut to 5. Less than 0.01 seconds runs none.
        for (int i = 0; i < static_cast<int>(seconds * 50 + 0.5); ++i) engine_.Tick(0.02);
    }

    Corvane::GamePlayer::Data::Managers::GameManager& Game() { return CurrentGame::Get(); }
    TileDataList BoardTiles() {
        return Game().GetViewService<ITileViewService>()->GetLevelPlayData().TileDatas();
    }
    // A tapped tile leaves BoardTiles, and ExpectViewsAgree adds the board, tray and staged lists
    // up, so a tile must be in one of them at a time.
    TileDataList TrayTiles() { return Game().GetViewService<IBagViewService>()->GetBagTiles(); }
    // The tiles parked in the staging columns.
    TileDataList StagedTiles() {
        TileDataList staged;
        for (auto* column : Game().GetViewService<IStageViewService>()->GetStagingTiles())
            if (column) staged.insert(staged.end(), column->begin(), column->end());
        return staged;
    }
    BagView* Tray() { return view_->bagController->GetCurrentBagView(); }

    // Where the tile's view is on the screen, in canvas pixels from the bottom-left.
    static engine::ui::Vector2 ScreenPoint(const TileDataPtr& tile) {
        auto* tileView = GamePlayerViewHelper::GetTileView(tile);
        EXPECT_TRUE(tileView) << "a tile on the board has its view";
        // The failure is already recorded; the point off the screen lets the caller go on without
        // following a null view.
        if (!tileView) return {-1, -1};
        const auto at = ArtCore::WorldSpace::Position(tileView->GetTransform());
        return {at.x, at.y};
    }

    // A press and release on the tile's view, by default injected into the event system.
    std::function<void(engine::ui::Vector2)> press = [this](engine::ui::Vector2 at) {
        auto* events = engine::ui::EventSystem::Current();
        ASSERT_TRUE(events);
        // Down and up are handled in separate frames, as with a real press. The lambda holds the
        // harness's address, so the harness must not be copied or moved.
        events->InjectPointerDown(at);
        engine_.Tick(0.02);
        events->InjectPointerUp(at);
        engine_.Tick(0.02);
    };
    // Goes through the screen and not straight to the model, so whatever lies over the tile, such
    // as the click mask, takes the tap. The point is read at the moment of the call.
    void Tap(const TileDataPtr& tile) { press(ScreenPoint(tile)); }
    // A press on the top bar's settings button, through the event system.
    void PressSettings() {
        auto* top = view_ ? view_->topView.Get() : nullptr;
        ASSERT_TRUE(top) << "the play screen has its top bar";
        ASSERT_TRUE(top->settingsButton) << "the top bar has its settings button";
        const auto at = ArtCore::WorldSpace::Position(top->settingsButton->GetTransform());
        press({at.x, at.y});
    }

    // The board model, the tray's views and the replays agree once every replay has ended.
    void ExpectViewsAgree() {
        // The model changes at the tap while the views follow by animation, so comparing earlier
        // would find them apart. The wait is limited to 200 ticks, or 4 seconds.
        for (int i = 0; i < 200 && view_->RunningReplays() > 0; ++i) engine_.Tick(0.02);
        ASSERT_EQ(view_->RunningReplays(), 0);
        EXPECT_EQ(Tray()->GetTileDataList(), TrayTiles()) << "the tray view holds the model's tray";
        for (const auto& tile : TrayTiles()) {
            auto* tileView = GamePlayerViewHelper::GetTileView(tile);
            ASSERT_TRUE(tileView);
            // A flying tile has to end up as a child of the tray view; a view still under the
            // board would fail here.
            EXPECT_EQ(tileView->GetGameObject()->Parent(), Tray()->GetGameObject()) << "landed in the tray";
        }
        for (const auto& tile : BoardTiles()) {
            auto* tileView = GamePlayerViewHelper::GetTileView(tile);
            ASSERT_TRUE(tileView) << "every board tile has a view";
            EXPECT_TRUE(tileView->GetGameObject()->ActiveInHierarchy());
        }
        // Matched tiles are in none of the three lists, so a view not given back makes the left
        // side larger. With 12 tiles on the board, 2 in the tray and none staged, 14 views must be
        // left.
        EXPECT_EQ(GamePlayerViewHelper::GetLeftTileCount(),
                  static_cast<int>(BoardTiles().size() + TrayTiles().size() + StagedTiles().size()))
            << "no view outlives its tile";
    }

    // Taps seven tiles of no triple into the tray, then waits for the end popup.
    void FillTheTray() {
        // The limit of 20 taps ends the loop if the level does not fail, and the assertion after
        // it then reports that.
        for (int taps = 0; Game().GetPartStatus() == PartStatus::OnGoing && taps < 20; ++taps) {
            auto tile = NextTile(true);
            ASSERT_TRUE(tile);
            Tap(tile);
            ExpectViewsAgree();
        }
        ASSERT_EQ(Game().GetPartStatus(), PartStatus::Failed);
        // The end is announced with a delay after the last tap, so the popup is in the log only
        // after this wait.
        RunFor(2);
    }

    // The free tile that best adds to the tray: one completing a triple, then one whose kind
    // the free tiles can complete, upper layers first; `avoidTriples` keeps every kind below three.
    TileDataPtr NextTile(bool avoidTriples) {
        // Works in two passes: the first counts the free tiles of each kind, the second scores
        // them. The counts have to be complete before scoring, as the score depends on how many of
        // a kind are free. With nothing to choose from it returns null, which callers must check.
        std::map<std::int32_t, int> inTray, free;
        for (const auto& t : TrayTiles()) ++inTray[t->TileId()];
        TileDataList candidates;
        for (const auto& t : BoardTiles()) {
            if (t->HasCover() || !t->CanResponseToPointerClick()) continue;
            ++free[t->TileId()];
            candidates.push_back(t);
        }
        TileDataPtr best;
        int bestScore = -1;
        for (const auto& t : candidates) {
            const int count = inTray[t->TileId()];
            // A third tile of a kind would clear the triple and make room again, so kinds with two
            // in the tray are left out.
            if (avoidTriples && count >= 2) continue;
            // Favours kinds not yet in the tray: a new kind scores 2, one already there once
            // scores 1.
            int score = avoidTriples ? 2 - count : 0;
            if (!avoidTriples) {
                // With two in the tray and one free the score is 120, with none in the tray and
                // three free it is 100. With one in the tray and one free the triple is out of
                // reach for now, which gives 10.
                if (count + free[t->TileId()] >= 3)
                    score = 100 + 10 * count;
                else
                    score = 10 * count;
            }
            // The layer breaks ties between equal scores, as long as Z stays within 0 to 99: 120
            // on layer 3 gives 12003 and still beats 100 on layer 9 with 10009.
            score = score * 100 + t->Z();
            // On equal scores the tile listed first stays, so the choice is the same on each run
            // with the same board.
            if (score > bestScore) {
                bestScore = score;
                best = t;
            }
        }
        return best;
    }

    // Not owned: the engine must be built before the harness and outlive it.
    engine::Engine& engine_;
    std::shared_ptr<SessionLog> session_ = std::make_shared<SessionLog>();
    std::shared_ptr<PopupScript> popups_ = std::make_shared<PopupScript>();
    // Belongs to the loaded scene, so it must be looked up again after another scene load.
    GamePlayerView* view_ = nullptr;
    int leftScene_ = 0;
    int entered_ = 0;
    std::exception_ptr enterError_;

protected:
    std::shared_ptr<Corvane::Config::CsvTableSource> tables_;
    // The full text of each edited table, not just the added rows.
    std::map<std::string, std::string> tableTexts_;
    std::shared_ptr<ArtCore::IArtActService> oldActs_;
    std::shared_ptr<ArtCore::IArtAssetsService> oldAssets_;
    GamePlayer::ViewLoader oldLoader_;
    GamePlayer::GameFactory oldFactory_;
};

}  // namespace playscene
