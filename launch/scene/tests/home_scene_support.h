/*
 * Builds an engine-backed home page that tests drive by taps and simulated time. The harness
 * constructor resets the coroutine runners, installs a recording home-services object, picks a
 * player and initialises the bonus and level managers, so all of that is in place before OpenHome
 * loads the scene and fills in the view pointer. Find and TapPlay work through that pointer and
 * need OpenHome first. A level the page wants to enter arrives in a replaceable callback, which
 * records it and may load the play scene on top. The destructor takes the process-wide hooks back,
 * so the next test starts without them.
 */
#pragma once
// The shipped home scene loaded the way the game loads it, over the play-scene harness, with a
// fresh player, the level manager bound to the packaged levels and the home services recorded.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/platform/coroutine_util.h"
#include "core/routines/ruvel_coroutine.h"
#include "engine/content/content_catalogs.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/ui/screen.h"
#include "home/popup_stack/home_services.h"
#include "home/view/home_view_helper.h"
#include "home/view/home_view_home_show.h"
#include "launch/framework/assets/snap_addressable.h"
#include "launch/framework/assets/snap_error.h"
#include "launch/language/language_manager.h"
#include "launch/modules/bonus_claimer.h"
#include "launch/scene/product_scenes.h"
#include "launch/scene/tests/play_scene_support.h"
#include "level/bonus/bonus_manager.h"
#include "level/progress/mgr/tile_level_mgr.h"
#include "level/session/level_manager.h"
#include "modules/act/i_zur_act_service.h"
#include "state/config/client_config.h"
#include "state/rules/game_actions.h"
#include "state/store/durnel.h"
#include "ui_kit/layout/full_screen_click_mask.h"
#include "ui_kit/widgets/world_space.h"

namespace homescene {

// What the home page asked of the home services.
class HomeServicesLog final : public Corvane::Home::IHomeServices {
public:
    // Deliberately does nothing: level entry is observed through the harness's GotoGameScene
    // callback and its entered list.
    void GotoNextLevel() override {}
    void PlayHomeCoinAnim(std::int32_t count, std::function<void()> finishCb) override {
        standIn_.PlayHomeCoinAnim(count, std::move(finishCb));
    }
    void ShowTips(const std::string& text, float seconds) override { standIn_.ShowTips(text, seconds); }
    void PushBuyPropPopup(std::int32_t showType, std::function<void(bool)> onClose) override {
        standIn_.PushBuyPropPopup(showType, std::move(onClose));
    }
    void PushPurchaseSuccessPopup(const std::string& rewardStr, std::function<void()> onClose) override {
        standIn_.PushPurchaseSuccessPopup(rewardStr, std::move(onClose));
    }
    void PushAssetsPopup(const Corvane::Home::AssetPopupData& data, std::function<void()> finishCb,
                         std::function<void()> loadFinished) override {
        standIn_.PushAssetsPopup(data, std::move(finishCb), std::move(loadFinished));
    }
    void ShowRefillLivesPopup(Corvane::Home::PopupTitleType titleType, std::int32_t fromScene,
                              std::function<void()> callback) override {
        // Records the request before running the callback, and runs the callback at once, as if
        // the popup had opened and closed within the call.
        refills.push_back({titleType, fromScene});
        if (callback) callback();
    }
    std::vector<std::pair<Corvane::Home::PopupTitleType, std::int32_t>> refills;

private:
    // Receives the coin animation, tip and popup calls that are not recorded here, together with
    // their callbacks.
    Corvane::Home::HomeServicesStandIn standIn_;
};

// Holds the engine as a base class can: a fixture that lists this base before the harness gets its
// engine constructed first and destroyed last. The size is set in the constructor body, so the
// engine member already exists by then.
struct HeadlessScreen {
    HeadlessScreen() { engine::ui::Screen::SetSize(800, 1200); }
    engine::Engine ownEngine;
};

class HomeSceneHarness : public playscene::PlaySceneHarness {
public:
    explicit HomeSceneHarness(engine::Engine& engine) : PlaySceneHarness(engine), homeEngine_(engine) {
        RuvelCoroutine::ResetForTests();
        QxFramework::CoroutineUtil::ResetForTests();
        Basic::Language::LanguageManager::Instance().SetCmsProvider(
            [] { return Corvane::Config::ClientConfig::GetRawMetas<Corvane::Config::CmsLanguageRawMeta>(); });
        // The services member has a default initialiser, so it is built before this body runs and
        // can be installed here.
        Corvane::Home::IHomeServices::SetInstance(services);
        UsePlayer(1);
        Corvane::Home::BonusSystem::BonusManager::Instance().Init(
            std::make_unique<Corvane::Launch::BonusClaimer>());
        Corvane::Home::Level::LevelManager::Instance().Init(
            std::make_shared<Corvane::Home::Level::LevelMgr::TileLevelMgr>());
        // The play scene opens on top of the home scene, as the scene actions open it.
        Corvane::Home::View::HomeViewHelper::GotoGameScene() =
            [this](std::shared_ptr<Corvane::Home::Level::LevelInfo> level) {
                // The level is recorded even when openPlayScene is false, so a test can check the
                // entry without paying for the play scene.
                entered.push_back(level);
                if (!openPlayScene) return;
                // The level info has to be set before the load, since the play scene is given no
                // level through LoadScene.
                Corvane::Home::Level::GamePlayer::SetLevelInfo(level);
                homeEngine_.Scenes().LoadScene(Corvane::Launch::GameSceneBuildName,
                                               engine::LoadSceneMode::Additive);
            };
    }
    ~HomeSceneHarness() {
        // The callback captures this harness, so it must not outlive it.
        Corvane::Home::View::HomeViewHelper::GotoGameScene() = nullptr;
        // The catalog is reset just for tests that finished UseCatalog; the others never set it
        // up.
        if (catalog_) {
            Corvane::Assets::SnapAddressable::ResetForTests();
            engine::catalog::ContentCatalogs::ResetForTests();
        }
        if (gameActions_)
            Infrastructure::Durnel::DurnelInner::Instance().ActionInterceptor().ActionCollection = nullptr;
        Corvane::Home::IHomeServices::SetInstance(nullptr);
        Zur::IZurActService::ResetForTests();
        RuvelCoroutine::ResetForTests();
        QxFramework::CoroutineUtil::ResetForTests();
    }

