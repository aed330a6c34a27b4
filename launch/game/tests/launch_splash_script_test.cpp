// The launch splash: hidden once the stored loading theme is settled, the themed view placed off
// screen when it is on the device, and never a wait on a theme that cannot be fetched.
#include "launch/game/launch_splash_script.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/pattern/singleton_registry.h"
#include "core/platform/date_time_utils.h"
#include "core/routines/ruvel_coroutine.h"
#include "engine/app_paths.h"
#include "engine/content/content_catalogs.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/platform/connectivity.h"
#include "engine/platform/preferences.h"
#include "engine/testing/content_server.h"
#include "engine/ui/sprite_atlas_manager.h"
#include "launch/framework/assets/download_asset_helper.h"
#include "launch/framework/assets/snap.h"
#include "launch/framework/assets/snap_addressable.h"
#include "launch/framework/assets/snap_catalog_store.h"
#include "testing/log_capture.h"
#include "testing/temp_dir.h"
#include "testing/waiting.h"
#include "ui_kit/theme/theme_components.h"
#include "ui_kit/theme/theme_data.h"
#include "ui_kit/theme/theme_manager.h"
#include "ui_kit/theme/theme_nodes.h"

namespace {

using Corvane::Launch::LaunchSplashScript;
using Infrastructure::Theme::ThemeManager;

// One path serves as both the shipped catalog's key and the stored preference, so a stored theme
// resolves only after ShipTheme has put it in the catalog.
constexpr const char* kThemePath = "Packages/art.theme/Assets/Theme/Loading_Spring/register.prefab";

// A theme node that counts how often its control initialised it.
struct CountingNode : Infrastructure::Theme::ThemeNode {
    // Stays 0 while the control has not initialised its nodes, which is how a test tells that no
    // theme took effect.
    int inits = 0;
    void OnInit() override { ++inits; }
};

// Each test picks the starting state with ShipTheme (the theme is on the device) and StoreTheme
// (the preferences name it), then drives the splash coroutine to its end through RunSplash and
// looks at the splash object, the placed view, the node's count and the log.
class LaunchSplashTest : public ::testing::Test {
protected:
    // The data folder and the offline override are set before ResetAll and the engine, so that
    // both already work against this test's own folder. The scene is built last because its
    // objects need the running engine and the registered theme components.
    void SetUp() override {
        std::filesystem::create_directories(dir_ / "shipped");
        engine::AppPaths::SetDataPath(dir_ / "data");
        engine::Connectivity::SetOverride(engine::NetworkReachability::NotReachable);
        ResetAll();
        engine_ = std::make_unique<engine::Engine>();
        Infrastructure::Theme::RegisterThemeComponents();
        auto* screen = engine::GameObject::Create("LoadingScreen");
        // The script sits on its own object beside the loading screen, not under it; ThemeInstance
        // therefore searches below "Launch" for the placed view.
        script_ = engine::GameObject::Create("Launch")->AddComponent<LaunchSplashScript>();
        script_->splash = engine::GameObject::Create("Splash", screen);
        script_->loadingThemeUiControl = screen->AddComponent<Infrastructure::Theme::ThemeUiControl>();
        // Placed under the object that carries the theme control, so the control's initialisation
        // reaches it and raises its count.
        node_ = engine::GameObject::Create("ThemedPlace", screen)->AddComponent<CountingNode>();
    }
    // Waits for the catalog store's outstanding work first, so none of it runs on while the state
    // is reset and the temporary folder goes away. The path and connectivity overrides are dropped
    // last, leaving the process as the next test expects it.
    void TearDown() override {
        Corvane::Assets::SnapCatalogStore::WaitIdleForTests();
        ResetAll();
        engine_.reset();
        engine::catalog::ContentCatalogs::SetShippedCatalogPath({});
        engine::Connectivity::ClearOverride();
        engine::AppPaths::SetDataPath({});
    }
    // This state belongs to the process, not to the fixture, so it is cleared both before and
    // after a test. Emptying the preferences also removes a stored theme, which makes "first
    // start" the default case.
    static void ResetAll() {
        Corvane::Assets::DownloadAssetHelper::ResetForTests();
        Corvane::Assets::Snap::ResetForTests();
        Corvane::Assets::SnapAddressable::ResetForTests();
        engine::catalog::ContentCatalogs::ResetForTests();
        RuvelCoroutine::ResetForTests();
        engine::ui::SpriteAtlasManager::ResetForTests();
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
        engine::Preferences::EngineStore().DeleteAll();
    }

