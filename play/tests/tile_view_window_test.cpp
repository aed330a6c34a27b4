// A small board of tile views in two layers drawn in a real window under a virtual display: the
// tiles under the upper one are shaded, the upper one and a free tile are not; the board view and
// the tray show a part with two tiles taken into the tray's slots. A machine without Xvfb skips
// the tests, except in CI, where a missing Xvfb is a failure.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "board/config/board_models.h"
#include "board/data/level_play_data.h"
#include "core/pattern/singleton_registry.h"
#include "engine/app_paths.h"
#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/tests/window_fixture.h"
#include "engine/ui/tween/tween.h"
#include "engine/ui/view/component_registry.h"
#include "engine/ui/view/view_asset.h"
#include "play/bars/bag_view.h"
#include "play/board_view/checker_board_view.h"
#include "play/board_view/layout_helper.h"
#include "play/board_view/tile_view.h"
#include "play/view/game_player_view_helper.h"
#include "ui_binding/assets/i_art_assets_service.h"
#include "ui_kit/animation/animation_script_components.h"

namespace {

using Corvane::Data::TileData;
using Corvane::Data::TileDataPtr;
using Corvane::GamePlayer::View::GamePlayerViewHelper;
using Corvane::GamePlayer::View::CorePlay::Dori::TileViewHelper;
using Corvane::GamePlayer::View::CorePlay::Layout::LayoutHelper;

class TileViewWindowTest : public engine::testing::WindowFixture {
protected:
    static constexpr float PixelsPerUnit = 20;

    void SetUp() override {
        WindowFixture::SetUp();
        // A skip or a fatal failure in the base set-up returns only from that function. Without
        // this check the rest would go on to build a scene with no window to draw it in.
        if (IsSkipped() || HasFatalFailure()) return;
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
        // Plain plates: no sprites, so each tile draws as its white plate.
        oldAssets_ = ArtCore::IArtAssetsService::Instance();
        // The old service was saved just before, in a shared pointer that keeps it alive, and is
        // put back in `TearDown`.
        ArtCore::IArtAssetsService::Instance(nullptr);
        // Component types are registered before an asset is loaded. `TearDown` empties the
        // registry, so this has to be done again for each test.
        Corvane::GamePlayer::View::CorePlay::Dori::RegisterTileViewComponents();
        Corvane::GamePlayer::View::CorePlay::Bag::RegisterBagComponents();
        Corvane::GamePlayer::View::CorePlay::CheckerBoard::RegisterCheckerBoardComponents();
        Corvane::AnimationScript::RegisterAnimationScriptComponents();
        GamePlayerViewHelper::ResetForTests();
        // Half-opaque shade brings a white plate from 255 down to about 128, the red value the
        // screenshots are checked for.
        TileViewHelper::TileCoverAlpha = 0.5f;
        auto* canvasRect = engine::ui::RectTransform::Create("Canvas");
        canvas_ = canvasRect->GetGameObject();
        canvas_->AddComponent<engine::ui::Canvas>();
        auto* background = Box("Background", canvas_, {0, 0}, {320, 240});
        // A blue of 0.4 is 102 of 255, which gives the 0x000066 expected where no tile or board is
        // drawn.
        background->GetGameObject()->AddComponent<engine::ui::Image>()->SetColor({0, 0, 0.4f, 1});
        auto* boardRect = engine::ui::RectTransform::Create("Board", canvas_);
        boardRect->SetSizeDelta({14, 17});
        // One board unit becomes 20 pixels; every pixel column in the tests is worked out from
        // that.
        boardRect->localScale = {PixelsPerUnit, PixelsPerUnit, 1};
        board_ = boardRect->GetGameObject();
        auto asset = engine::view::ViewAsset::Load(engine::AppPaths::ContentPath() / "Catalog" /
                                                   TileViewHelper::TileViewPrefabPath);
        // Ten pooled views are enough for the largest test, which shows six tiles.
        ASSERT_TRUE(TileViewHelper::InitTileViewPool(asset, 10));
    }
    void TearDown() override {
        GamePlayerViewHelper::ResetForTests();
        LayoutHelper::ResetForTests();
        engine::tween::Tweens::Clear();
        ArtCore::IArtAssetsService::Instance(oldAssets_);
        WindowFixture::TearDown();
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
        engine::view::ComponentRegistry::ResetForTests();
    }

