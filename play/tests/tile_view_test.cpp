// Tile views: pooled, registered and drawn in the tile's order, shaded and closed to the pointer
// while covered, taps reported through the flags, and cleared away between parts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "play/tests/play_fixture.h"
#include "ui_binding/assets/art_addressable_res_path.h"
#include "ui_kit/widgets/world_space.h"

namespace playtest {
namespace {

using Infrastructure::Recyclable::RecyclableGameObjectManager;

class TileViewTest : public PlayTest {};

TEST_F(TileViewTest, AViewComesFromThePoolWithItsSpritesAndScaleAndGoesBackOnClear) {
    auto tile = Tile(4, 6, 1);
    LayOut({tile, Tile(0, 0, 0), Tile(12, 14, 0)});
    auto model = std::make_shared<Corvane::Config::TileModelSoNormal>(*models->GetTileModel(-10));
    model->Icon = "tile_1001";
    model->Board = "tile_bg";
    models = models->WithTileModel(model);
    tile = Tile(4, 6, 1);
    sprites->missing.insert(
        ArtAddressableImage::ArtAddressableResPath::Asset_AddressableResources_SpriteAtlas_CorvanePlayer +
        "#tile_bg");

    TileView* view = Create(tile);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetGameObject()->GetTransform()->Parent(), board->GetTransform());
    EXPECT_TRUE(view->GetGameObject()->ActiveSelf());
    const std::string atlas =
        ArtAddressableImage::ArtAddressableResPath::Asset_AddressableResources_SpriteAtlas_CorvanePlayer +
        "#";
    EXPECT_EQ(sprites->requests, (std::vector<std::string>{atlas + "tile_1001", atlas + "tile_bg"}));
    ASSERT_NE(view->image->GetSprite(), nullptr);
    // The plate the atlas lacks stays without a sprite; the view stays usable.
    EXPECT_EQ(view->board->GetSprite(), nullptr);
    EXPECT_FLOAT_EQ(view->GetScale(), LayoutHelper::GetTileViewScale());
    EXPECT_FLOAT_EQ(view->GetTransform()->localScale.x, LayoutHelper::GetTileViewScale());
    EXPECT_EQ(view->GetSortingGroupOrder(), 6 + 10 + 10);
    EXPECT_NEAR(view->GetSize().x, 1.48f * view->GetScale(), 1e-4);

    GamePlayerViewHelper::ClearTileViews();
    EXPECT_EQ(GamePlayerViewHelper::GetLeftTileCount(), 0);
    EXPECT_FALSE(view->GetGameObject()->ActiveSelf());
    EXPECT_EQ(view->GetTransform()->Parent(), RecyclableGameObjectManager::Trans());

