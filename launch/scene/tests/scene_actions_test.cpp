#include "launch/scene/scene_actions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/log/log_manager.h"
#include "core/logic/boot.h"
#include "core/logic/pb/boot.h"
#include "core/logic/pb/context.h"
#include "core/pattern/singleton_registry.h"
#include "core/regex.h"
#include "core/routines/ruvel_coroutine.h"
#include "engine/app_paths.h"
#include "engine/content/content_catalogs.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/ui/text.h"
#include "engine/ui/view/component_registry.h"
#include "home/popup_stack/tab_bar_config.h"
#include "launch/framework/assets/snap_addressable.h"
#include "launch/framework/bootstrap/bootstrap.h"
#include "launch/framework/infrastructure/infrastructure_config_mgr.h"
#include "launch/scene/product_scenes.h"
#include "launch/scene/scene_switch.h"
#include "launch/scene/sync_loading_page.h"
#include "level/session/game_player.h"
#include "modules/act/i_zur_act_service.h"
#include "modules/context/i_zur_context.h"
#include "modules/tile_acts/zur_tile_game_acts.h"
#include "remote_config/account/acc_sys.h"
#include "remote_config/server_logs/i_server_log.h"
#include "remote_config/server_logs/server_log.h"
#include "state/config/client_config.h"
#include "state/config/csv_table_source.h"
#include "state/store/action_collection.h"
#include "state/store/attr_setters.h"
#include "state/store/corvane_durnel.h"
#include "state/store/durnel.h"
#include "testing/files.h"
#include "testing/log/log_recorder.h"
#include "testing/log_capture.h"
#include "testing/temp_dir.h"
#include "ui_binding/app.h"
#include "ui_binding/app_service.h"
#include "ui_binding/logic/ui_logic.h"
#include "ui_binding/ui_page.h"

