// The board view on the manual clock: a small two-part level shown part by part, its tile views
// in layers with the covered ones shaded, the later part's slide in from the right edge (0.4 s in
// the packaged board asset), taps passed to the play view and groups that always finish.
#include "play/board_view/checker_board_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "board/core/i_tile_service.h"
#include "play/tests/play_fixture.h"
#include "play/view/game_view_service.h"
#include "play/view/i_tile_click.h"
#include "ui_kit/layout/layout_control.h"
#include "ui_kit/widgets/world_space.h"

namespace playtest {
namespace {

using Corvane::GamePlayer::View::CorePlay::CheckerBoard::CheckerBoardView;

// The board model's view of a level of parts, the current one chosen by the test.
class Parts final : public Corvane::GamePlayer::Data::IServices::Dori::ITileViewService {
public:
    Corvane::Data::LevelPlayData& GetLevelPlayData() override { return *parts.at(current); }
    const Corvane::GamePlayer::Data::LevelPlayDataList& GetLevelPlayDatas() const override { return parts; }
    const std::string& GetNormalTileHistory() const override { return history_; }
    Corvane::Data::TileDataList GetHighlightTiles() const override { return {}; }
    Corvane::Data::TileDataList GetHighlightNormalTiles() const override { return {}; }
    Corvane::Data::TileDataList GetHighlightBlockerTiles() const override { return {}; }
    bool CanDropCoin() const override { return false; }

    Corvane::GamePlayer::Data::LevelPlayDataList parts;
    std::size_t current = 0;

private:
    std::string history_;
};

class Taps final : public Corvane::GamePlayer::View::ITileClick {
public:
    void OnTileClick(const TileDataPtr& tile) override { tapped.push_back(tile); }
    std::vector<TileDataPtr> tapped;
};

class BoardViewTest : public PlayTest {
protected:
    BoardViewTest() {
        Corvane::GamePlayer::View::CorePlay::CheckerBoard::RegisterCheckerBoardComponents();
        auto asset = engine::view::ViewAsset::Load(engine::AppPaths::ContentPath() / "Catalog" /
                                                   CheckerBoardView::CheckerBoardViewPrefabPath);
        auto* go = asset->Instantiate(canvas);
        go->GetTransform()->localScale = {PixelsPerUnit, PixelsPerUnit, 1};
        go->SetActive(true);
        view = go->GetComponent<CheckerBoardView>();
        service.RegisterObj<Corvane::GamePlayer::View::ITileClick>(&taps);
    }

    // A part whose tiles at z 1 lie over the z 0 tiles of the same cell, which are covered.
    void AddPart(const std::vector<std::array<int, 3>>& cells) {
        auto part = std::make_unique<Corvane::Data::LevelPlayData>(
            static_cast<int>(level.parts.size()) + 1, "test", 24, 24, Corvane::Data::DebuffDataList{},
            Corvane::Data::TileDataList{}, Corvane::Data::GridArray(25, 25),
            Corvane::Data::TowerArray(24, 24), models);
        for (const auto& [x, y, z] : cells) {
            auto tile = Tile(x, y, z);
            for (const auto& [ox, oy, oz] : cells)
                if (ox == x && oy == y && oz > z) tile->SetCover(true);
            part->AddTileData(tile);
        }
        level.parts.push_back(std::move(part));
        LayoutHelper::InitWithCorePlaySize(level.parts, {11, 14});
    }
    const Corvane::Data::TileDataList& Shown() { return level.GetLevelPlayData().TileDatas(); }

