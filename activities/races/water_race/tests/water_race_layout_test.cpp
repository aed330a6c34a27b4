// The race window's fit to the screen height: scaled above the tall layout, scaled and lowered
// below the short one, centred between.
#include <gtest/gtest.h>

#include "activities/races/water_race/water_race_popups.h"

namespace {

using Corvane::Activity::Systems::WaterRace::WaterRacePopup;

TEST(WaterRaceLayoutTest, TheRaceWindowFitsTheScreenHeight) {
    struct Case {
        float height;
        float scale;
        float y;
        bool world;
    };
    const Case cases[] = {{30.384f, 1.2f, 0, false},
                          {25.32f, 1, 0, false},
                          {23.24f, 1, -1.04f, false},
                          {21.16f, 1, -2.08f, false},
                          {19.044f, 0.9f, -1.78f, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        const auto layout = WaterRacePopup::LayoutFor(c.height);
        EXPECT_NEAR(layout.scale, c.scale, 1e-4);
        EXPECT_NEAR(layout.y, c.y, 1e-4);
        EXPECT_EQ(layout.world, c.world);
    }
}

}  // namespace