namespace {

using Basic::Infrastructure::InfrastructureConfigMgr;
using Corvane::Launch::SceneActions;
using GameDurnel = Corvane::ServerData::Durnel;

using Trace = std::vector<std::string>;

// Answers the home style key with a fixed number and any other key with nullopt, so it decides
// nothing but the home style: 1 selects the tab-bar home, 0 the plain "HomeScene".
class HomeUiStyle : public Corvane::Config::IGameConfigInterceptor {
public:
    explicit HomeUiStyle(std::int32_t style) : style_(style) {}
    std::int32_t GetPriority() override { return 0; }
    std::optional<Corvane::Config::GameValue> GetConfigValue(std::string_view key) override {
        if (key != Corvane::Home::TabBarConfig::HomeUiStyleKey) return std::nullopt;
        return Corvane::Config::GameValue(style_);
    }

private:
    std::int32_t style_;
};

// A switch that writes what it is told into the test's trace.
class RecordingSwitch : public Corvane::Launch::SceneSwitch {
public:
    // The trace is held by raw pointer and belongs to the fixture. The scene argument is only the
    // prefix of the entries: "game" gives "game enable" and "game disable".
    RecordingSwitch(Trace* trace, std::string scene) : trace_(trace), scene_(std::move(scene)) {}
    void SetSceneEnable() override { trace_->push_back(scene_ + " enable"); }
    void SetSceneDisable() override { trace_->push_back(scene_ + " disable"); }

private:
    Trace* trace_;
    std::string scene_;
};

// Writes every level click the act bus dispatches into the test's trace.
Zur::Unsubscribe RecordLevelClicks(Trace* trace) {
    // The handler returns an empty routine, so it adds no waiting to the dispatch. An entry joins
    // the act name and the level index, for example "act zur_act_tile_level_click 7". The returned
    // handle is what ends the subscription.
    return Zur::IZurActService::GetInstance()->On<Zur::ZurActTileLevelClick>(
        [trace](std::shared_ptr<Zur::IZurContext>, const std::string& actName,
                const Zur::ZurActTileLevelClick& click) {
            trace->push_back("act " + actName + " " + std::to_string(click.BaseInfo.LevelIndex));
            return engine::Routine();
        });
}

class EnterActions : public Infrastructure::Durnel::Action::Actions::ActionCollection {
public:
    explicit EnterActions(Trace* trace) : trace_(trace) {}
    void Init() override {
        // Copies the pointer into the lambda instead of capturing this, so the registered action
        // does not depend on the collection object's address.
        Register("level_enter", [trace = trace_] {
            trace->push_back("level_enter");
            // Sets a level number that nothing else in the test supplies. When a later act reports
            // 7, it must have read the player state after this action ran.
            Infrastructure::Durnel::Attr::SetLeaf(*GameDurnel::RootAttr()->mutable_level(), "current_level",
                                                  7);
        });
    }

private:
    Trace* trace_;
};

// A booted engine with the app service behind a spy that writes every "app://" request, the
// product scenes with recording switches, the packaged product settings and the tab bar off.
class SceneActionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Clears singletons left by an earlier test before anything below touches them; the logger
        // and the boot set up next therefore land in fresh instances.
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
        Basic::Log::LogManager::Instance().AddLogger(std::make_unique<corvane::testing::LogRecorder>(&fatal));
        Corvane::Config::CsvTableSource::Install();
        Logic::Boot::ResetForTests();
        Logic::Boot::OnInit();
        boot = Logic::Pb::IBoot::GetInstance();
        boot->Use(core::Regex("^app://"),
                  [this](std::shared_ptr<Logic::Pb::IContext> context, const std::string& uri,
                         const Logic::Object&, Logic::Pb::ResultCallback) {
                      trace.push_back("route " + uri + " by " + (context ? context->Name() : "?"));
                      return engine::Routine();
                  });
        Logic::Ui::AppService::Mount();
        Corvane::Launch::RegisterSceneComponents();
        auto& scenes = engine.Scenes();
        // Must come before the two registrations below, which reuse the names "HomeScene" and
        // "GameScene" and have to win so that the recording switches are the ones found.
        // "SyncLoadingScene" keeps its product version unless a test registers it again.
        Corvane::Launch::RegisterProductScenes(scenes);
        scenes.Register("HomeScene", [this](engine::Scene&) {
            engine::GameObject::Create("HomeCamera")->AddComponent<RecordingSwitch>(&trace, "home");
        });
        scenes.Register("GameScene", [this](engine::Scene&) {
            engine::GameObject::Create("Main Camera")->AddComponent<RecordingSwitch>(&trace, "game");
        });
        // Has a root object but no switch on it, which is what the missing-switch test needs.
        scenes.Register("Bare", [](engine::Scene&) { engine::GameObject::Create("Other"); });
        InfrastructureConfigMgr::Instance().Init();
        SetTabBar(false);
    }
    void TearDown() override {
        Zur::IZurActService::ResetForTests();
        RuvelCoroutine::ResetForTests();
        Corvane::Assets::Bootstrap::ResetForTests();
        // GotoGameScene leaves the level in static state, so it is cleared here or the next test
        // would still see it.
        Corvane::Home::Level::GamePlayer::SetLevelInfo(nullptr);
        Logic::Ui::UiLogic::ResetForTests();
        Logic::Ui::App::ResetForTests();
        Corvane::Assets::SnapAddressable::ResetForTests();
        engine::catalog::ContentCatalogs::ResetForTests();
        engine::view::ComponentRegistry::ResetForTests();
        Logic::Boot::ResetForTests();
        // A test may have pointed the content path at this fixture's temporary folder. Clearing it
        // keeps the next test from looking for its settings there.
        engine::AppPaths::SetContentPath({});
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
    }

    void SetTabBar(bool on) {
        // Removes the previous interceptor first, so two of them never answer the same key with
        // different styles. On the first call, from SetUp, there is none to remove.
        if (style_) Corvane::Config::ClientConfig::UnRegisterGameConfigInterceptor(style_);
        style_ = std::make_shared<HomeUiStyle>(on ? 1 : 0);
        Corvane::Config::ClientConfig::RegisterGameConfigInterceptor(style_);
    }
    // Product settings of the test's own, in a content folder of its own.
    void UseProductScenes(const std::string& home, const std::string& player, const std::string& sync) {
        // The names are pasted into the JSON without escaping, so they must not contain quotes or
        // backslashes. A player name of Game.v2 becomes "playerScene": "Game.v2".
        corvane::testing::WriteFile(content_.Path() / "BasicModuleConfig" / "InfrastructureConfig.json",
                                    R"({"ProductConfig": {"homeScene": ")" + home + R"(", "playerScene": ")" +
                                        player + R"(", "syncLoadingScene": ")" + sync + R"("}})");
        engine::AppPaths::SetContentPath(content_.Path());
        // SetUp has already loaded the packaged settings, so that instance is dropped and a new
        // one initialised. Both the file and the content path have to be in place before Init.
        InfrastructureConfigMgr::ResetForTests();
        InfrastructureConfigMgr::Instance().Init();
    }
    // The player state with the game's root and the test's "level_enter".
    void UsePlayerState() {
        auto& inner = Infrastructure::Durnel::DurnelInner::Instance();
        inner.SetRootAttr(inner.NewRootAttr(GameDurnel::RootAttrType()), GameDurnel::RootAttrType());
        // The collection is installed before Init runs on the interceptor, since "level_enter"
        // exists only once EnterActions::Init has registered it. The root is set earlier because
        // the action writes into it.
        inner.ActionInterceptor().ActionCollection = std::make_unique<EnterActions>(&trace);
        inner.ActionInterceptor().Init();
    }
    // Page openings and closings take effect in later frames, and three are enough for them here.
    // Tests that load a scene straight on the scene manager run a single frame instead.
    void Frames(int n = 3) { engine.RunFrames(n); }
    // Goes home (the tab bar off: the "HomeScene" build scene) and lets it load.
    void AtHome() {
        // The assertion below only returns from this helper, so callers wrap it in
        // ASSERT_NO_FATAL_FAILURE to stop the test as well. The trace is cleared at the end, which
        // keeps the route home out of later comparisons.
        SceneActions::GotoHomeScene();
        Frames();
        ASSERT_EQ(LoadedNames(), (Trace{"HomeScene"}));
        trace.clear();
    }

    engine::SceneManager& Scenes() { return engine.Scenes(); }
    std::string Active() { return Scenes().ActiveScene()->Name(); }
    // Lists the names in the scene manager's index order, and the tests compare that order too:
    // home comes first, scenes added on top of it follow.
    Trace LoadedNames() {
        Trace names;
        for (std::size_t i = 0; i < Scenes().SceneCount(); ++i)
            names.push_back(Scenes().GetSceneAt(i)->Name());
        return names;
    }

    // Declared ahead of the engine, so it is constructed before it and destroyed after it.
    corvane::testing::LogCapture log;
    // Filled through the raw pointer given to the LogRecorder in SetUp. A test can check both that
    // a problem was reported and that none was.
    std::vector<corvane::testing::LoggedLine> fatal;
    corvane::testing::TempDir content_{"scene-actions"};
    engine::Engine engine;
    std::shared_ptr<Logic::Pb::IBoot> boot;
    Trace trace;
    std::shared_ptr<HomeUiStyle> style_;
};

