// A view asset from the packaged content, made and drawn in a real window under a virtual display.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/app_paths.h"
#include "engine/game_object.h"
#include "engine/tests/window_fixture.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite_atlas.h"
#include "engine/ui/sprite_atlas_manager.h"
#include "engine/ui/texture2d.h"
#include "engine/view/component_registry.h"
#include "engine/view/view_asset.h"

namespace engine::testing {
namespace {

class ViewWindowTest : public WindowFixture {
protected:
    void TearDown() override {
        ui::SpriteAtlasManager::ResetForTests();
        ui::SpriteResources::Clear();
        view::ComponentRegistry::ResetForTests();
        WindowFixture::TearDown();
    }
};

// The badge's atlas: one solid red sprite, handed over a frame after it is asked for.
std::shared_ptr<ui::SpriteAtlas> BadgeAtlas(const std::string& tag) {
    std::vector<std::uint8_t> rgba(8 * 8 * 4);
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = 255;
        rgba[i + 3] = 255;
    }
    auto atlas = std::make_shared<ui::SpriteAtlas>(tag);
    atlas->Add(ui::Sprite::Create(std::make_shared<ui::Texture2D>(8, 8, std::move(rgba), tag), "star"));
    return atlas;
}

// Within two steps per channel: rounding of 0..1 colours differs between backends.
bool Near(std::uint32_t rgb, int r, int g, int b) {
    auto close = [](std::uint32_t v, int want) { return std::abs(static_cast<int>(v & 0xFF) - want) <= 2; };
    return close(rgb >> 16, r) && close(rgb >> 8, g) && close(rgb, b);
}

TEST_F(ViewWindowTest, ThePackagedDemoPanelDrawsItsPanelTitleAndLateBoundBadge) {
    ui::SpriteAtlasManager::RegisterAtlas deliver;
    std::string asked;
    ui::SpriteAtlasManager::AddAtlasRequested([&](const std::string& tag, ui::SpriteAtlasManager::RegisterAtlas r) {
        asked = tag;
        deliver = std::move(r);
    });

    auto asset = view::ViewAsset::Load(AppPaths::ContentPath() / "Catalog/Assets/Views/DemoPanel.view");
    GameObject* panel = asset->Instantiate(nullptr);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(asked, "demo_badges");
    engine_->RunFrames(1);
    ASSERT_TRUE(deliver);
    deliver(BadgeAtlas(asked));
    engine_->RunFrames(2);

    Shot shot = Screenshot("view_window_test.png");
    ASSERT_EQ(shot.width, 320);
    ASSERT_EQ(shot.height, 240);
    // Panel colour (0.2, 0.6, 0.3) at its centre, the window's black outside it.
    EXPECT_TRUE(Near(shot.At(160, 120), 51, 153, 77)) << std::hex << shot.At(160, 120) << " at the panel's centre";
    EXPECT_EQ(shot.At(40, 30), 0x000000u) << "outside the panel";
    EXPECT_EQ(shot.At(160, 90), 0xFF0000u) << "the badge's sprite";
    // The title's white letters, along the panel's top.
    int lit = 0;
    for (int y = 142; y < 182; ++y)
        for (int x = 68; x < 252; ++x) lit += shot.At(x, y) == 0xFFFFFFu;
    EXPECT_GT(lit, 40) << "the title drew letters";
}

}  // namespace
}  // namespace engine::testing