    // The game's actions, so a claimed bonus pays through "gain_assets" and the lives sync.
    void UseGameActions() {
        auto& actions = Infrastructure::Durnel::DurnelInner::Instance().ActionInterceptor();
        // The collection is assigned before Init, and the flag is set last so that the destructor
        // removes the collection again.
        actions.ActionCollection = std::make_unique<Corvane::ServerData::Actions::ActionCollection>();
        actions.Init();
        gameActions_ = true;
    }

    // The shipped catalog, which the top bar's fly-ins load their views from.
    void UseCatalog() {
        bool ready = false;
        QxFramework::CoroutineUtil::StartCoroutine(
            Corvane::Assets::SnapAddressable::InitializeAsync([&ready](std::exception_ptr error) {
                EXPECT_EQ(error, nullptr) << Corvane::Assets::ErrorMessage(error);
                ready = true;
            }));
        // Initialisation is asynchronous, so the engine is run until the callback has set the
        // flag. A failed assertion returns before catalog_ is set.
        ASSERT_TRUE(homeEngine_.RunUntil([&ready] { return ready; }, 600));
        catalog_ = true;
    }

    // Loads the home scene and lets its delayed start run.
    void OpenHome() {
        homeEngine_.Scenes().LoadScene(Corvane::Launch::HomeSceneBuildName);
        RunFor(0.5);
        auto* root = homeEngine_.Scenes().ActiveScene()->FindRoot("HomeView");
        ASSERT_TRUE(root);
        view = root->GetComponent<Corvane::Home::View::HomeView_HomeShow>();
        ASSERT_TRUE(view);
        // A fatal assertion leaves just this function, which is why callers wrap OpenHome in
        // ASSERT_NO_FATAL_FAILURE. Past this line the view is found and its start has run.
        ASSERT_TRUE(view->Started());
    }
    // Searches inactive children too and returns the first match by name, or null. Where several
    // objects share a name, look below a known parent instead.
    engine::GameObject* Find(const std::string& name) const {
        for (auto* child : view->GetGameObject()->GetComponentsInChildren<engine::Transform>(true))
            if (child->GetGameObject()->Name() == name) return child->GetGameObject();
        return nullptr;
    }
    void TapPlay() {
        auto* button = Find("PlayButton");
        ASSERT_TRUE(button);
        // Presses where the button stands on screen, so the tap goes through input handling and
        // can be stopped by a click mask.
        const auto at = ArtCore::WorldSpace::Position(button->GetTransform());
        press({at.x, at.y});
    }
    // The number of input masks held now; zero means the page takes taps again.
    static int MaskCount() { return Infrastructure::Layout::FullScreenClickMask::Instance()->Count(); }

    std::shared_ptr<HomeServicesLog> services = std::make_shared<HomeServicesLog>();
    std::vector<std::shared_ptr<Corvane::Home::Level::LevelInfo>> entered;
    // Set to false before tapping to record the level without loading the play scene.
    bool openPlayScene = true;
    Corvane::Home::View::HomeView_HomeShow* view = nullptr;

private:
    engine::Engine& homeEngine_;
    bool gameActions_ = false;
    bool catalog_ = false;
};

}  // namespace homescene
