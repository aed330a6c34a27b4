// The first taps of level 1 in a real window under a virtual display, clicked with the mouse:
// the board in layers with the covered tiles shaded, a tapped tile in the tray, a triple gone
// with a burst from its cells, and a tile that the undo parks in the staging strip drawn there at
// a tile's size; past level 5 the banner ad's strip under the booster bar.
// A machine without Xvfb skips the test, except in CI, where a missing Xvfb is a failure.
#include <SDL.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/fx/particles.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/tests/window_fixture.h"
#include "launch/scene/tests/local_ad_layer_support.h"
#include "launch/scene/tests/play_scene_support.h"
#include "play/bars/bag_cell.h"
#include "play/bars/prop_view.h"
#include "state/config/client_config.h"
#include "state/store/user_asset.h"

namespace {

using namespace playscene;

class PlaySceneWindowTest : public engine::testing::WindowFixture {
protected:
    void SetUp() override {
        width_ = 360;
        height_ = 640;
        screen_ = "800x700x24";
        WindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        play_ = std::make_unique<PlaySceneHarness>(*engine_);
        // Plain plates: no sprites, so each tile draws as its white plate, shaded when covered.
        ArtCore::IArtAssetsService::Instance(nullptr);
        TileViewHelper::TileCoverAlpha = 0.5f;
        play_->press = [this](engine::ui::Vector2 at) { Click(at); };
    }
    void TearDown() override {
        play_.reset();
        WindowFixture::TearDown();
    }

    // A left click where the canvas point is, through the window's own event queue.
    void Click(engine::ui::Vector2 at) {
        for (auto type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.x = static_cast<int>(at.x);
            e.button.y = height_ - static_cast<int>(at.y);
            ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
            engine_->Tick(0.02);
        }
        // The window hands its events over at the end of a frame; the next one takes them.
        engine_->Tick(0.02);
    }

    static bool White(std::uint32_t rgb) { return rgb == 0xFFFFFFu; }
    static int Red(std::uint32_t rgb) { return static_cast<int>(rgb >> 16); }

    // How many of the tray's cells show a tile at their centre.
    int FilledCells(const Shot& shot) {
        int filled = 0;
        auto* tray = play_->Tray()->GetGameObject();
        for (std::size_t i = 0; i < tray->ChildCount(); ++i) {
            auto* cell = tray->Child(i);
            if (cell->Name().find("BagCell") == std::string::npos) continue;
            const auto at = ArtCore::WorldSpace::Position(cell->GetTransform());
            filled += White(shot.At(static_cast<int>(at.x), static_cast<int>(at.y))) ? 1 : 0;
        }
        return filled;
    }

    // The width of the white plate drawn through the point, along its row.
    static int PlateWidth(const Shot& shot, engine::ui::Vector2 at) {
        const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
        if (!White(shot.At(x, y))) return 0;
        int left = x, right = x;
        while (left > 0 && White(shot.At(left - 1, y))) --left;
        while (right + 1 < shot.width && White(shot.At(right + 1, y))) ++right;
        return right - left + 1;
    }

    // The old match style's burst is yellow: bright red and green, little blue. Neither the
    // cells, the tray, the white plates nor the board's background are.
    static bool BurstYellow(std::uint32_t rgb) {
        const int r = static_cast<int>(rgb >> 16), g = static_cast<int>((rgb >> 8) & 0xFF),
                  b = static_cast<int>(rgb & 0xFF);
        return r >= 200 && g >= 150 && b <= 125;
    }

    // Burst-coloured pixels within a cell's size around each cell's centre, cell by cell.
    std::vector<int> BurstPixels(const Shot& shot) {
        std::vector<int> counts;
        auto* tray = play_->Tray()->GetGameObject();
        for (std::size_t i = 0; i < tray->ChildCount(); ++i) {
            auto* cell = tray->Child(i);
            if (cell->Name().find("BagCell") == std::string::npos) continue;
            const auto at = ArtCore::WorldSpace::Position(cell->GetTransform());
            int count = 0;
            for (int dx = -40; dx <= 40; ++dx)
                for (int dy = -40; dy <= 40; ++dy)
                    count += BurstYellow(shot.At(static_cast<int>(at.x) + dx, static_cast<int>(at.y) + dy));
            counts.push_back(count);
        }
        return counts;
    }

