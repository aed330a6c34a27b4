#include "launch/game/game_start.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "devtools/bot/level_bot_runners.h"
#include "devtools/bot/play_screen_recorder.h"
#include "engine/app_paths.h"
#include "engine/content/content_catalogs.h"
#include "engine/log.h"
#include "engine/physics/physics_components.h"
#include "engine/platform/store.h"
#include "engine/read_file.h"
#include "engine/thread_pool.h"
#include "engine/time.h"
#include "home/view/home_view_home_show.h"
#include "launch/framework/consent/qx_gdpr.h"
#include "launch/game/corvane_launch_manager.h"
#include "launch/scene/product_scenes.h"
#include "launch/scene/scene_actions.h"
#include "level/loading/packaged_model_source.h"
#include "pull_pins/runtime/runtime_components.h"
#include "pull_pins/views/pull_pins_views.h"
#include "pull_pins/views/test_scene_list.h"
#include "remote_config/ab/config_panel.h"
#include "remote_config/drosk/log_tests.h"
#include "shop/purchase/sandbox/sandbox_sheet.h"
#include "shop/purchase/sandbox/sandbox_store.h"
#include "tools/catalog_builder/shipped_catalog.h"

namespace Corvane::Launch {
namespace {

// The build's placeholder art, addressable beside the packaged catalog folder.
constexpr const char* kGeneratedArt = "PlaceholderArt/Catalog";

const char* StateName(Basic::Launch::LaunchState state) {
    switch (state) {
        case Basic::Launch::LaunchState::Waiting:
            return "Waiting";
        case Basic::Launch::LaunchState::Ongoing:
            return "Ongoing";
        case Basic::Launch::LaunchState::Success:
            return "Success";
        case Basic::Launch::LaunchState::Fail:
            return "Fail";
    }
    return "?";
}

// An install without its shipped catalog (a broken update, a deleted file) would stop at the
// launch scene: the home scene is addressed through it. The packaged files are still there, so
// they are indexed again into the cache folder, as the build indexes them.
void EnsureShippedCatalog() {
    const std::filesystem::path shipped = engine::catalog::ContentCatalogs::ShippedCatalogPath();
    std::error_code ec;
    if (std::filesystem::exists(shipped, ec)) return;
    const std::filesystem::path content = engine::AppPaths::ContentPath();
    const std::filesystem::path rebuilt = engine::AppPaths::CachePath() / "shipped-catalog" / "catalog.json";
    engine::Debug::LogError("the shipped catalog " + shipped.string() +
                            " is missing; the packaged content is indexed again into " + rebuilt.string());
    try {
        tools::catalog_builder::WriteShippedCatalog(content, rebuilt,
                                                    {{content / kGeneratedArt, std::string(kGeneratedArt)}});
        engine::catalog::ContentCatalogs::SetShippedCatalogPath(rebuilt);
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("the packaged content could not be indexed: ") + e.what());
    }
}

}  // namespace

void InstallStore(const GameStartOptions& options) {
    if (options.store == GameStartOptions::Store::None) {
        engine::Store::SetService(std::make_shared<engine::NoStore>());
        return;
    }
    Shop::Sandbox::SandboxScript script;
    if (!options.storeScript.empty()) {
        const std::optional<std::string> text = engine::ReadWholeFile(options.storeScript);
        if (!text) throw std::invalid_argument("cannot read the store script " + options.storeScript);
        script = Shop::Sandbox::SandboxScript::Parse(*text);
    }
    auto store = std::make_shared<Shop::Sandbox::SandboxStore>(&Shop::Sandbox::CatalogueFromServerTable,
                                                               engine::AppPaths::DataPath() / "sandbox_store",
                                                               std::move(script));
    // A player at a window answers the store's sheet; without one every purchase is confirmed.
    if (options.window) store->SetConfirm(&Shop::Sandbox::SandboxConfirmSheet::Ask);
    engine::Store::SetService(std::move(store));
}