    CheckerBoardView* view = nullptr;
    Parts level;
    Taps taps;
    Corvane::GamePlayer::View::GameViewService service;
};

TEST_F(BoardViewTest, APartAppearsInLayersWithCoveredTilesShadedAndTapsReachThePlayView) {
    AddPart({{2, 2, 0}, {2, 2, 1}, {6, 2, 0}});
    int appeared = 0;
    view->Init(&service, level, true, [&appeared] { ++appeared; });
    Run(0.05);
    EXPECT_EQ(appeared, 0);
    Run(3);
    EXPECT_EQ(appeared, 1);
    const auto& tiles = Shown();
    std::vector<TileView*> views;
    for (const auto& t : tiles) {
        views.push_back(GamePlayerViewHelper::GetTileView(t));
        ASSERT_NE(views.back(), nullptr);
        EXPECT_EQ(views.back()->GetGameObject()->Parent(), view->GetGameObject());
        const auto at = ArtCore::WorldSpace::LocalPosition(views.back()->GetTransform());
        EXPECT_NEAR(at.x, LayoutHelper::GetTilePosition(*t).x, 1e-4);
        EXPECT_NEAR(at.y, LayoutHelper::GetTilePosition(*t).y, 1e-4);
    }
    EXPECT_GT(views[1]->GetSortingGroupOrder(), views[0]->GetSortingGroupOrder());
    EXPECT_FALSE(views[0]->IsColliderEnabled());
    EXPECT_NEAR(views[0]->cover->GetColor().a, TileViewHelper::TileCoverAlpha, 1e-4);
    EXPECT_TRUE(views[2]->IsColliderEnabled());

    views[2]->GetClickCallBack()(tiles[2]);
    EXPECT_EQ(taps.tapped, std::vector<TileDataPtr>{tiles[2]});
}

TEST_F(BoardViewTest, ALaterPartLoadsHiddenThenSlidesInAndNoOldViewStays) {
    AddPart({{2, 2, 0}, {4, 2, 0}});
    AddPart({{3, 5, 0}, {5, 5, 0}, {5, 5, 1}});
    view->Init(&service, level, true, nullptr);
    Run(3);
    std::vector<TileView*> old;
    for (const auto& t : Shown()) old.push_back(GamePlayerViewHelper::GetTileView(t));

    // Between parts the play view clears the old part's views.
    GamePlayerViewHelper::ClearTileViews();
    level.current = 1;
    sprites->held.insert(sprites->requests.back());
    int appeared = 0;
    view->Init(&service, level, false, [&appeared] { ++appeared; });
    for (auto* v : old) EXPECT_FALSE(v->GetGameObject()->ActiveInHierarchy());
    EXPECT_FALSE(view->GetGameObject()->ActiveSelf());
    Run(0.2);
    EXPECT_FALSE(view->GetGameObject()->ActiveSelf());
    sprites->held.clear();
    Run(0.05);
    EXPECT_EQ(appeared, 1);
    EXPECT_TRUE(view->GetGameObject()->ActiveSelf());
    // It starts at the screen's right edge and has not arrived when the part is reported shown.
    const float screenWidth = Infrastructure::Layout::LayoutControl::GetScreenSize().x;
    ASSERT_GT(screenWidth, 0);
    EXPECT_GT(ArtCore::WorldSpace::LocalPosition(view->GetTransform()).x, 0.5f * screenWidth);
    Run(0.5);
    EXPECT_NEAR(ArtCore::WorldSpace::LocalPosition(view->GetTransform()).x, 0, 1e-3);
    EXPECT_EQ(GamePlayerViewHelper::GetLeftTileCount(), 3);
    for (const auto& t : Shown()) EXPECT_NE(GamePlayerViewHelper::GetTileView(t), nullptr);
}

TEST_F(BoardViewTest, EmptyGroupsFinishAtOnceAndRefreshesSkipMissingViews) {
    AddPart({{2, 2, 0}});
    int finished = 0;
    view->AddTileView(nullptr, false, true, [&finished] { ++finished; });
    Corvane::Data::TileDataList none;
    view->AddTileView(&none, false, true, [&finished] { ++finished; });
    EXPECT_EQ(finished, 2);
    // Without animation every tile is placed at once; the group still finishes once.
    view->AddTileView(&Shown(), false, false, [&finished] { ++finished; });
    engine.RunFrames(3);
    EXPECT_EQ(finished, 3);
    Corvane::Data::TileDataList stranger{Tile(9, 9, 0)};
    view->UpdateTileView(&stranger);
    view->TransformTileView(&stranger);
    view->UpdateTileView(nullptr);
    view->TransformTileView(nullptr);
    engine.RunFrames(2);
}

TEST_F(BoardViewTest, AShuffleMovesEveryTileToItsNewPlaceAndShowsTheBoard) {
    AddPart({{2, 2, 0}, {10, 8, 0}, {10, 8, 1}});
    view->Init(&service, level, true, nullptr);
    Run(3);
    const auto tiles = Shown();
    auto* moved = GamePlayerViewHelper::GetTileView(tiles[0]);
    auto* shuffle = moved->GetTileViewAnimation()->shuffleAnimation.Get();
    ASSERT_NE(shuffle, nullptr);

    // Pushed out by its distance from the centre in sprite sizes, away on both axes, one up in z.
    ArtCore::WorldSpace::SetLocalPosition(moved->GetTransform(), {3, -2, 0});
    const auto out = shuffle->PushOutPoint();
    const float k = std::sqrt(13.0f) / 1.48f;
    EXPECT_NEAR(out.x, 3 + 1.48f * k, 1e-4);
    EXPECT_NEAR(out.y, -2 - 1.8f * k, 1e-4);
    EXPECT_NEAR(out.z, 1, 1e-6);
    EXPECT_EQ(shuffle->OrderInterval(12, 53), 2);
    EXPECT_EQ(shuffle->OrderInterval(53, 12), -2);

    // The tiles swap places, as the board model's shuffle leaves them.
    tiles[0]->SetX(6);
    tiles[0]->SetY(6);
    view->SetEnable(false);
    int finished = 0;
    view->Shuffle(&tiles, [&finished] { ++finished; });
    Run(0.3);
    EXPECT_EQ(finished, 0);
    Run(1.5);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(view->GetGameObject()->ActiveSelf());
    const auto at = ArtCore::WorldSpace::LocalPosition(moved->GetTransform());
    EXPECT_NEAR(at.x, LayoutHelper::GetTilePosition(*tiles[0]).x, 1e-4);
    EXPECT_NEAR(at.y, LayoutHelper::GetTilePosition(*tiles[0]).y, 1e-4);
    EXPECT_EQ(moved->GetSortingGroupOrder(), TileViewHelper::CalculateSortingGroupOrder(*tiles[0]));
    EXPECT_NEAR(moved->GetTransform()->localScale.x, moved->GetTileViewAnimation()->GetScale(), 1e-4);

    // Nothing to shuffle: at once, and the board is shown.
    view->SetEnable(false);
    view->Shuffle(nullptr, [&finished] { ++finished; });
    EXPECT_EQ(finished, 2);
    EXPECT_TRUE(view->GetGameObject()->ActiveSelf());
}

}  // namespace
}  // namespace playtest