    // A shipped catalog holding the theme's register (on the device, so shown at once).
    void ShipTheme() {
        // The root's name is the one ThemeInstance looks for, and the register maps the key
        // "loading_bg" to a view named "SpringBackdrop", which the last themed test instantiates.
        const std::string view = R"({"format": 1, "root": {"name": "LoadingSpring", "components": [
            {"type": "ThemeRegister", "fields": {"objects": [{"key": "loading_bg",
             "view": {"name": "SpringBackdrop", "components": []}}]}}]}})";
        engine::catalog::ContentCatalogs::SetShippedCatalogPath(
            corvane::testing::ContentServer::WriteLocalCatalog(
                dir_ / "shipped", "catalog", {{kThemePath, engine::catalog::AssetType::View, view, ""}}));
    }
    // Without data only the theme's path is stored; with data a single period is stored beside it.
    static void StoreTheme(bool withData) {
        auto& prefs = engine::Preferences::EngineStore();
        prefs.SetString(ThemeManager::LoadingTheme, kThemePath);
        if (withData) {
            Infrastructure::Theme::ThemeData period;
            period.Id = 7;
            // From 2000 to 2100, so the period covers the present whatever the machine's clock
            // says within that century.
            period.StartTime = QxFramework::DateTime(2000, 1, 1);
            period.EndTime = QxFramework::DateTime(2100, 1, 1);
            prefs.SetString(ThemeManager::LoadingThemeData,
                            Infrastructure::Theme::ThemeDataListToJson({period}));
        }
    }
    // Runs the splash to its end; false when it did not end in time.
    bool RunSplash() {
        // The splash is a coroutine, so it advances only while frames are pumped; the limit turns
        // a splash that hangs on a theme into a failed assertion instead of a stuck test.
        auto handle = script_->StartRoutine(script_->Splash());
        return corvane::testing::PumpFrames(
            *engine_, [&] { return !handle.Running(); }, 3000);
    }
    engine::GameObject* ThemeInstance() const { return script_->GetGameObject()->FindChild("LoadingSpring"); }
    int AddressLines() const {
        int n = 0;
        // rfind with position 0 matches only at the start of the message, and the comparison adds
        // 1 or 0 to the count.
        for (const auto& entry : log_.Entries()) n += entry.message.rfind("Snap.AddRemoteURL: ", 0) == 0;
        return n;
    }

    corvane::testing::LogCapture log_;
    corvane::testing::TempDir temp_{"launch-splash"};
    // Refers into temp_, so it has to be declared after it. Members go in reverse order, so the
    // folder outlives the engine pointer.
    const std::filesystem::path& dir_ = temp_.Path();
    std::unique_ptr<engine::Engine> engine_;
    LaunchSplashScript* script_ = nullptr;
    CountingNode* node_ = nullptr;
};

// Needs no engine or scene: only baseURL is set, and the rest of the address comes from the
// script's defaults.
TEST(LaunchSplashAddress, IsBuiltFromTheEnvironmentAndLogged) {
    corvane::testing::LogCapture log;
    LaunchSplashScript script;
    script.baseURL = "https://cdn.example/catalogs";
    const std::string address = LaunchSplashScript::ThemeCatalogURL(script.ThemeEnvironment());
    EXPECT_EQ(address, "https://cdn.example/catalogs/release/art.theme/1/Android/catalog_1.json");
    ASSERT_FALSE(log.Entries().empty());
    // Building the address is what writes this line, which is why AddressLines can count the
    // attempts to add a theme catalog.
    EXPECT_EQ(log.Entries().back().message, "Snap.AddRemoteURL: " + address + " ...");
}