GameStart::GameStart(engine::Engine& engine, GameStartOptions options)
    : engine_(engine), options_(options), started_(std::chrono::steady_clock::now()) {
    InstallStore(options_);
    EnsureShippedCatalog();
    if (options_.acceptConsent) Basic::Consent::QxGdpr::setGranted(1);
    // The tile models the game ships, for the tile store's first use.
    Config::PackagedModelSource::Install();
    // The top-level scenes the product settings name, and the scene components their assets use.
    RegisterSceneComponents();
    RegisterProductScenes(engine_.Scenes());
    // The play screen records the player's steps for the replay report.
    LevelBot::RegisterPlayScreenRecorder();
    // And gives each play screen the level bot's runner, which stays off.
    LevelBot::RegisterPlayScreenBotRunner();
    const bool verbose = options_.verbose;
    const bool pacedLaunch = options_.pacedLaunch;
    RegisterLaunchScene(engine_.Scenes(), [verbose, pacedLaunch](CorvaneLaunchManager& manager) {
        if (pacedLaunch) manager.UnpacedLaunch(false);
        if (!verbose) return;
        manager.OnModuleEnded([](const Basic::Launch::ILaunchModule& module,
                                 const Basic::Launch::SequenceScheduler::ModuleEnd& end) {
            std::string how = StateName(end.state);
            if (!end.reason.empty()) how += ": " + end.reason;
            std::printf("corvane: launch module %s ended %s in %.1f ms\n", module.Uid().c_str(), how.c_str(),
                        end.milliseconds);
            std::fflush(stdout);
        });
    });
    // --until-home ends a frame after the home page has shown, so the last frame is the page the
    // player sees, its counters filled, not the scene's first frame.
    engine_.AddFrameStep(engine::FrameStage::BeforeDraw, [alive = std::weak_ptr<bool>(alive_), this] {
        if (alive.lock()) QuitOnceThePageHasShown();
    });
    sceneToken_ = engine_.Scenes().activeSceneChanged.Add(
        [this](engine::Scene*, engine::Scene* now) { OnSceneChanged(now); });
    engine_.Scenes().LoadScene(CorvaneLaunchManager::LaunchSceneName);
}

GameStart::~GameStart() {
    engine_.Scenes().activeSceneChanged.Remove(sceneToken_);
}

void GameStart::QuitOnceThePageHasShown() {
    if (!waitingForPage_) return;
    auto* page = Home::View::HomeView_HomeShow::Current();
    if (!page || !page->Started()) return;
    const auto frame = static_cast<long long>(engine::Time::FrameCount());
    if (pageShownFrame_ == 0) {
        pageShownFrame_ = frame;
        if (options_.verbose) {
            std::printf("corvane: the home page has shown (frame %lld)\n", frame);
            std::fflush(stdout);
        }
        return;
    }
    if (frame > pageShownFrame_) {
        waitingForPage_ = false;
        engine_.RequestQuit();
    }
}

void GameStart::OnSceneChanged(engine::Scene* now) {
    if (options_.pullPinsList && home_ && now && now->Name() == ArtPullPins::Test::kListScene) {
        std::printf("corvane: opened the developer screen %s\n", ArtPullPins::Test::kListScene);
        std::fflush(stdout);
        if (options_.untilHome) engine_.RequestQuit();
        return;
    }
    if (options_.logTests && home_ && now && now->Name() == Basic::Log::LogTestsSceneName) {
        std::printf("corvane: opened the developer screen %s\n", Basic::Log::LogTestsSceneName);
        std::fflush(stdout);
        if (options_.untilHome) engine_.RequestQuit();
        return;
    }
    if (home_ || !now ||
        SceneActions::ShortName(now->Name()) != SceneActions::ShortName(SceneActions::HomeSceneName()))
        return;
    home_ = true;
    // Home is there when the player can see it: a window still opening beside the launch is waited for.
    engine_.Renderer().WaitUntilShowing();
    toHome_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started_).count();
    if (options_.verbose) {
        std::printf("corvane: reached the home scene %s in %.1f ms (frame %lld)\n", now->Name().c_str(),
                    toHome_, static_cast<long long>(engine::Time::FrameCount()));
        std::fflush(stdout);
    }
    if (onHome) onHome();
    if (options_.logTests) {
        engine_.Scenes().LoadScene(Basic::Log::LogTestsSceneName);
        return;
    }
    if (options_.pullPinsList) {
        engine::physics::RegisterPhysicsComponents();
        ArtPullPins::Raw::RegisterPullPinsRuntimeComponents();
        ArtPullPins::RegisterPullPinsViews(engine_.Scenes());
        engine_.Scenes().LoadScene(ArtPullPins::Test::kListScene);
        return;
    }
    if (options_.configPanel) {
        if (Infrastructure::Brindex::ArchCode::Brindex::DebugBrindexMock::Built())
            engine_.Scenes().LoadScene(Infrastructure::Brindex::ArchCode::Brindex::ConfigPanelSceneName,
                                       engine::LoadSceneMode::Additive);
        else
            std::fprintf(stderr, "corvane: --config-panel: this build carries no config panel\n");
    }
    if (options_.untilHome) waitingForPage_ = true;
}

void GameStart::Finish() {
    engine::catalog::ContentCatalogs::Shutdown();
    if (!engine::ThreadPool::WaitIdle(std::chrono::seconds(5)))
        std::fprintf(stderr, "corvane: background work still running at exit\n");
}

}  // namespace Corvane::Launch
