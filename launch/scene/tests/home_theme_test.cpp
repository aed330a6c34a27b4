// The home screen's themed place from the packaged table and the shipped Winter theme: in the
// theme's periods its garland takes the place of the home view's festive mark, once; outside them
// the mark stays.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "launch/scene/tests/home_scene_support.h"
#include "launch/scene/tests/home_theme_support.h"
#include "ui_kit/theme/theme_nodes.h"

namespace {

using Infrastructure::Theme::ArtTheme;
using Infrastructure::Theme::ThemeGameObject;
using Infrastructure::Theme::ThemeUiControl;

struct DayCase {
    const char* name;
    int year, month, day;
    bool winter;
};

std::ostream& operator<<(std::ostream& out, const DayCase& c) {
    return out << c.name;
}

class HomeThemeTest : public ::testing::TestWithParam<DayCase>,
                      protected hometheme::HomeTheme,
                      protected homescene::HeadlessScreen,
                      public homescene::HomeSceneHarness {
protected:
    HomeThemeTest() : HomeSceneHarness(ownEngine) {}

    // Every object named "Festive" under the home view, inactive ones included.
    std::vector<engine::GameObject*> Festive() const {
        std::vector<engine::GameObject*> found;
        for (auto* t : view->GetGameObject()->GetComponentsInChildren<engine::Transform>(true))
            if (t->GetGameObject()->Name() == "Festive") found.push_back(t->GetGameObject());
        return found;
    }
};

TEST_P(HomeThemeTest, TheWinterGarlandTakesTheFestivePlaceInItsPeriodsOnly) {
    const DayCase& c = GetParam();
    Today(c.year, c.month, c.day);
    ASSERT_NO_FATAL_FAILURE(UseCatalog());
    StartThemes();
    ASSERT_NO_FATAL_FAILURE(OpenHome());
    RunFor(0.5);

    auto places = Festive();
    if (!c.winter) {
        ASSERT_EQ(places.size(), 1u);
        EXPECT_TRUE(places[0]->ActiveInHierarchy()) << "the mark stays";
        EXPECT_EQ(places[0]->GetComponent<ArtTheme>(), nullptr);
        return;
    }
    ASSERT_EQ(places.size(), 2u) << "the mark and the theme's copy in its place";
    engine::GameObject* mark = places[0]->GetComponent<ThemeGameObject>() ? places[0] : places[1];
    engine::GameObject* garland = mark == places[0] ? places[1] : places[0];
    EXPECT_FALSE(mark->ActiveSelf());
    EXPECT_TRUE(garland->ActiveInHierarchy());
    EXPECT_NE(garland->GetComponent<ArtTheme>(), nullptr) << "the Winter register's garland";
    EXPECT_EQ(garland->Parent(), mark->Parent());
    EXPECT_EQ(mark->GetComponent<ThemeGameObject>()->_oldGameObject.Get(), garland);

    // A later refresh (the control is enabled again, a theme arrives) replaces nothing twice.
    view->GetGameObject()->GetComponent<ThemeUiControl>()->OnInit();
    EXPECT_EQ(Festive().size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Days, HomeThemeTest,
                         ::testing::Values(DayCase{"FirstWinterDay", 2026, 12, 1, true},
                                           DayCase{"LastWinterDay", 2027, 2, 28, true},
                                           DayCase{"WinterOver", 2027, 3, 1, false},
                                           DayCase{"Summer", 2027, 7, 15, false},
                                           DayCase{"NextWinter", 2027, 12, 24, true}),
                         [](const ::testing::TestParamInfo<DayCase>& info) { return info.param.name; });

}  // namespace
