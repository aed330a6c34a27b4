// The staging columns on the manual clock: column places centred on the view, new tiles flying
// in from the left, a shuffle moving every tile to its new place, and finishes that come once.
#include "play/bars/staging_view.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "board/core/i_stage_service.h"
#include "play/tests/play_fixture.h"
#include "ui_kit/widgets/world_space.h"

namespace playtest {
namespace {

using Corvane::GamePlayer::View::CorePlay::Staging::StagingView;

class Columns final : public Corvane::GamePlayer::Data::IServices::Dori::IStageViewService {
public:
    std::int32_t GetStageAreaHorizontalCount() const override { return count; }
    std::int32_t GetTilePosition(const TileData& tile) const override { return places.at(&tile).first; }
    std::int32_t GetTileZIndex(const TileData& tile) const override { return places.at(&tile).second; }
    std::vector<Corvane::Data::TileDataList*> GetStagingTiles() override { return {}; }

    int count = 7;
    // Column first, z-index second, keyed by the tile's address. The lookup uses `at`, which
    // throws for a tile with no entry, so fill the map before handing tiles to the view.
    std::map<const TileData*, std::pair<int, int>> places;
};

class StagingTest : public PlayTest {
protected:
    StagingTest() {
        Corvane::GamePlayer::View::CorePlay::Staging::RegisterStagingComponents();
        auto asset = engine::view::ViewAsset::Load(engine::AppPaths::ContentPath() / "Catalog" /
                                                   StagingView::StagingViewPrefabPath);
        auto* go = asset->Instantiate(canvas);
        go->GetTransform()->localScale = {PixelsPerUnit, PixelsPerUnit, 1};
        ArtCore::WorldSpace::SetLocalPosition(go->GetTransform(), {0, -300, 0});
        go->SetActive(true);
        staging = go->GetComponent<StagingView>();
        // The view gets the address, not a copy of the numbers: tests change `count` and `places`
        // after this call and expect the next placement to follow them. The fixture therefore owns
        // `columns` as a member.
        staging->Init(nullptr, &columns);
    }
    float Width(const TileDataPtr& tile) { return GamePlayerViewHelper::GetTileView(tile)->GetSize().x; }
    engine::Vector3 At(const TileDataPtr& tile) {
        return ArtCore::WorldSpace::LocalPosition(GamePlayerViewHelper::GetTileView(tile)->GetTransform());
    }

    Columns columns;
    StagingView* staging = nullptr;
};

TEST_F(StagingTest, NewTilesFlyInFromTheLeftIntoTheirColumnsAndFinishOnceAfterTheLast) {
    auto a = Tile(1, 1, 0), b = Tile(2, 1, 0), c = Tile(3, 1, 0);
    // The last two tiles take part in the layout only; they are never staged and need no entry in
    // `places`.
    LayOut({a, b, c, Tile(0, 0, 0), Tile(12, 14, 0)});
    // With seven columns the middle one is 3, so column 0 lies at (0 - 3) = -3 tile widths and
    // column 6 at +3. `b` and `c` share column 6 and differ only in z, which becomes the sorting
    // order checked below.
    columns.places = {{a.get(), {0, 0}}, {b.get(), {6, 0}}, {c.get(), {6, 1}}};
    int finished = 0;
    staging->AddNewTilesToStaging({a, b, c}, [&finished] { ++finished; });
    // Long enough for the views to exist, too short for the flights to end, so an early callback
    // would show up in the next check.
    engine.RunFrames(4);
    ASSERT_NE(GamePlayerViewHelper::GetTileView(a), nullptr);
    EXPECT_EQ(finished, 0);
    Run(1);
    EXPECT_EQ(finished, 1);
    for (const auto& t : {a, b, c})
        EXPECT_EQ(GamePlayerViewHelper::GetTileView(t)->GetGameObject()->Parent(), staging->GetGameObject());
    EXPECT_NEAR(At(a).x, -3 * Width(a), 1e-3);
    EXPECT_NEAR(At(b).x, 3 * Width(b), 1e-3);
    EXPECT_NEAR(At(a).y, 0, 1e-3);
    EXPECT_EQ(GamePlayerViewHelper::GetTileView(c)->GetSortingGroupOrder(), 1);

    // No frame runs before the check: an empty list has to call back inside the call itself.
    staging->AddNewTilesToStaging({}, [&finished] { ++finished; });
    EXPECT_EQ(finished, 2);

    // A shuffle moves them to their new places; with no tiles it finishes at once.
    columns.places = {{a.get(), {3, 0}}, {b.get(), {0, 0}}, {c.get(), {0, 1}}};
    // The new places are entered first, because the shuffle reads its targets from the service.
    // Column 3 gives an offset of 0, column 0 gives -3 widths.
    staging->Shuffle({{b, c}, {a}}, [&finished] { ++finished; });
    Run(1);
    EXPECT_EQ(finished, 3);
    EXPECT_NEAR(At(a).x, 0, 1e-3);
    EXPECT_NEAR(At(c).x, -3 * Width(c), 1e-3);
    // Two empty columns still count as no tiles, although the outer list is not empty.
    staging->Shuffle({{}, {}}, [&finished] { ++finished; });
    EXPECT_EQ(finished, 4);
}

TEST_F(StagingTest, ASingleColumnSitsAtTheCentre) {
    columns.count = 1;
    // One column has its middle at 0, so the offset is 0 whatever the width. In the seven-column
    // case below, (6 - 3) x 1.48 = 4.44.
    EXPECT_NEAR(staging->ColumnPosition(0, 1.48f).x, 0, 1e-6);
    columns.count = 7;
    EXPECT_NEAR(staging->ColumnPosition(6, 1.48f).x, 3 * 1.48f, 1e-5);
}

}  // namespace
}  // namespace playtest