    // Reused first in, first out, with its last scale back on.
    auto next = Tile(0, 0, 0);
    TileViewHelper::AddTileView(next, board, {}, nullptr);
    EXPECT_EQ(GamePlayerViewHelper::GetTileView(next), view);
    EXPECT_FLOAT_EQ(view->GetTransform()->localScale.x, view->GetScale());
}

TEST_F(TileViewTest, DrawOrderPutsLayersAboveAndLowerRowsOverUpperOnes) {
    struct Order {
        int y, z, order;
    };
    for (const Order o :
         {Order{0, 1, 20}, Order{9, 0, 19}, Order{12, 0, 22}, Order{1, 1, 21}, Order{0, 0, 10}})
        EXPECT_EQ(TileViewHelper::CalculateSortingGroupOrder(*Tile(3, o.y, o.z)), o.order)
            << o.y << "," << o.z;
}

TEST_F(TileViewTest, ShadeAlphaComesFromTheClientValue) {
    TileViewHelper::InitTileConfig();
    EXPECT_FLOAT_EQ(TileViewHelper::TileCoverAlpha, 0.5f);
    SetGameValues({{"coreplay_tile_shade_transparency", "80"}});
    TileViewHelper::InitTileConfig();
    EXPECT_FLOAT_EQ(TileViewHelper::TileCoverAlpha, 0.8f);
}

TEST_F(TileViewTest, ACoveredTileIsShadedAndDeafUntilUncovered) {
    auto tile = Tile(4, 4, 0);
    LayOut({tile, Tile(0, 0, 0), Tile(12, 14, 0)});
    std::vector<TileDataPtr> clicked;
    TileView* view = Create(tile, [&clicked](const TileDataPtr& t) { clicked.push_back(t); });
    ASSERT_NE(view, nullptr);

    tile->SetCover(true);
    view->OnDataUpdate();
    Run(0.3);
    const auto at = ScreenOf(ArtCore::WorldSpace::LocalPosition(view->GetTransform()));
    EXPECT_FLOAT_EQ(view->cover->GetColor().a, 0.5f);
    EXPECT_FALSE(view->IsColliderEnabled());
    Tap(at);
    EXPECT_TRUE(acts->acts.empty());
    EXPECT_TRUE(clicked.empty());

    tile->SetCover(false);
    view->OnDataUpdate();
    Run(0.3);
    EXPECT_FLOAT_EQ(view->cover->GetColor().a, 0.0f);
    EXPECT_TRUE(view->IsColliderEnabled());
    Tap(at);
    EXPECT_EQ(acts->acts, std::vector<ArtCore::ActType>{ArtCore::ActType::TileGameCoreplayClick});
    EXPECT_EQ(clicked, std::vector<TileDataPtr>{tile});
}

TEST_F(TileViewTest, TheFlagsChooseBetweenPressFeedbackAndTheTap) {
    auto tile = Tile(4, 4, 0);
    LayOut({tile, Tile(0, 0, 0), Tile(12, 14, 0)});
    int clicks = 0;
    TileView* view = Create(tile, [&clicks](const TileDataPtr&) { ++clicks; });
    ASSERT_NE(view, nullptr);
    view->OnDataUpdate();
    Run(0.05);
    const auto at = ScreenOf(ArtCore::WorldSpace::LocalPosition(view->GetTransform()));
    const float scale = view->GetScale();

    // Click flag off: pressing grows the tile, releasing reports the tap sound and shrinks it back.
    tile->SetResponseToPointerClick(false);
    events->InjectPointerDown(at);
    Run(0.3);
    EXPECT_NEAR(view->GetTransform()->localScale.x, scale * 1.2f, 1e-4);
    events->InjectPointerUp(at);
    Run(0.3);
    EXPECT_NEAR(view->GetTransform()->localScale.x, scale, 1e-4);
    EXPECT_EQ(acts->acts.size(), 1u);
    EXPECT_EQ(clicks, 0);

    // Press flag off (a tile in the tray): no scaling, still the sound, and the tap goes through.
    tile->SetResponseToPointerClick(true);
    tile->SetResponseToPointerUpOrDown(false);
    events->InjectPointerDown(at);
    Run(0.3);
    EXPECT_NEAR(view->GetTransform()->localScale.x, scale, 1e-4);
    events->InjectPointerUp(at);
    Run(0.05);
    EXPECT_EQ(acts->acts.size(), 2u);
    EXPECT_EQ(clicks, 1);
}

// A part ending with tiles still on screen: clearing returns every view, even one whose sprites
// are still loading, and nothing of the old part reappears, repaints the new part's views or
// answers taps afterwards.
TEST_F(TileViewTest, ClearingBetweenPartsLeavesNoOldViewOnScreenOrTappable) {
    auto withIcon = [this](std::int32_t id, const std::string& icon) {
        auto model = std::make_shared<Corvane::Config::TileModelSoNormal>(*models->GetTileModel(id));
        model->Icon = icon;
        models = models->WithTileModel(model);
    };
    withIcon(-10, "old_icon");
    withIcon(-11, "new_icon");
    const std::string atlas =
        ArtAddressableImage::ArtAddressableResPath::Asset_AddressableResources_SpriteAtlas_CorvanePlayer +
        "#";
    auto shown = Tile(4, 4, 0);
    auto loading = Tile(8, 4, 0);
    LayOut({shown, loading, Tile(0, 0, 0), Tile(12, 14, 0)});
    int oldTaps = 0;
    auto onOld = [&oldTaps](const TileDataPtr&) { ++oldTaps; };
    TileView* shownView = Create(shown, onOld);
    ASSERT_NE(shownView, nullptr);
    shownView->OnDataUpdate();
    const auto at = ScreenOf(ArtCore::WorldSpace::LocalPosition(shownView->GetTransform()));
    sprites->held.insert(atlas + "old_icon");
    TileViewHelper::AddTileView(loading, board, onOld, nullptr);
    engine.RunFrames(2);
    ASSERT_NE(GamePlayerViewHelper::GetTileView(loading), nullptr);

    GamePlayerViewHelper::ClearTileViews();
    EXPECT_FALSE(shownView->GetGameObject()->ActiveSelf());
    EXPECT_EQ(GamePlayerViewHelper::GetLeftTileCount(), 0);

    // The next part takes both pooled views, the loading one among them, before the old load
    // ends; when it does, the old routine leaves the view alone.
    std::vector<TileDataPtr> fresh{std::make_shared<TileData>(2, 2, 0, -11, models),
                                   std::make_shared<TileData>(6, 2, 0, -11, models)};
    LayOut({fresh[0], fresh[1], Tile(0, 0, 0), Tile(12, 14, 0)});
    int newTaps = 0;
    for (const auto& t : fresh)
        TileViewHelper::AddTileView(
            t, board, [&newTaps](const TileDataPtr&) { ++newTaps; }, nullptr);
    engine.RunFrames(3);
    sprites->held.clear();
    engine.RunFrames(4);

    EXPECT_EQ(GamePlayerViewHelper::GetLeftTileCount(), 2);
    for (const auto& t : fresh) {
        TileView* view = GamePlayerViewHelper::GetTileView(t);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->GetTileData(), t);
        ASSERT_NE(view->image->GetSprite(), nullptr);
        EXPECT_EQ(view->image->GetSprite()->Name(), atlas + "new_icon");
    }
    Tap(at);
    EXPECT_EQ(oldTaps, 0);
}

}  // namespace
}  // namespace playtest
