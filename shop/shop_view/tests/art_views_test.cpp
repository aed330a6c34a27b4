// The cell views' own choices: the reward list's layout and the card bubble's placement.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "shop/shop_view/art/art_card_bubble.h"
#include "shop/shop_view/art/art_reward_layout.h"

namespace {

using ArtIAPCell::Art::ArtCardBubble;
using ArtIAPCell::View::ChooseRewardLayout;

// The result is an index into counts, not a count. A length below the smallest layout takes the
// smallest, one above the largest takes the largest, and one in between without an exact match
// takes none. Ties differ by rule: an exact match picks the last of equals, the smallest and
// largest rules pick the first.
TEST(ArtRewardLayout, ExactThenSmallestThenLargestElseNone) {
    struct Case {
        std::vector<int> counts;
        int n;
        std::optional<std::size_t> chosen;
    };
    for (const auto& c : std::vector<Case>{{{1, 2, 3}, 2, 1},
                                           {{1, 2, 3}, 5, 2},  // the largest, showing its first 3
                                           {{2, 4}, 3, std::nullopt},
                                           {{3}, 1, 0},        // the smallest, its grid cut to 1
                                           {{2, 3, 3}, 3, 2},  // equal counts: the later one
                                           {{4, 2, 2}, 1, 1},  // the first of equal smallest
                                           {{4, 6, 6}, 9, 1},  // the first of equal largest
                                           {{}, 2, std::nullopt}})
        EXPECT_EQ(ChooseRewardLayout(c.counts, c.n), c.chosen) << c.n;
}

// Three columns with a step of 2 are centred on x at -2, 0 and 2; two rows with a step of 1 are
// centred on y at 0.5 and -0.5. Index 3 filled by rows is row 3 / 3 = 1, column 0, which gives
// (-2, -0.5).
TEST(ArtRewardLayoutView, AFullGridIsCentredRowsOrColumnsFirst) {
    ArtIAPCell::View::ArtRewardLayoutView grid;
    grid.xMaxCount = 3;
    grid.yMaxCount = 2;
    grid.dirX = 2;
    grid.dirY = 1;
    // The x and y of 9 must leave no trace in the results, as the grid is centred on zero; only
    // the z of 5 is carried over.
    grid.zeroPoint = {9, 9, 5};
    struct Case {
        int index;
        // True fills a row before going down, false fills a column before going right. With two
        // rows, index 2 filled by columns is therefore the top of the middle column, at (0, 0.5).
        bool isWeight;
        float x, y;
    };
    for (const auto& c : std::vector<Case>{{0, true, -2, 0.5f},    // column 1, row 1
                                           {2, true, 2, 0.5f},     // column 3, row 1
                                           {3, true, -2, -0.5f},   // the second row
                                           {1, false, -2, -0.5f},  // columns first: column 1, row 2
                                           {2, false, 0, 0.5f}}) {
        const auto p = grid.Point(c.index, c.isWeight, {1, 1, 1});
        EXPECT_FLOAT_EQ(p.x, c.x) << c.index << c.isWeight;
        EXPECT_FLOAT_EQ(p.y, c.y) << c.index << c.isWeight;
        EXPECT_FLOAT_EQ(p.z, 5) << "the zero point's z";
    }
    // The scale multiplies each axis separately: -2 * 2 = -4 on x and 0.5 * 3 = 1.5 on y.
    EXPECT_FLOAT_EQ(grid.Point(0, true, {2, 3, 1}).x, -4) << "the view's world scale";
    EXPECT_FLOAT_EQ(grid.Point(0, true, {2, 3, 1}).y, 1.5f);
}

// The x position picks one of three body offsets: -1.5 gives index 2, 1.5 gives index 0, and -1 to
// 1 with both ends included gives the middle index 1. The arrow points up only while y is strictly
// below the threshold, so y = 3 against a threshold of 3 already flips it.
TEST(ArtCardBubble, BodySitsBesideTheCellByItsWorldPosition) {
    struct Case {
        float x, y, threshold;
        int index;
        bool arrowUp;
    };
    const float rootY = 2.5f;
    for (const auto& c : std::vector<Case>{{-1.5f, 0, 3, 2, true},
                                           {-1, 0, 3, 1, true},
                                           {0, 0, 3, 1, true},
                                           {1, 0, 3, 1, true},
                                           {1.5f, 0, 3, 0, true},
                                           {0, 2.9f, 3, 1, true},
                                           {0, 3, 3, 1, false},
                                           {0, 2.9f, 1.72f, 1, false},
                                           {0, 1.71f, 1.72f, 1, true}}) {
        const auto p = ArtCardBubble::Place(c.x, c.y, c.threshold, rootY);
        EXPECT_EQ(p.rootXIndex, c.index) << c.x << "," << c.y;
        EXPECT_EQ(p.arrowUp, c.arrowUp) << c.x << "," << c.y;
        // Flipping the bubble mirrors the body's height: 2.5 with the arrow up, -2.5 with it down.
        EXPECT_FLOAT_EQ(p.bodyY, c.arrowUp ? rootY : -rootY);
    }
    // These two results, 1.72 and 3, are the thresholds that the placement cases above use.
    EXPECT_FLOAT_EQ(ArtCardBubble::ToDownPos(11.0f), 1.72f);
    EXPECT_FLOAT_EQ(ArtCardBubble::ToDownPos(11.7f), 3.0f);
    // Of the values tried, 2 and 3 have a sprite of their own, while 1 and 7 both fall back to
    // index 0.
    EXPECT_EQ(ArtCardBubble::SpriteIndex(2), 1);
    EXPECT_EQ(ArtCardBubble::SpriteIndex(3), 2);
    EXPECT_EQ(ArtCardBubble::SpriteIndex(7), 0);
    EXPECT_EQ(ArtCardBubble::SpriteIndex(1), 0);
}

}  // namespace