TEST_F(SceneActionsTest, NamesComeFromTheProductSettingsAndTheTabBar) {
    EXPECT_EQ(SceneActions::HomeSceneName(), "HomeScene");
    EXPECT_EQ(SceneActions::GameSceneName(), "GameScene");
    EXPECT_EQ(SceneActions::SyncLoadingScene(), "SyncLoadingScene");
    SetTabBar(true);
    EXPECT_EQ(SceneActions::HomeSceneName(),
              "Packages/art.team/Assets/UI/Addressable/Prefab/TeamHomeScene.scene");
    // The short name drops the folders and the ".scene" ending of a catalog address. A plain build
    // name comes back unchanged, and a dot alone does not cause a cut: "Game.v2" stays whole.
    EXPECT_EQ(SceneActions::ShortName(SceneActions::HomeSceneName()), "TeamHomeScene");
    EXPECT_EQ(SceneActions::ShortName("GameScene"), "GameScene");
    EXPECT_EQ(SceneActions::ShortName("Game.v2"), "Game.v2");
}

TEST_F(SceneActionsTest, GoingHomeWithoutTheTabBarReplacesTheStartSceneWithTheHomeScene) {
    SceneActions::GotoHomeScene();
    // The route is recorded during the call itself, before any frame runs. It says "replace" where
    // the play and sync scenes say "open", which is why the start scene is gone afterwards.
    EXPECT_EQ(trace, (Trace{"route app:///replace/HomeScene by SceneActions.GotoHomeScene"}));
    Frames();
    EXPECT_EQ(LoadedNames(), (Trace{"HomeScene"}));
    // The scene was opened as a page, not merely loaded. Scenes without a page take another way
    // out, covered by the tests that load them directly.
    EXPECT_NE(Logic::Ui::UiPage::GetPage(Scenes().ActiveScene()), nullptr);
}