// The theme is shipped but no preference names it, so being on the device is not enough to show
// it.
TEST_F(LaunchSplashTest, FirstStartHidesTheSplashAfterTheLoaderAndAsksForNoCatalog) {
    ShipTheme();
    // Checked before the run, so that the inactive splash afterwards is the coroutine's doing.
    ASSERT_TRUE(script_->splash->ActiveSelf());
    ASSERT_TRUE(RunSplash());
    EXPECT_FALSE(script_->splash->ActiveSelf());
    EXPECT_EQ(engine::catalog::ContentCatalogs::Locators().size(), 1u) << "the shipped catalog only";
    engine::catalog::LocatorPtr theme;
    EXPECT_FALSE(Corvane::Assets::Snap::TryGetLocator(ThemeManager::ThemePackage, theme));
    EXPECT_EQ(AddressLines(), 0);
    EXPECT_EQ(ThemeInstance(), nullptr);
}

TEST_F(LaunchSplashTest, AStoredThemeThatCannotBeFetchedLeavesThePlainLoadingScreen) {
    // Nothing ships the theme, and nothing answers at the delivery address.
    engine::catalog::ContentCatalogs::SetShippedCatalogPath(
        corvane::testing::ContentServer::WriteLocalCatalog(dir_ / "shipped", "catalog", {}));
    StoreTheme(true);
    script_->baseURL = "http://127.0.0.1:9/catalogs";
    ASSERT_TRUE(RunSplash()) << "the splash waited on the theme";
    EXPECT_FALSE(script_->splash->ActiveSelf());
    // One line shows that the fetch was attempted once, so the plain screen results from the
    // failure and not from a skipped theme.
    EXPECT_EQ(AddressLines(), 1);
    EXPECT_EQ(ThemeInstance(), nullptr);
    EXPECT_EQ(node_->inits, 0);
    EXPECT_EQ(ThemeManager::Instance()->GetThemeGameObject("loading_bg"), nullptr);
}

// The path alone is enough to place the view and initialise the control's nodes; the manager's
// lookup stays null because no period was stored.
TEST_F(LaunchSplashTest, AStoredThemeWithoutDataIsPlacedOffScreenAndInitialisesTheControlOnly) {
    ShipTheme();
    StoreTheme(false);
    ASSERT_TRUE(RunSplash());
    EXPECT_FALSE(script_->splash->ActiveSelf());
    engine::GameObject* instance = ThemeInstance();
    ASSERT_NE(instance, nullptr) << "the theme view was not made under the splash script";
    const auto& at = instance->GetTransform()->localPosition;
    EXPECT_EQ(at.x, 9999);
    EXPECT_EQ(at.y, 9999);
    EXPECT_EQ(at.z, 9999);
    // At least one, since the test does not fix how often the control may initialise its nodes.
    EXPECT_GE(node_->inits, 1);
    EXPECT_EQ(ThemeManager::Instance()->GetThemeGameObject("loading_bg"), nullptr) << "the manager got data";
}

// Differs from the previous test only in the stored period, which is what makes the register's key
// resolvable through the manager.
TEST_F(LaunchSplashTest, AStoredThemeWithDataHandsItsRegisterToTheThemeManager) {
    ShipTheme();
    StoreTheme(true);
    ASSERT_TRUE(RunSplash());
    EXPECT_FALSE(script_->splash->ActiveSelf());
    ASSERT_NE(ThemeInstance(), nullptr);
    auto backdrop = ThemeManager::Instance()->GetThemeGameObject("loading_bg");
    ASSERT_NE(backdrop, nullptr);
    // The name proves that the object came from the shipped register's entry and not merely that
    // the key had some value.
    EXPECT_EQ(backdrop->Instantiate(nullptr)->Name(), "SpringBackdrop");
}

}  // namespace

namespace {

// Runs without the fixture or an engine, so the title cannot depend on anything a start-up would
// have loaded.
TEST(LaunchSplashTitle, ComesFromThePackagedTextTableBeforeTheTablesLoad) {
    EXPECT_EQ(Corvane::Launch::SplashTitle(), "Corvane");
}

}  // namespace
