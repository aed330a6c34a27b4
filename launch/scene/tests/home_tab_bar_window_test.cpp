// The tab-bar home in a real window under a virtual display: the bar of six tabs across the
// bottom with the home tab selected, and an event's entrance icon in the right icon column drawn
// from its IconData. A machine without Xvfb skips the test, except in CI.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/platform/date_time_utils.h"
#include "engine/app_paths.h"
#include "engine/ui/tests/window_fixture.h"
#include "engine/ui/view/view_asset.h"
#include "home/tab_bar/tab_manage_script.h"
#include "home/tile_art/art_activity_icon.h"
#include "launch/scene/tests/home_scene_support.h"
#include "ui_kit/scroll/ui_section_manager.h"

namespace {

using ArtTile::ArtActivityIcon::ArtActivityIconUIPrefab;
using ArtTile::ArtActivityIcon::IconData;

// The tests open the home scene in a window of 360 by 640, let it run and take a screenshot, then
// check both the scene's objects and the pixels drawn where those objects stand. CentreOf turns an
// object into a point, and Count samples a box around that point with one of the colour tests. The
// harness works on the fixture's engine, so it is made after the window is up and dropped before
// the window goes.
class HomeTabBarWindowTest : public engine::testing::WindowFixture {
protected:
    void SetUp() override {
        width_ = 360;
        height_ = 640;
        screen_ = "800x700x24";
        WindowFixture::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that call, so it is checked
        // before engine_ is dereferenced.
        if (IsSkipped() || HasFatalFailure()) return;
        home_ = std::make_unique<homescene::HomeSceneHarness>(*engine_);
    }
    void TearDown() override {
        home_.reset();
        WindowFixture::TearDown();
    }

    engine::ui::Vector2 CentreOf(engine::GameObject* object) {
        const auto at = ArtCore::WorldSpace::Position(object->GetTransform());
        return {at.x, at.y};
    }
    // Picks one byte of a 0xRRGGBB value: shift 16 is red, 8 green, 0 blue. For 0xFFC83C, shift 8
    // gives 0xC8, or 200.
    static int Channel(std::uint32_t rgb, int shift) { return static_cast<int>((rgb >> shift) & 0xFF); }
    static bool Yellowish(std::uint32_t rgb) {
        return Channel(rgb, 16) > 200 && Channel(rgb, 8) > 150 && Channel(rgb, 0) < 110;
    }
    // Blue must lead red by more than 60, so white and grey fail however bright they are.
    static bool Blueish(std::uint32_t rgb) {
        return Channel(rgb, 0) > 120 && Channel(rgb, 0) > Channel(rgb, 16) + 60;
    }
    static bool Orange(std::uint32_t rgb) {
        return Channel(rgb, 16) > 200 && Channel(rgb, 8) > 80 && Channel(rgb, 8) < 160 &&
               Channel(rgb, 0) < 80;
    }
    static bool Green(std::uint32_t rgb) {
        return Channel(rgb, 8) > 180 && Channel(rgb, 16) < 120 && Channel(rgb, 0) < 120;
    }
    // How many sampled pixels of a box around a point pass the test.
    template <class Test>
    static int Count(const Shot& shot, engine::ui::Vector2 at, int halfWidth, int halfHeight, Test test) {
        // Steps of two pixels test a quarter or so of the box. Half sizes of 40 and 16 give 41 by
        // 17, or 697 samples, which is the scale for the thresholds in the tests.
        int n = 0;
        for (int dx = -halfWidth; dx <= halfWidth; dx += 2)
            for (int dy = -halfHeight; dy <= halfHeight; dy += 2)
                n += test(shot.At(static_cast<int>(at.x) + dx, static_cast<int>(at.y) + dy)) ? 1 : 0;
        return n;
    }