TEST_F(SceneActionsTest, GoingHomeWithTheTabBarOpensTheTeamHomeSceneOfTheShippedCatalog) {
    bool ready = false;
    // The callback receives an exception pointer, and ready becomes true only when it is null. A
    // failed initialisation therefore shows up as the wait below running out.
    boot->Post(Corvane::Assets::SnapAddressable::InitializeAsync([&](std::exception_ptr e) { ready = !e; }));
    ASSERT_TRUE(engine.RunUntil([&] { return ready; }, 30));
    SetTabBar(true);
    const std::string home = SceneActions::HomeSceneName();
    SceneActions::GotoHomeScene();
    // A catalog scene has no fixed number of frames to load in, so the wait is on the active
    // scene's name, which here is the full address.
    ASSERT_TRUE(engine.RunUntil([&] { return Active() == home; }, 30));
    Frames();
    EXPECT_EQ(LoadedNames(), (Trace{home}));
    engine::GameObject* camera = Scenes().ActiveScene()->FindRoot("HomeCamera");
    ASSERT_NE(camera, nullptr);
    // This scene comes from the catalog and carries the real switch, so nothing it does reaches
    // the trace; the test looks at the loaded scenes instead.
    EXPECT_NE(camera->GetComponent<Corvane::Launch::HomeSceneSwitch>(), nullptr);

    // The play scene on top, and back: the home scene is found by its short name.
    SceneActions::GotoGameScene(nullptr);
    Frames();
    EXPECT_TRUE(SceneActions::IsInGameScene());
    SceneActions::BackToHomeScene();
    Frames();
    EXPECT_EQ(LoadedNames(), (Trace{home}));
    EXPECT_EQ(Active(), home);
}

class EnteringALevel : public SceneActionsTest, public ::testing::WithParamInterface<bool> {};

// Runs once with a listener on the act bus and once without. The expected trace differs only by
// the act entry, so the action and the route do not depend on anyone listening.
TEST_P(EnteringALevel, RunsLevelEnterBeforeTheActAndBeforeThePlaySceneOpens) {
    const bool withBus = GetParam();
    ASSERT_NO_FATAL_FAILURE(AtHome());
    UsePlayerState();
    Zur::Unsubscribe stop;
    if (withBus) stop = RecordLevelClicks(&trace);
    auto level = std::make_shared<Corvane::Home::Level::LevelInfo>();
    level->SetLevelCoin(30);

    SceneActions::GotoGameScene(level);
    Trace expected{"level_enter"};
    // The 7 was written by "level_enter", so this entry proves more than its position: the click's
    // level index was read after the action had changed the player state.
    if (withBus) expected.push_back("act zur_act_tile_level_click 7");
    expected.push_back("route app:///open/GameScene by SceneActions.GotoGameScene");
    EXPECT_EQ(trace, expected);
    // Compares pointers: the player holds the very object that was passed in, already before the
    // play scene has loaded.
    EXPECT_EQ(Corvane::Home::Level::GamePlayer::GetLevelInfo(), level);
    EXPECT_EQ(Active(), "HomeScene") << "the play scene loads in a later frame";
    // The answer follows the active scene, not the request, so it stays false until the load has
    // happened.
    EXPECT_FALSE(SceneActions::IsInGameScene());

    Frames();
    EXPECT_EQ(LoadedNames(), (Trace{"HomeScene", "GameScene"}));
    EXPECT_TRUE(SceneActions::IsInGameScene());
}

INSTANTIATE_TEST_SUITE_P(Bus, EnteringALevel, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "WithActBus" : "WithoutActBus";
                         });

TEST_F(SceneActionsTest, BackFromThePlayPageDisablesItClosesItAndEnablesHome) {
    ASSERT_NO_FATAL_FAILURE(AtHome());
    SceneActions::GotoGameScene(nullptr);
    Frames();
    // Drops the route that opened the play scene, leaving only what going back records.
    trace.clear();
    SceneActions::BackToHomeScene();
    EXPECT_EQ(trace, (Trace{"game disable", "home enable"}));
    Frames();
    EXPECT_EQ(LoadedNames(), (Trace{"HomeScene"}));
    EXPECT_EQ(Active(), "HomeScene");
    EXPECT_FALSE(SceneActions::IsInGameScene());
}

TEST_F(SceneActionsTest, BackWhileHomeIsActiveDisablesNothingClosesNothingAndEnablesHome) {
    ASSERT_NO_FATAL_FAILURE(AtHome());
    SceneActions::BackToHomeScene();
    EXPECT_EQ(trace, (Trace{"home enable"}));
    Frames();
    EXPECT_EQ(LoadedNames(), (Trace{"HomeScene"}));
    // With home already active there is no play switch to disable, and that is not reported as a
    // missing switch.
    EXPECT_TRUE(fatal.empty());
}

