// The pack opening's rules and the card pieces' small rules, as tables.
#include "cards/views/card_pack_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cards/views/card_item_behaviours.h"

namespace {

using namespace ArtCardCollection::View;
using ArtCardCollection::Def::CardItemUiData;

// Expected places are counted in grid steps, so each is multiplied by the 2 and 4.66 of the grid
// before comparing. Card 4 of 4 at {0, -0.5} belongs at x 0, y -2.33; card 7 of 7 at {0, -1}
// belongs at y -4.66 + 0.06 = -4.60. A short last row is centred, not left-aligned.
TEST(CardPackLayout, PlacesOfOneToNineCardsFillRowsOfThreeAndRaiseTheThreeRowGrid) {
    const CardPackGrid grid{2, 4.66f, 0.06f};
    struct Case {
        int n;
        std::vector<GridPlace> places;  // in units of dirX and dirY, before the raise
    };
    const std::vector<Case> cases = {
        {1, {{0, 0}}},
        {2, {{-0.5f, 0}, {0.5f, 0}}},
        {3, {{-1, 0}, {0, 0}, {1, 0}}},
        {4, {{-1, 0.5f}, {0, 0.5f}, {1, 0.5f}, {0, -0.5f}}},
        {5, {{-1, 0.5f}, {0, 0.5f}, {1, 0.5f}, {-0.5f, -0.5f}, {0.5f, -0.5f}}},
        {6, {{-1, 0.5f}, {0, 0.5f}, {1, 0.5f}, {-1, -0.5f}, {0, -0.5f}, {1, -0.5f}}},
        {7, {{-1, 1}, {0, 1}, {1, 1}, {-1, 0}, {0, 0}, {1, 0}, {0, -1}}},
        {8, {{-1, 1}, {0, 1}, {1, 1}, {-1, 0}, {0, 0}, {1, 0}, {-0.5f, -1}, {0.5f, -1}}},
        {9, {{-1, 1}, {0, 1}, {1, 1}, {-1, 0}, {0, 0}, {1, 0}, {-1, -1}, {0, -1}, {1, -1}}},
    };
    for (const auto& c : cases) {
        // The raise belongs to grids of three rows, which begin at seven cards; it lifts every row
        // of such a grid.
        const float raise = c.n >= 7 ? 0.06f : 0.0f;
        // Places count from 1, hence the k - 1 when reading the table.
        for (int k = 1; k <= c.n; ++k) {
            const GridPlace got = GetCardWaitPosition(k, c.n, grid);
            const GridPlace& want = c.places[static_cast<std::size_t>(k - 1)];
            EXPECT_FLOAT_EQ(got.x, want.x * 2) << c.n << " cards, place " << k;
            EXPECT_FLOAT_EQ(got.y, want.y * 4.66f + raise) << c.n << " cards, place " << k;
        }
    }
    // Place 0, a place past the count, a count above nine and a count of 0 all fall back to
    // exactly the origin.
    for (const auto& [k, n] : std::vector<std::pair<int, int>>{{0, 3}, {4, 3}, {1, 10}, {1, 0}}) {
        const GridPlace got = GetCardWaitPosition(k, n, grid);
        EXPECT_EQ(got.x, 0) << k << " of " << n << " is the centre, unraised";
        EXPECT_EQ(got.y, 0) << k << " of " << n;
    }
}

TEST(CardPackLayout, ACardRisesFromASideOnlyBeyondAQuarterColumn) {
    struct Case {
        float dx;
        RiseSide side;
    };
    // A quarter of a column of 2 is 0.5, and the limit itself still counts as the middle: 0.5
    // gives Mid, 0.51 gives Right.
    for (const Case c :
         {Case{0, RiseSide::Mid}, Case{0.5f, RiseSide::Mid}, Case{-0.5f, RiseSide::Mid},
          Case{0.51f, RiseSide::Right}, Case{-0.51f, RiseSide::Left}, Case{2, RiseSide::Right}})
        EXPECT_EQ(RiseSideOf(c.dx, 2), c.side) << c.dx << " with a column of 2";
}

TEST(CardPackLayout, TheChangeStepWaitsLongerOnlyForADuplicate) {
    CardItemUiData fresh;
    fresh.CardHaveGot = true;
    fresh.CardIsNew = true;
    CardItemUiData duplicate;
    duplicate.CardHaveGot = true;
    CardItemUiData missing;
    // A duplicate is owned but not new, and one in the pack lengthens the step for all its cards.
    // The default record is neither owned nor new, so it adds no wait.
    EXPECT_FLOAT_EQ(ChangeWaitSeconds({}), 0.2f);
    EXPECT_FLOAT_EQ(ChangeWaitSeconds({fresh, missing}), 0.2f);
    EXPECT_FLOAT_EQ(ChangeWaitSeconds({fresh, duplicate}), 0.6f);
}

TEST(CardPackLayout, ShortScreensScaleTheGridAndTheShiftBecomesTheRatio) {
    const CardPackGrid grid{2, 4.66f, 0.06f};
    // 10.53 is 0.9 of 11.7, so the steps become 2 * 0.9 = 1.8 and 4.66 * 0.9 = 4.194.
    const CardPackGrid shortScreen = ScaledForScreen(grid, 10.53f);
    EXPECT_NEAR(shortScreen.dirX, 1.8f, 1e-5);
    EXPECT_NEAR(shortScreen.dirY, 4.194f, 1e-5);
    EXPECT_NEAR(shortScreen.offsetY, 0.9f, 1e-5) << "the ratio itself, not 0.06 times it";
    EXPECT_NEAR(ShortScreenScale(10.53f), 0.9f, 1e-5);
    const CardPackGrid tall = ScaledForScreen(grid, 13.0f);
    EXPECT_EQ(tall.dirX, 2);
    EXPECT_EQ(tall.offsetY, 0.06f);
    EXPECT_EQ(ShortScreenScale(13.0f), 1);
    // The book list is never scaled; its background stretches in height on taller screens only.
    EXPECT_NEAR(BookListBackgroundScaleY(13.0f), 2 * 13.0f / 11.7f - 0.83f, 1e-5);
    // Worked out: 2 * 13 / 11.7 = 2.222, less 0.83 is 1.392.
    EXPECT_NEAR(BookListBackgroundScaleY(13.0f), 1.392f, 1e-3);
    // At exactly 11.7 the stretch formula would give 1.17, yet 1 is expected: the stretch starts
    // strictly above that height.
    EXPECT_EQ(BookListBackgroundScaleY(11.7f), 1);
    EXPECT_EQ(BookListBackgroundScaleY(10.53f), 1);
}

TEST(CardItemBehaviours, StarsCentreOnTheirPlace) {
    EXPECT_EQ(StarOffsets(3, 1), (std::vector<float>{-1, 0, 1}));
    EXPECT_EQ(StarOffsets(2, 1), (std::vector<float>{-0.5f, 0.5f}));
    EXPECT_EQ(StarOffsets(1, 1), (std::vector<float>{0}));
    EXPECT_TRUE(StarOffsets(0, 1).empty());
    EXPECT_TRUE(StarOffsets(-2, 1).empty());
}

}  // namespace