    engine::GameObject* canvas_ = nullptr;
    engine::GameObject* board_ = nullptr;
    std::shared_ptr<ArtCore::IArtAssetsService> oldAssets_;
};

TEST_F(TileViewWindowTest, TilesUnderAnUpperLayerAreShaded) {
    // Three tiles lie in the lower layer and one above. Covering comes from the board model,
    // shading from the views, and the screenshot is checked against both.
    auto models = Corvane::Config::BoardModels::Load(nullptr, "");
    Corvane::GamePlayer::Data::LevelPlayDataList parts;
    // The board has 10 by 4 cells; the grid array is one larger each way, 11 by 5, while the tower
    // array matches the cells.
    parts.push_back(std::make_unique<Corvane::Data::LevelPlayData>(
        1, "window", 10, 4, Corvane::Data::DebuffDataList{}, Corvane::Data::TileDataList{},
        Corvane::Data::GridArray(11, 5), Corvane::Data::TowerArray(10, 4), models));
    // Cells 0-1 and 2-3 below, 1-2 above them, 6-7 free.
    std::vector<TileDataPtr> tiles;
    // Pairs of x and z, with y always 0. A tile is two cells wide, so the upper one at x 1 takes
    // cells 1 and 2 and overlaps both lower neighbours by one cell.
    for (auto [x, z] : {std::pair{0, 0}, std::pair{2, 0}, std::pair{6, 0}, std::pair{1, 1}}) {
        tiles.push_back(std::make_shared<TileData>(x, 0, z, -10, models));
        parts.back()->AddTileData(tiles.back());
    }
    // The upper tile was added last, so adding a tile must also update the cover of those already
    // on the board.
    ASSERT_TRUE(tiles[0]->HasCover());
    ASSERT_TRUE(tiles[1]->HasCover());
    ASSERT_FALSE(tiles[2]->HasCover());
    ASSERT_FALSE(tiles[3]->HasCover());
    LayoutHelper::InitWithCorePlaySize(parts, {14, 17});
    ASSERT_FLOAT_EQ(LayoutHelper::CurrentLayoutInfo()->GridWidth, 1);

    for (const auto& t : tiles) TileViewHelper::AddTileView(t, board_, {}, nullptr);
    // The views are ready only after some frames. `OnDataUpdate` needs them, and the 30 frames
    // that follow give the shade time to settle before the shot.
    engine_->RunFrames(2);
    for (const auto& t : tiles) {
        auto* view = GamePlayerViewHelper::GetTileView(t);
        ASSERT_NE(view, nullptr);
        view->OnDataUpdate();
    }
    engine_->RunFrames(30);
    const Shot shot = Screenshot("tile_views_layers.png");

    // The board's centre is the window's; the grid's centre cell line 4 sits there, a cell is 20
    // pixels and a tile two cells wide.
    auto red = [&shot](int x) { return static_cast<int>(shot.At(x, 120) >> 16); };
    // Cell line n is at pixel 160 + (n - 4) x 20. The left lower tile spans 80 to 120 and the
    // upper one 100 to 140, so 85 meets only the lower; the right lower tile spans 120 to 160 and
    // is seen alone at 150.
    EXPECT_NEAR(red(85), 128, 6) << "the left lower tile, shaded";
    EXPECT_NEAR(red(150), 128, 6) << "the right lower tile, shaded";
    EXPECT_EQ(shot.At(120, 120), 0xFFFFFFu) << "the upper tile, drawn over both";
    EXPECT_EQ(shot.At(220, 120), 0xFFFFFFu) << "the free tile";
    EXPECT_EQ(shot.At(300, 120), 0x000066u) << "the background beside the board";
}

// The board model's view of a one-part level.
class OnePart final : public Corvane::GamePlayer::Data::IServices::Dori::ITileViewService {
public:
    // Keeps a reference to the caller's list, which must outlive this object and hold at least one
    // part, since `GetLevelPlayData` takes the front.
    explicit OnePart(Corvane::GamePlayer::Data::LevelPlayDataList& parts) : parts_(parts) {}
    Corvane::Data::LevelPlayData& GetLevelPlayData() override { return *parts_.front(); }
    const Corvane::GamePlayer::Data::LevelPlayDataList& GetLevelPlayDatas() const override { return parts_; }
    const std::string& GetNormalTileHistory() const override { return history_; }
    Corvane::Data::TileDataList GetHighlightTiles() const override { return {}; }
    Corvane::Data::TileDataList GetHighlightNormalTiles() const override { return {}; }
    Corvane::Data::TileDataList GetHighlightBlockerTiles() const override { return {}; }
    bool CanDropCoin() const override { return false; }

private:
    Corvane::GamePlayer::Data::LevelPlayDataList& parts_;
    // Stays empty; it exists because `GetNormalTileHistory` returns a reference and needs a string
    // that lives on.
    std::string history_;
};

TEST_F(TileViewWindowTest, TheBoardViewShowsItsLayersAndTheTrayHoldsTwoTilesInItsSlots) {
    using Corvane::GamePlayer::View::CorePlay::Bag::BagView;
    using Corvane::GamePlayer::View::CorePlay::CheckerBoard::CheckerBoardView;
    auto models = Corvane::Config::BoardModels::Load(nullptr, "");
    Corvane::GamePlayer::Data::LevelPlayDataList parts;
    parts.push_back(std::make_unique<Corvane::Data::LevelPlayData>(
        1, "window", 10, 4, Corvane::Data::DebuffDataList{}, Corvane::Data::TileDataList{},
        Corvane::Data::GridArray(11, 5), Corvane::Data::TowerArray(10, 4), models));
    std::vector<TileDataPtr> tiles;
    // The last two tiles form a stack at x 8, outside the group being checked for shade, so taking
    // them away leaves the other four as they were.
    for (auto [x, z] : {std::pair{0, 0}, std::pair{2, 0}, std::pair{6, 0}, std::pair{1, 1}, std::pair{8, 0},
                        std::pair{8, 1}}) {
        tiles.push_back(std::make_shared<TileData>(x, 0, z, -10, models));
        parts.back()->AddTileData(tiles.back());
    }
    LayoutHelper::InitWithCorePlaySize(parts, {14, 17});

    auto load = [](const char* path) {
        return engine::view::ViewAsset::Load(engine::AppPaths::ContentPath() / "Catalog" / path);
    };
    auto* boardObject = load(CheckerBoardView::CheckerBoardViewPrefabPath)->Instantiate(canvas_);
    boardObject->GetTransform()->localScale = {PixelsPerUnit, PixelsPerUnit, 1};
    boardObject->SetActive(true);
    auto* bagObject = load(BagView::BagViewPrefabPath)->Instantiate(canvas_);
    bagObject->GetTransform()->localScale = {PixelsPerUnit, PixelsPerUnit, 1};
    bagObject->SetActive(true);
    auto* bag = bagObject->GetComponent<BagView>();
    // Set before `Init`, so that the tray comes to rest 80 pixels below the centre. The shot's y
    // counts from the bottom, so its row is read at 120 - 80 = 40.
    bag->showAnimation->endValueV3 = {0, -80, 0};
    bag->Init();

    OnePart level(parts);
    Corvane::GamePlayer::View::GameViewService service;
    bool appeared = false;
    boardObject->GetComponent<CheckerBoardView>()->Init(&service, level, true,
                                                        [&appeared] { appeared = true; });
    engine_->RunFrames(120);
    // Fatal, because tiles sent to the tray before the board has finished appearing would make the
    // rest of the test meaningless.
    ASSERT_TRUE(appeared);
    // The two tiles of the right-hand stack go to the tray, the upper one first.
    bag->FlyToBag(tiles[5], nullptr);
    bag->FlyToBag(tiles[4], nullptr);
    engine_->RunFrames(60);
    const Shot shot = Screenshot("board_and_tray.png");

    // The part's used cells (0 to 9) are centred: each tile sits one cell further left than alone.
    auto red = [&shot](int x) { return static_cast<int>(shot.At(x, 120) >> 16); };
    EXPECT_NEAR(red(65), 128, 6) << "the left lower tile, shaded";
    EXPECT_NEAR(red(130), 128, 6) << "the right lower tile, shaded";
    EXPECT_EQ(shot.At(100, 120), 0xFFFFFFu) << "the upper tile, drawn over both";
    EXPECT_EQ(shot.At(200, 120), 0xFFFFFFu) << "the free tile";
    // The stack's middle is at 160 + (9 - 5) x 20 = 240. Its old place is compared with a spot
    // above it rather than with a fixed colour, so the check does not depend on what the board
    // draws behind its tiles.
    EXPECT_EQ(shot.At(240, 120), shot.At(240, 160)) << "the stack that went to the tray left the board";
    // Slot i sits at (i - 3) x 1.3 units from the tray's centre, 80 pixels below the window's.
    const int slot0 = 160 - 78, slot1 = slot0 + 26, slot2 = slot1 + 26;
    EXPECT_EQ(shot.At(slot0, 40), 0xFFFFFFu) << "slot 0 holds a tile";
    EXPECT_EQ(shot.At(slot1, 40), 0xFFFFFFu) << "slot 1 holds a tile";
    EXPECT_NE(shot.At(slot2, 40), 0xFFFFFFu) << "slot 2 is empty";
    EXPECT_NEAR(static_cast<int>(shot.At(slot2, 40) >> 16), 209, 6) << "an empty cell";
}

}  // namespace