TEST_F(SceneActionsTest, BackFromAPlaySceneLoadedWithoutAPageUnloadsItByNameAndActivatesHomeAtOnce) {
    ASSERT_NO_FATAL_FAILURE(AtHome());
    // Loading through the scene manager creates no page, so going back has to unload the scene by
    // its name.
    Scenes().LoadScene("GameScene", engine::LoadSceneMode::Additive);
    Frames(1);
    ASSERT_EQ(Active(), "GameScene");
    SceneActions::BackToHomeScene();
    // Checked before any frame runs: without a page, home becomes active during the call, while
    // the unloading is seen one frame later.
    EXPECT_EQ(Active(), "HomeScene");
    EXPECT_EQ(trace, (Trace{"game disable", "home enable"}));
    Frames(1);
    EXPECT_EQ(LoadedNames(), (Trace{"HomeScene"}));
}

TEST_F(SceneActionsTest, AScenesMissingSwitchIsLoggedAndTheRestGoesOn) {
    ASSERT_NO_FATAL_FAILURE(AtHome());
    Scenes().LoadScene("Bare", engine::LoadSceneMode::Additive);
    Frames(1);
    SceneActions::BackToHomeScene();
    ASSERT_EQ(fatal.size(), 1u);
    // The name at the end of the message is that of the scene lacking a switch. The entries after
    // it show that home is still enabled and activated.
    EXPECT_EQ(fatal[0].msg, "Home - SceneSwitch is null Bare");
    EXPECT_EQ(fatal[0].module, "Home");
    EXPECT_EQ(fatal[0].level, "P0");
    EXPECT_FALSE(fatal[0].exception);
    EXPECT_EQ(trace, (Trace{"home enable"}));
    EXPECT_EQ(Active(), "HomeScene");
}

TEST_F(SceneActionsTest, TheSyncLoadingSceneOpensAsAPageAndClosesAsOne) {
    // A scene without the sync page, which would close itself when its sync is done.
    Scenes().Register("SyncLoadingScene", [](engine::Scene&) {});
    ASSERT_NO_FATAL_FAILURE(AtHome());
    SceneActions::GotoSycLoadingScene();
    // The route's context name is spelled "Sync" although the method called is spelled "Syc"; the
    // comparison holds the recorded spelling.
    EXPECT_EQ(trace, (Trace{"route app:///open/SyncLoadingScene by SceneActions.GotoSyncLoadingScene"}));
    Frames();
    EXPECT_EQ(LoadedNames(), (Trace{"HomeScene", "SyncLoadingScene"}));
    SceneActions::CloseSyncLoadingScene();
    Frames();
    EXPECT_EQ(LoadedNames(), (Trace{"HomeScene"}));
    EXPECT_EQ(Active(), "HomeScene");
}

// Writes the name of every log-collector event into the test's trace.
class EventNames final : public Infrastructure::ServerLogs::IServerLog {
public:
    explicit EventNames(Trace* trace) : trace_(trace) {}
    void DoLog(int platform, const std::string& name, Logic::Dictionary&) override {
        // Keeps events whose platform bits include ES. The overload with a float forwards here and
        // drops the number, so either form leaves one entry.
        if (platform & Infrastructure::ServerLogs::ES) trace_->push_back("event " + name);
    }
    void DoLog(int platform, const std::string& name, float, Logic::Dictionary& p) override {
        DoLog(platform, name, p);
    }

private:
    Trace* trace_;
};

