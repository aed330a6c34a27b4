// The festival list's measure between its two points: the mask one unit taller while Expired.
#include <gtest/gtest.h>

#include "activities/contests/flower_festival/screens/flower_festival_screens.h"

namespace Corvane::Activity::Systems::FlowerFestival {
namespace {

TEST(FlowerListLayoutTest, ExpiredSizesTheMaskWithOneUnitMore) {
    struct Case {
        float top, bottom;
        bool expired;
        float height, maskY;
    };
    for (const Case& c : {Case{6, -4, true, 10, 1100}, Case{6, -4, false, 10, 1000},
                          Case{2.5f, 0, false, 2.5f, 250}, Case{2.5f, 0, true, 2.5f, 350}}) {
        const auto layout = FlowerListLayout::Of(c.top, c.bottom, c.expired);
        EXPECT_FLOAT_EQ(layout.height, c.height);
        EXPECT_FLOAT_EQ(layout.maskScale.x, 1200);
        EXPECT_FLOAT_EQ(layout.maskScale.y, c.maskY) << "expired " << c.expired;
        EXPECT_FLOAT_EQ(layout.maskScale.z, 1);
    }
}

}  // namespace
}  // namespace Corvane::Activity::Systems::FlowerFestival
