// The settlement's rules: which stars show, the level clock, where the items sit and how the
// items' texts are read.
#include "activities/contests/star_chest/ui/collect_star_settlement.h"

#include <gtest/gtest.h>

namespace {

using ArtActivityCollectStar::Art::ArtActivityCollectStarSettlementPrefab;
using Corvane::Activity::Systems::CollectStar::CollectStarArtHelper;

// Checks the settlement's rules without opening the popup or running its star routine. The star
// count, clock text and item position are static functions of their arguments, while the sequence
// length is read from a default-built prefab object that carries the delays. The item texts go
// through the helper that turns maps into item records, and the last test follows an image name to
// its picture path and scale.
TEST(CollectStarSettlementTest, StarsClockAndItemPlaces) {
    struct StarCase {
        int given, shown;
    };
    for (const auto& c : {StarCase{0, 3}, StarCase{1, 1}, StarCase{2, 2}, StarCase{3, 3}, StarCase{7, 3}})
        EXPECT_EQ(ArtActivityCollectStarSettlementPrefab::ShownStars(c.given), c.shown) << c.given;
    // 125 s is 2 minutes and 5 seconds; the seconds are padded to two digits, the minutes are not.
    EXPECT_EQ(ArtActivityCollectStarSettlementPrefab::TimeText(125), "2:05");
    EXPECT_EQ(ArtActivityCollectStarSettlementPrefab::TimeText(0), "0:00");
    EXPECT_EQ(ArtActivityCollectStarSettlementPrefab::TimeText(-4), "0:00");
    // Two shown items in a row of 300 divide it in thirds around its centre.
    EXPECT_FLOAT_EQ(ArtActivityCollectStarSettlementPrefab::ItemX(300, 2, 1), -50);
    // 300 / (2 + 1) gives steps of 100, so the second item stands 200 from the left edge, 50 right
    // of the centre at 150.
    EXPECT_FLOAT_EQ(ArtActivityCollectStarSettlementPrefab::ItemX(300, 2, 2), 50);
    ArtActivityCollectStarSettlementPrefab timing;
    EXPECT_FLOAT_EQ(timing.StarSeconds(1),
                    timing.star1Time + ArtActivityCollectStarSettlementPrefab::EndDelay);
    // A count of 0 plays all three stars, so it lasts 0.3 + 0.35 + 0.35 + 0.3 = 1.3 s, against 0.6
    // s for one star.
    EXPECT_FLOAT_EQ(timing.StarSeconds(0), timing.star1Time + timing.star1To2Time + timing.star2To3Time +
                                               ArtActivityCollectStarSettlementPrefab::EndDelay);
}

TEST(CollectStarSettlementTest, ItemCountsThatAreNoWholeNumberShowAsZero) {
    const auto items = CollectStarArtHelper::GetCollectItemDatas({{{"count", "5"}, {"image", "coin"}},
                                                                  {{"count", "2.5"}, {"image", "undo"}},
                                                                  {{"count", ""}},
                                                                  {{"image", "x"}},
                                                                  {{"count", "-3"}, {"image", "magneto"}}});
    // An unreadable count does not drop its item, so five maps give five items; the indexing below
    // relies on that.
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(items[0].Count, 5);
    EXPECT_EQ(items[0].Image, "coin");
    EXPECT_EQ(items[1].Count, 0);
    EXPECT_EQ(items[1].Image, "undo");
    EXPECT_EQ(items[2].Count, 0);
    EXPECT_EQ(items[3].Count, 0);
    EXPECT_EQ(items[4].Count, -3) << "a whole number, shown or not by the view";
}

TEST(CollectStarSettlementTest, ItemPicturesByName) {
    using ArtActivityCollectStar::Art::CollectStarItemView;
    float scale = 0;
    EXPECT_EQ(CollectStarItemView::PathOf("coin", &scale), CollectStarItemView::CoinPath);
    EXPECT_FLOAT_EQ(scale, 1.0f);
    EXPECT_EQ(CollectStarItemView::PathOf("undo", &scale),
              std::string(CollectStarItemView::ItemFolder) + "undo.png");
    EXPECT_FLOAT_EQ(scale, 0.6f);
    EXPECT_EQ(CollectStarItemView::PathOf("", &scale), "");
}

}  // namespace
