// The shipped card-pack bubble drawn in a real window under a virtual display: beside a cell on
// the right it opens to the left and above, beside a low cell on the left to the right, with its
// count text drawn on the body. A machine without Xvfb skips the test, except in CI.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "core/pattern/singleton_registry.h"
#include "engine/app_paths.h"
#include "engine/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/tests/window_fixture.h"
#include "engine/ui/view/view_asset.h"
#include "launch/language/language_manager.h"
#include "shop/shop_view/art/art_card_bubble.h"
#include "state/config/client_config.h"
#include "state/config/csv_table_source.h"
#include "ui_kit/layout/layout_control.h"
#include "ui_kit/views/art_view_components.h"
#include "ui_kit/widgets/bubble/bubble_manager.h"
#include "ui_kit/widgets/bubble/default_prefab_bubble_provider.h"
#include "ui_kit/widgets/world_space.h"

namespace ArtIAPCell::Art {
namespace {

using Infrastructure::Bubble::BubbleManager;
using Infrastructure::Layout::LayoutControl;

engine::GameObject* LoadShipped(const std::string& path, engine::GameObject* parent) {
    return engine::view::ViewAsset::Load(engine::AppPaths::ContentPath() / "Catalog" / path)
        ->Instantiate(parent);
}

class ArtCardBubbleWindowTest : public engine::testing::WindowFixture {
protected:
    // The size is set in the constructor so that it is in place before SetUp runs the base
    // fixture's part.
    ArtCardBubbleWindowTest() {
        width_ = 270;
        height_ = 480;
    }
    void SetUp() override {
        WindowFixture::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so this one
        // must check and stop by itself; otherwise it would go on without a usable window.
        if (IsSkipped() || HasFatalFailure()) return;
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
        auto tables = Corvane::Config::CsvTableSource::Install();
        tables->LoadFolder(engine::AppPaths::ContentPath() / "config_tables");
        Basic::Language::LanguageManager::Instance().SetCmsProvider(
            [] { return Corvane::Config::ClientConfig::GetRawMetas<Corvane::Config::CmsLanguageRawMeta>(); });
        ArtCore::RegisterArtViewComponents();
        RegisterArtCardBubbleComponent();
        auto provider = std::make_shared<Infrastructure::Bubble::DefaultPrefabBubbleProvider>();
        provider->SetLoader(&LoadShipped);
        BubbleManager::Instance().RegisterPrefabPath(ArtCardBubble::BubbleName, provider);
    }
    void TearDown() override {
        // Singletons go first, while the fixture's engine and window still exist, and only then
        // does the base take those down.
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
        WindowFixture::TearDown();
    }

    // Colours are read as 0xRRGGBB. Body needs red above 240 and green above 232, with blue left
    // free: 0xFFF0C0 has red 255 and green 240 and counts.
    static bool IsBody(std::uint32_t rgb) { return (rgb >> 16) > 0xF0 && ((rgb >> 8) & 0xFF) > 0xE8; }
    // Ink needs red below 160 and blue below 144, with green left free, so 0x804020 counts. The
    // red limits of the two tests exclude each other, so no pixel is counted as both.
    static bool IsInk(std::uint32_t rgb) { return (rgb >> 16) < 0xA0 && (rgb & 0xFF) < 0x90; }
};

// The two cells differ in side and in height, so each expected direction appears once as true and
// once as false, and a bubble that opened the same way for both would fail.
TEST_F(ArtCardBubbleWindowTest, OpensBesideTheCellAwayFromTheEdgeWithItsCount) {
    struct Case {
        const char* shot;
        float x, y;
        bool bodyLeft, bodyAbove;
    };
    for (const Case c : {Case{"card_bubble_right.png", 2.5f, 0, true, true},
                         Case{"card_bubble_left_high.png", -2.5f, 4, false, false}}) {
        SCOPED_TRACE(c.shot);
        auto* cell =
            engine::ui::RectTransform::Create("cell", BubbleManager::Instance().Controller().GetGameObject());
        const auto at = LayoutControl::LayoutToScreen({c.x, c.y, 0});
        ArtCore::WorldSpace::SetPosition(cell, at);
        BubbleManager::Instance().ShowBubble(std::make_shared<ArtCardBubbleParam>(nullptr, cell, 2, 12, 0));
        engine_->RunFrames(3);
        auto* bubble = dynamic_cast<ArtCardBubble*>(BubbleManager::Instance().Controller().CurrentBubble());
        ASSERT_NE(bubble, nullptr);
        const Shot shot = Screenshot(c.shot);
        const auto r = dynamic_cast<const engine::ui::RectTransform*>(bubble->rootTrans.Get())->WorldRect();
        // The rectangle is drawn in by about a pixel on each side, which keeps partly covered edge
        // pixels out of the count. A left edge of 20.4 and a width of 100 give columns 21 to 119.
        const int x0 = static_cast<int>(r.x) + 1, y0 = static_cast<int>(r.y) + 1;
        const int x1 = static_cast<int>(r.x + r.width) - 1, y1 = static_cast<int>(r.y + r.height) - 1;
        ASSERT_GE(x0, 0);
        // Together with the check above, this keeps the columns read below inside the picture.
        ASSERT_LT(x1, width_) << "the body stays on screen";
        int body = 0, ink = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                body += IsBody(shot.At(x, y));
                ink += IsInk(shot.At(x, y));
            }
        // A third is enough because the text and picture cover part of the body: a region of 100
        // by 60 pixels needs more than 2000 body pixels.
        EXPECT_GT(body, (x1 - x0 + 1) * (y1 - y0 + 1) / 3) << "the body is drawn";
        EXPECT_GT(ink, 10) << "the count text is drawn on it";
        // The body's middle is compared with the cell's own point. World y grows upward, so a
        // larger y means above.
        const float midX = r.x + r.width / 2, midY = r.y + r.height / 2;
        EXPECT_EQ(midX < at.x, c.bodyLeft);
        EXPECT_EQ(midY > at.y, c.bodyAbove);
        // Hidden with a frame to settle, so the next row's screenshot holds only its own bubble.
        BubbleManager::Instance().Controller()._HideBubble();
        engine_->RunFrames(1);
    }
}

}  // namespace
}  // namespace ArtIAPCell::Art