TEST_F(SceneActionsTest, TheSyncLoadingPageShowsItsTextRefreshesTheViewsAndClosesItself) {
    ASSERT_NO_FATAL_FAILURE(AtHome());
    Infrastructure::ServerLogs::ServerLog::ResetForTests();
    Infrastructure::ServerLogs::ServerLog::AddLogger(std::make_unique<EventNames>(&trace));
    // Registered as an object and a member function, so it has to stay alive while the sync can
    // call it. AccSys is reset at the end of the test, before this local goes.
    struct Views {
        Trace* trace;
        void Refresh() { trace->push_back("views refreshed"); }
    } views{&trace};
    ::AccSys::AccSys::Instance().AddDurnelUiSyncAction({&views, &Views::Refresh});
    SceneActions::GotoSycLoadingScene();
    engine::Scene* sync = nullptr;
    // Steps one frame at a time because the page closes itself when its sync is done; running
    // several frames at once could miss the moment when its text can be read.
    for (int i = 0; i < 10 && !sync; ++i) {
        engine.RunFrames(1);
        sync = Scenes().GetScene("SyncLoadingScene");
    }
    ASSERT_TRUE(sync);
    ASSERT_EQ(sync->RootCount(), 1u);
    auto* label = sync->Root(0)->GetComponentInChildren<engine::ui::Text>();
    ASSERT_TRUE(label);
    EXPECT_EQ(label->GetText(), Corvane::Account::SyncLoadingPage::LoadingText);
    // Waits until only home is left, for at most 100 frames, so a page that stays open fails the
    // comparison below instead of hanging the test.
    for (int i = 0; i < 100 && LoadedNames().size() > 1; ++i) engine.RunFrames(1);
    EXPECT_EQ(LoadedNames(), (Trace{"HomeScene"}));
    EXPECT_EQ(Active(), "HomeScene");
    // Fixes the order of the sync: the route opens the page, the views refresh, and only then is
    // the event logged.
    EXPECT_EQ(trace, (Trace{"route app:///open/SyncLoadingScene by SceneActions.GotoSyncLoadingScene",
                            "views refreshed", "event user_data_rewrite_by_server"}));
    EXPECT_FALSE(Corvane::Account::SyncLoadingPage::IsOpen());
    ::AccSys::AccSys::ResetForTests();
    Infrastructure::ServerLogs::ServerLog::ResetForTests();
}

TEST_F(SceneActionsTest, ClosingASyncLoadingSceneLoadedWithoutAPageUnloadsItByName) {
    ASSERT_NO_FATAL_FAILURE(AtHome());
    // A second extra scene shows that the close picks its target by name: "Bare" must still be
    // loaded at the end.
    Scenes().LoadScene("Bare", engine::LoadSceneMode::Additive);
    Scenes().LoadScene("SyncLoadingScene", engine::LoadSceneMode::Additive);
    Frames(1);
    SceneActions::CloseSyncLoadingScene();
    Frames(1);
    EXPECT_EQ(LoadedNames(), (Trace{"HomeScene", "Bare"}));
}

// playerScene goes into the product settings and activeScene is the scene loaded. inGame is the
// answer expected from comparing the two.
struct GameSceneCase {
    std::string name;
    std::string playerScene;
    std::string activeScene;
    bool inGame;
};

// GoogleTest finds this by argument type and prints the case name in failure messages, instead of
// the bytes of the struct.
void PrintTo(const GameSceneCase& c, std::ostream* os) {
    *os << c.name;
}

class InGameScene : public SceneActionsTest, public ::testing::WithParamInterface<GameSceneCase> {};

TEST_P(InGameScene, ComparesShortNames) {
    const GameSceneCase& c = GetParam();
    UseProductScenes("HomeScene", c.playerScene, "SyncLoadingScene");
    // Registers the name as a build scene with an empty builder, even when it looks like a catalog
    // address, so no catalog is needed to make it active.
    Scenes().Register(c.activeScene, [](engine::Scene&) {});
    Scenes().LoadScene(c.activeScene);
    Frames(1);
    ASSERT_EQ(Active(), c.activeScene);
    EXPECT_EQ(SceneActions::IsInGameScene(), c.inGame);
}

// Addresses are compared by their short names: "Packages/art.play/Assets/Play.scene" shortens to
// "Play" and matches an active "Play", but not "Home". "Game.v2" is not shortened, so an active
// "Game" does not match it.
INSTANTIATE_TEST_SUITE_P(
    Cases, InGameScene,
    ::testing::Values(
        GameSceneCase{"BuildName", "GameScene", "GameScene", true},
        GameSceneCase{"OtherBuildName", "GameScene", "HomeScene", false},
        GameSceneCase{"CatalogAddress", "Packages/art.play/Assets/Play.scene",
                      "Packages/art.play/Assets/Play.scene", true},
        GameSceneCase{"CatalogAddressByFileName", "Packages/art.play/Assets/Play.scene", "Play", true},
        GameSceneCase{"CatalogAddressOtherFile", "Packages/art.play/Assets/Play.scene", "Home", false},
        GameSceneCase{"BuildNameWithADot", "Game.v2", "Game", false}),
    [](const ::testing::TestParamInfo<GameSceneCase>& info) { return info.param.name; });

}  // namespace
