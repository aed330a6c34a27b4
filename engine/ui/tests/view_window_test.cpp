// A view asset from the shipped catalog, made and drawn in a real window under a virtual display.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/content_catalogs.h"
#include "engine/game_object.h"
#include "engine/ui/sprite_atlas.h"
#include "engine/ui/sprite_atlas_manager.h"
#include "engine/ui/tests/window_fixture.h"
#include "engine/ui/view/component_registry.h"

namespace engine::testing {
namespace {

using catalog::AssetType;
using catalog::ContentCatalogs;
using catalog::OperationStatus;

class ViewWindowTest : public WindowFixture {
protected:
    void TearDown() override {
        ContentCatalogs::ResetForTests();
        ui::SpriteAtlasManager::ResetForTests();
        ui::SpriteResources::Clear();
        view::ComponentRegistry::ResetForTests();
        WindowFixture::TearDown();
    }

    // The first location of `key` in the loaded catalogs, or null.
    static catalog::LocationPtr Locate(const std::string& key, AssetType type) {
        for (const auto& locator : ContentCatalogs::Locators()) {
            std::vector<catalog::LocationPtr> found;
            if (locator && locator->Locate(key, type, found)) return found.front();
        }
        return nullptr;
    }

    template <class T>
    void Finish(const catalog::Handle<T>& handle) {
        ASSERT_TRUE(engine_->RunUntil([&] { return handle.IsDone(); }, 120));
        ASSERT_EQ(handle.Status(), OperationStatus::Succeeded) << handle.OperationException();
    }
};

// Within two steps per channel: rounding of 0..1 colours differs between backends.
bool Near(std::uint32_t rgb, int r, int g, int b) {
    auto close = [](std::uint32_t v, int want) { return std::abs(static_cast<int>(v & 0xFF) - want) <= 2; };
    return close(rgb >> 16, r) && close(rgb >> 8, g) && close(rgb, b);
}

TEST_F(ViewWindowTest, TheShippedDemoPanelDrawsItsPanelTitleAndTheBadgeOfItsShippedAtlas) {
    ASSERT_NO_FATAL_FAILURE(Finish(ContentCatalogs::InitializeAsync()));
    // An atlas asked for by tag loads from the catalogs, as the game's asset layer answers.
    std::vector<std::string> asked;
    ui::SpriteAtlasManager::AddAtlasRequested(
        [&](const std::string& tag, ui::SpriteAtlasManager::RegisterAtlas r) {
            asked.push_back(tag);
            auto location = Locate("Assets/SpriteAtlas/" + tag + ".spriteatlas", AssetType::SpriteAtlas);
            if (!location) return;
            ContentCatalogs::LoadAssetAsync<ui::SpriteAtlas>(location).Completed([r](const auto& atlas) {
                if (atlas.Status() == OperationStatus::Succeeded) r(atlas.Result());
            });
        });

    auto view = Locate("Assets/Views/DemoPanel.view", AssetType::View);
    ASSERT_NE(view, nullptr) << "the shipped catalog lists the demo panel";
    auto panel = ContentCatalogs::InstantiateAsync(view, nullptr);
    ASSERT_NO_FATAL_FAILURE(Finish(panel));
    ASSERT_NE(panel.Result(), nullptr);
    EXPECT_EQ(asked, (std::vector<std::string>{"demo_badges"}));
    ASSERT_TRUE(engine_->RunUntil([] { return ui::SpriteAtlasManager::PendingCount() == 0; }, 120))
        << "the badge's atlas never came";
    engine_->RunFrames(2);

    Shot shot = Screenshot("view_window_test.png");
    ASSERT_EQ(shot.width, 320);
    ASSERT_EQ(shot.height, 240);
    // Panel colour (0.2, 0.6, 0.3) at its centre, the window's black outside it.
    EXPECT_TRUE(Near(shot.At(160, 120), 51, 153, 77))
        << std::hex << shot.At(160, 120) << " at the panel's centre";
    EXPECT_EQ(shot.At(40, 30), 0x000000u) << "outside the panel";
    // The red star of the badge, with the panel showing around its points.
    EXPECT_EQ(shot.At(160, 90), 0xFF0000u) << "the middle of the star";
    EXPECT_TRUE(Near(shot.At(146, 76), 51, 153, 77)) << "the panel between two points";
    // The title's white letters, along the panel's top.
    int lit = 0;
    for (int y = 142; y < 182; ++y)
        for (int x = 68; x < 252; ++x) lit += shot.At(x, y) == 0xFFFFFFu;
    EXPECT_GT(lit, 40) << "the title drew letters";
}

}  // namespace
}  // namespace engine::testing