    std::unique_ptr<homescene::HomeSceneHarness> home_;
};

TEST_F(HomeTabBarWindowTest, TheBarShowsSixTabsWithTheHomeTabSelected) {
    if (IsSkipped() || HasFatalFailure()) return;
    home_->OpenHome();
    if (HasFatalFailure()) return;
    home_->RunFor(1);
    const Shot shot = Screenshot("home_tab_bar.png");

    auto* sections = home_->Find("Sections");
    ASSERT_TRUE(sections);
    auto* manager = sections->GetComponent<Corvane::UI::UiSectionManager>();
    ASSERT_TRUE(manager && manager->InitFinished());
    std::vector<std::string> tags;
    for (auto* button : manager->SectionButtons()) tags.push_back(button->GetSectionTag());
    // The order matters below, where home is taken as index 3 and shop as index 0.
    EXPECT_EQ(tags, (std::vector<std::string>{"shop", "leaderboard", "card", "home", "teams", "settings"}));

    // The selected home tab right of the middle, wide and yellow; the others blue beside it.
    auto* homeTab = manager->SectionButtons()[3]->GetGameObject();
    const auto middle = CentreOf(homeTab);
    // Home is the fourth of six tabs, so its centre falls past the middle: between 180 and 270 in
    // a window 360 wide.
    EXPECT_GT(middle.x, width_ / 2.0f);
    EXPECT_LT(middle.x, width_ * 0.75f);
    EXPECT_LT(middle.y, 50) << "at the bottom (y counts up)";
    EXPECT_GT(Count(shot, middle, 40, 16, Yellowish), 200) << "the selected tab is drawn";
    const auto shop = CentreOf(manager->SectionButtons()[0]->GetGameObject());
    EXPECT_GT(Count(shot, shop, 20, 16, Blueish), 100) << "an unselected tab is drawn";
    EXPECT_LT(shop.x, width_ / 5.0f);
}

TEST_F(HomeTabBarWindowTest, AnEntranceIconInTheRightColumnShowsItsIconData) {
    if (IsSkipped() || HasFatalFailure()) return;
    home_->OpenHome();
    if (HasFatalFailure()) return;
    auto* column = home_->Find("RightIconColumn");
    ASSERT_TRUE(column);
    // The icon is loaded from its view asset and made a child of the column, so its place on
    // screen comes from the real scene.
    auto* object = engine::view::ViewAsset::Load(engine::AppPaths::ContentPath() / "Catalog" / "Packages" /
                                                 "art.tile" / "Assets" / "Art" / "ActivityIconUIPrefab.view")
                       ->Instantiate(column);
    auto* icon = object->GetComponent<ArtActivityIconUIPrefab>();
    ASSERT_TRUE(icon);
    home_->RunFor(0.1);

    IconData data;
    data.RewardNumber = 250;
    data.ProgressState = true;
    data.Progress = 3;
    data.Total = 10;
    data.StatusUiType = IconData::StatusUiTypeCountdown;
    // The timestamp is divided by 1000 to count in seconds. 3725 seconds are 1 hour, 2 minutes and
    // 5 seconds, so the timer keeps starting with "01:02" while up to five seconds pass before it
    // is read.
    data.CountdownTime =
        static_cast<std::int32_t>(QxFramework::DateTimeUtils::GetCurrentTimestamp() / 1000) + 3725;
    data.AngleMaskType = IconData::AngleMaskTypeWarning;
    // The fields are all filled in before this one Set, and the frames run after it let the icon
    // show them before the screenshot.
    icon->Scheme().iconData.Set(nullptr, *icon->Data(), Logic::Object::Make<IconData>(data));
    home_->RunFor(0.2);
    const Shot shot = Screenshot("home_entrance_icon.png");

    const auto centre = CentreOf(object);
    EXPECT_GT(centre.x, width_ * 0.75f) << "on the right";
    EXPECT_GT(Count(shot, centre, 30, 10, Orange), 40) << "the icon is drawn";
    auto* fill = home_->Find("Fill");
    ASSERT_TRUE(fill);
    auto* bar = home_->Find("ProgressBar");
    ASSERT_TRUE(bar && bar->ActiveSelf());
    const auto barAt = CentreOf(bar);
    // 3 of 10: the green fill covers the bar's left part only.
    EXPECT_GT(Count(shot, {barAt.x - 25, barAt.y}, 6, 4, Green), 8) << "the fill is drawn";
    // A fill of 30 percent ends left of the bar's centre, so a box 25 to the right of the centre
    // must hold no green at all.
    EXPECT_EQ(Count(shot, {barAt.x + 25, barAt.y}, 6, 4, Green), 0) << "the rest of the bar is empty";
    EXPECT_EQ(home_->Find("Reward")->GetComponent<engine::ui::Text>()->GetText(), "250");
    EXPECT_EQ(home_->Find("Timer")->GetComponent<engine::ui::Text>()->GetText().substr(0, 5), "01:02");
    // The warning mask type must show its own mark and leave the reward mark off.
    EXPECT_TRUE(home_->Find("MarkWarning")->ActiveSelf());
    EXPECT_FALSE(home_->Find("MarkReward")->ActiveSelf());
}

}  // namespace
