/*
 * Builds the surroundings a bubble needs before each test and clears the process-wide parts
 * afterwards. SetUp resets the singletons, installs logging, tables and the language source,
 * registers the view components, creates the screen and then waits for the asset catalog. Tests
 * place anchors, inject taps and count recorded fatal lines through the helpers. TearDown runs
 * while the engine and the other members still exist.
 */
#pragma once
// A 1080 x 1920 screen with a hit-tested pixel canvas, the packaged tables and the shipped
// catalog, for the contents bubbles and tips that code opens at a place.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/log/log_manager.h"
#include "core/pattern/singleton_registry.h"
#include "core/platform/coroutine_util.h"
#include "engine/app_paths.h"
#include "engine/content/content_catalogs.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/raycaster.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "engine/ui/view/component_registry.h"
#include "home/bubbles/reward_bubble_components.h"
#include "home/bubbles/tile_bubble_provider.h"
#include "home/currency/currency_components.h"
#include "home/reward/assets_presentations.h"
#include "home/reward/common_reward_data.h"
#include "launch/framework/assets/snap_addressable.h"
#include "launch/framework/assets/snap_error.h"
#include "launch/language/language_manager.h"
#include "state/config/client_config.h"
#include "state/config/csv_table_source.h"
#include "state/rules/reward_helper.h"
#include "testing/files.h"
#include "testing/log/log_recorder.h"
#include "testing/log_capture.h"
#include "ui_kit/pools/pools_components.h"
#include "ui_kit/views/art_view_components.h"
#include "ui_kit/widgets/art_widget_components.h"
#include "ui_kit/widgets/world_space.h"

namespace assetsshow_testing {

using ArtCore::WorldSpace;

// Inline, so several test sources can include this header without duplicate definitions.
inline Corvane::ServerData::Model::Reward2 Parse(const std::string& text) {
    return Corvane::ServerData::Helper::RewardHelper::ParseReward(text);
}

class AssetsShowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes before the Instance calls below, so that they configure new singletons and not
        // ones left by an earlier test.
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
        engine::ui::Screen::SetSize(1080, 1920);
        // The recorder holds a pointer to this fixture's list, so it must not be used once the
        // fixture is destroyed.
        Basic::Log::LogManager::Instance().AddLogger(
            std::make_unique<corvane::testing::LogRecorder>(&logged));
        tables = Corvane::Config::CsvTableSource::Install();
        // The number of loaded tables must match the number known. A mismatch ends SetUp, and
        // GoogleTest then skips the test body.
        ASSERT_EQ(tables->LoadFolder(engine::AppPaths::ContentPath() / "config_tables"),
                  tables->Tables().size());
        // The treasure box, whose bubble shows its items without a text line, as an asset.
        tables->SetTableText("config_server_asset",
                             corvane::testing::ReadFile(engine::AppPaths::ContentPath() / "config_tables" /
                                                        "config_server_asset.csv") +
                                 "900,ByCount,treasure_box,0,0,0,0,0\n");
        Corvane::Config::CommonRewardManager::ResetForTests();
        // The provider is a function, so the language rows are read when it is called and not
        // copied here.
        Basic::Language::LanguageManager::Instance().SetCmsProvider(
            [] { return Corvane::Config::ClientConfig::GetRawMetas<Corvane::Config::CmsLanguageRawMeta>(); });
        // View assets refer to components by registered name, so registration has to come before
        // any view is instantiated.
        ArtCore::RegisterArtViewComponents();
        ArtCore::RegisterArtWidgetComponents();
        ArtCurrency::View::RegisterCurrencyComponents();
        ArtTile::ArtBubble::Bubble::RegisterTileBubbleComponents();
        // The grid of the bubble bodies is the toolkit's.
        Infrastructure::Component::RegisterPoolComponents();
        ArtTile::ArtBubble::Bubble::RegisterRewardBubbleComponents();
        Corvane::Home::Popup::Assets::RegisterRewardPresentationComponents();
        // Taps need the raycaster on the canvas and the event system together: one finds what lies
        // under the point, the other takes the injected pointer events.
        auto* rect = engine::ui::RectTransform::Create("Screen");
        rect->GetGameObject()->AddComponent<engine::ui::Canvas>();
        rect->GetGameObject()->AddComponent<engine::ui::GraphicRaycaster>();
        screen = rect->GetGameObject();
        events = engine::GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
        // The callback sets the flag on failure too, so an error is reported with its message and
        // not as a timeout. The flag is a local captured by reference, and RunUntil keeps SetUp
        // waiting for it, up to its limit of 600.
        bool ready = false;
        QxFramework::CoroutineUtil::StartCoroutine(
            Corvane::Assets::SnapAddressable::InitializeAsync([&ready](std::exception_ptr error) {
                EXPECT_EQ(error, nullptr) << Corvane::Assets::ErrorMessage(error);
                ready = true;
            }));
        ASSERT_TRUE(engine.RunUntil([&ready] { return ready; }, 600));
    }
    void TearDown() override {
        Corvane::Assets::SnapAddressable::ResetForTests();
        engine::catalog::ContentCatalogs::ResetForTests();
        QxFramework::CoroutineUtil::ResetForTests();
        Corvane::Config::CommonRewardManager::ResetForTests();
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
        Corvane::Config::ClientConfig::ResetForTests();
    }

    // An anchor at a pixel position of the screen.
    engine::Transform* Anchor(engine::ui::Vector2 at) {
        // World units equal pixels on this canvas, so the position is passed on unchanged.
        auto* rect = engine::ui::RectTransform::Create("anchor", screen);
        rect->SetSizeDelta({100, 100});
        WorldSpace::SetPosition(rect, {at.x, at.y, 0});
        return rect;
    }
    // Press and release fall in separate frames, so the press is handled before the release
    // arrives.
    void Tap(engine::ui::Vector2 at) {
        events->InjectPointerDown(at);
        engine.RunFrames(1);
        events->InjectPointerUp(at);
        engine.RunFrames(1);
    }
    // The text matches anywhere in a message, and an empty module or level matches all.
    // Fatals("Count") thus counts every fatal line containing that word.
    int Fatals(const std::string& text, const std::string& module = {}, const std::string& level = {}) const {
        int n = 0;
        for (const auto& line : logged)
            n += line.fatal && line.msg.find(text) != std::string::npos &&
                 (module.empty() || line.module == module) && (level.empty() || line.level == level);
        return n;
    }

    // The item icons' art is not loaded here; its errors stay off the console.
    corvane::testing::LogCapture engineLog;
    // Declared after the log capture, so it is built later and destroyed earlier, and the capture
    // covers its start and shutdown.
    engine::Engine engine;
    std::shared_ptr<Corvane::Config::CsvTableSource> tables;
    std::vector<corvane::testing::LoggedLine> logged;
    engine::GameObject* screen = nullptr;
    engine::ui::EventSystem* events = nullptr;
};

}  // namespace assetsshow_testing