    std::unique_ptr<PlaySceneHarness> play_;
};

TEST_F(PlaySceneWindowTest, TheFirstClicksOfLevelOneFillTheTrayAndATripleLeavesIt) {
    if (IsSkipped() || HasFatalFailure()) return;
    play_->Open("L1");
    if (HasFatalFailure()) return;

    // Layers: a free upper tile is white at its centre; a covered tile shows a shaded part.
    const Shot board = Screenshot("play_board.png");
    TileDataPtr freeTile, coveredTile;
    for (const auto& tile : play_->BoardTiles()) {
        if (!tile->HasCover() && tile->Z() > 0 && !freeTile) freeTile = tile;
        if (tile->HasCover() && !coveredTile) coveredTile = tile;
    }
    ASSERT_TRUE(freeTile && coveredTile);
    const auto freeAt = PlaySceneHarness::ScreenPoint(freeTile);
    EXPECT_TRUE(White(board.At(static_cast<int>(freeAt.x), static_cast<int>(freeAt.y))));
    const auto coveredAt = PlaySceneHarness::ScreenPoint(coveredTile);
    int shaded = 0;
    for (int dx = -14; dx <= 14; dx += 2)
        for (int dy = -14; dy <= 14; dy += 2) {
            const int red =
                Red(board.At(static_cast<int>(coveredAt.x) + dx, static_cast<int>(coveredAt.y) + dy));
            shaded += (red > 0x60 && red < 0xA0) ? 1 : 0;
        }
    EXPECT_GT(shaded, 0) << "the visible part of a covered tile is shaded";
    EXPECT_EQ(FilledCells(board), 0);

    // One click: the tile leaves its place for the tray's first cell.
    play_->Tap(play_->NextTile(false));
    EXPECT_EQ(play_->TrayTiles().size(), 1u) << "the click reached the board";
    play_->ExpectViewsAgree();
    const Shot one = Screenshot("play_one_tap.png");
    EXPECT_EQ(FilledCells(one), 1) << "the tapped tile sits in the tray";

    // Clicks until a triple has matched: it leaves the tray, the rest stay.
    auto* bag = play_->Game().GetViewService<IBagViewService>();
    for (int taps = 1; bag->GetCorvaneCount() == 0 && taps < 7; ++taps) {
        play_->Tap(play_->NextTile(false));
        play_->ExpectViewsAgree();
        bag = play_->Game().GetViewService<IBagViewService>();
    }
    ASSERT_EQ(bag->GetCorvaneCount(), 1);
    play_->RunFor(1);
    const Shot matched = Screenshot("play_triple_gone.png");
    EXPECT_EQ(FilledCells(matched), static_cast<int>(play_->TrayTiles().size()))
        << "only the tiles left in the tray are drawn there";
}

TEST_F(PlaySceneWindowTest, ATripleBurstsFromTheTrayCellsItLeaves) {
    if (IsSkipped() || HasFatalFailure()) return;
    play_->Open("L1");
    if (HasFatalFailure()) return;

    // Two of a kind in the tray: nothing bursts yet.
    auto* bag = play_->Game().GetViewService<IBagViewService>();
    TileDataPtr third;
    for (int taps = 0; taps < 7 && !third; ++taps) {
        play_->Tap(play_->NextTile(false));
        play_->ExpectViewsAgree();
        std::map<std::int32_t, int> kinds;
        for (const auto& tile : play_->TrayTiles()) ++kinds[tile->TileId()];
        for (const auto& tile : play_->BoardTiles())
            if (kinds[tile->TileId()] == 2 && !tile->HasCover() && tile->CanResponseToPointerClick())
                third = tile;
    }
    ASSERT_TRUE(third) << "a pair in the tray with its third free on the board";
    ASSERT_EQ(bag->GetCorvaneCount(), 0);
    int pairSlot = -1;
    const auto& inTray = play_->Tray()->GetTileDataList();
    for (std::size_t i = 0; i < inTray.size(); ++i)
        if (inTray[i]->TileId() == third->TileId()) pairSlot = static_cast<int>(i);
    ASSERT_GE(pairSlot, 1);
    for (int count : BurstPixels(Screenshot("tray_pair.png"))) EXPECT_EQ(count, 0);

    // The third arrives: the triple's cells burst while it leaves, the others do not.
    play_->Tap(third);
    ASSERT_EQ(bag->GetCorvaneCount(), 1) << "the click made the triple";
    auto* cell = play_->Tray()->GetBagCell(pairSlot);
    ASSERT_TRUE(cell) << "the tray's cells carry their behaviour";
    auto* burst = cell->CurrentExplodeParticle();
    ASSERT_TRUE(burst);
    for (int i = 0; i < 100 && burst->ParticleCount() == 0; ++i) engine_->Tick(0.02);
    ASSERT_GT(burst->ParticleCount(), 0) << "the cell's burst started";
    // A few frames for the squares to fly out of the tile's place.
    for (int i = 0; i < 5; ++i) engine_->Tick(0.02);
    const auto counts = BurstPixels(Screenshot("tray_triple_burst.png"));
    ASSERT_GT(static_cast<int>(counts.size()), pairSlot + 1);
    EXPECT_GT(counts[pairSlot], 20) << "the burst is drawn at the cell of the triple";
    EXPECT_EQ(counts.back(), 0) << "a cell the triple never held stays plain";

    // The burst dies out with the triple.
    play_->ExpectViewsAgree();
    play_->RunFor(1);
    for (int count : BurstPixels(Screenshot("tray_after_burst.png"))) EXPECT_EQ(count, 0);
}

TEST_F(PlaySceneWindowTest, AnUndoneTileIsDrawnInTheStagingStripAtATilesSizeAndAClickTakesItBack) {
    if (IsSkipped() || HasFatalFailure()) return;
    using Corvane::ServerData::UserAsset;
    using AssetEnum = Corvane::ServerData::Actions::AssetEnum;
    // Past the level that introduces the undo, with two of them.
    play_->UsePlayer(5);
    UserAsset::SetAssetByCount(AssetEnum::undo, 2);
    play_->Open("L1");
    if (HasFatalFailure()) return;

    play_->Tap(play_->NextTile(true));
    play_->Tap(play_->NextTile(true));
    play_->ExpectViewsAgree();
    ASSERT_EQ(play_->TrayTiles().size(), 2u);
    const auto kept = play_->TrayTiles().front();
    const int trayWidth =
        PlateWidth(Screenshot("staging_before_undo.png"), PlaySceneHarness::ScreenPoint(kept));
    ASSERT_GT(trayWidth, 20) << "a tray tile is drawn";

    auto* undo = play_->Bar()->GetPropView(AssetEnum::undo);
    ASSERT_TRUE(undo);
    const auto button = ArtCore::WorldSpace::Position(undo->GetTransform());
    Click({button.x, button.y});
    play_->ExpectViewsAgree();
    play_->RunFor(1);
    ASSERT_EQ(play_->StagedTiles().size(), 1u) << "the undo parked the last tile";
    ASSERT_EQ(play_->TrayTiles().size(), 1u);
    const auto staged = play_->StagedTiles().front();
    const auto at = PlaySceneHarness::ScreenPoint(staged);
    const Shot shot = Screenshot("staging_after_undo.png");
    const int stagedWidth = PlateWidth(shot, at);
    EXPECT_GE(stagedWidth, trayWidth * 9 / 10) << "the staged tile is as large as the tray's";
    EXPECT_LE(stagedWidth, trayWidth * 3 / 2);
    EXPECT_EQ(PlateWidth(shot, PlaySceneHarness::ScreenPoint(kept)), trayWidth) << "the tray tile stays";

    // A click on the staged tile takes it back into the tray.
    Click(at);
    play_->ExpectViewsAgree();
    EXPECT_TRUE(play_->StagedTiles().empty());
    EXPECT_EQ(play_->TrayTiles().size(), 2u);
    play_->RunFor(1);
    EXPECT_EQ(FilledCells(Screenshot("staging_taken_back.png")), 2);
}

TEST_F(PlaySceneWindowTest, PastLevelFiveTheBannerAdStripShowsBelowTheBoosterBar) {
    if (IsSkipped() || HasFatalFailure()) return;
    LocalAdLayer ads([this](double s) { play_->RunFor(s); });
    play_->UsePlayer(7);
    ASSERT_NO_FATAL_FAILURE(ads.Start());
    play_->Open("L1");
    ads.Seconds(1);
    auto* banner =
        ads.network->BannerView(Corvane::Config::ClientConfig::GameStringValue("ad_banner_id", ""));
    ASSERT_TRUE(banner && banner->ActiveInHierarchy());
    const Shot shot = Screenshot("play_banner_ad.png");
    auto corners = [](engine::GameObject* o) {
        return dynamic_cast<engine::ui::RectTransform*>(o->GetTransform())->GetWorldCorners();
    };
    const auto strip = corners(banner->FindChild("Strip"));
    const auto bar = corners(play_->Bar()->GetGameObject());
    EXPECT_GE(bar[0].y + 0.5f, strip[1].y) << "the bar sits above the strip";
    auto yellow = [](std::uint32_t rgb) {
        const int r = static_cast<int>(rgb >> 16 & 0xFF), g = static_cast<int>(rgb >> 8 & 0xFF),
                  b = static_cast<int>(rgb & 0xFF);
        return r > 200 && g > 180 && b < 100;
    };
    const int x = width_ / 2;
    const std::uint32_t inStrip = shot.At(x, static_cast<int>((strip[0].y + strip[1].y) / 2));
    EXPECT_TRUE(yellow(inStrip)) << std::hex << inStrip;
    const std::uint32_t inBar = shot.At(x, static_cast<int>((bar[0].y + bar[1].y) / 2));
    EXPECT_FALSE(yellow(inBar)) << std::hex << inBar;
}

}  // namespace
