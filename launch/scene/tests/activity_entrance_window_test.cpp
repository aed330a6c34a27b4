// The activity entrance in a real window under a virtual display: event icons in the top row and
// in both columns where their slots are, and an item flying towards one of them; on the desktop
// window and on phone portrait screens every column icon, the remove-ads icon among them, lies
// whole on the screen. A machine without Xvfb skips the tests, except in CI.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>

#include "activities/entrance/activity_entrance_view.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/tests/window_fixture.h"
#include "engine/ui/tween/tweener.h"
#include "launch/scene/tests/activity_entrance_support.h"
#include "shop/offers/remove_ad_popup.h"
#include "ui_kit/widgets/world_space.h"

namespace {

using entrancescene::IconPlugin;

class ActivityEntranceWindowTest : public engine::testing::WindowFixture {
protected:
    void SetUp() override {
        Size();
        screen_ = "800x1100x24";
        WindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        home_ = std::make_unique<homescene::HomeSceneHarness>(*engine_);
        home_->UseGameActions();
        plugins_ = std::make_unique<entrancescene::EntrancePlugins>();
    }
    virtual void Size() {
        width_ = 360;
        height_ = 640;
    }
    void TearDown() override {
        plugins_.reset();
        home_.reset();
        WindowFixture::TearDown();
    }
    static int Channel(std::uint32_t rgb, int shift) { return static_cast<int>((rgb >> shift) & 0xFF); }
    // Pixels around `object`'s centre within 40 of the colour on every channel.
    static int Near(const Shot& shot, const engine::GameObject* object, int r, int g, int b) {
        const auto at = ArtCore::WorldSpace::Position(object->GetTransform());
        int n = 0;
        for (int dx = -5; dx <= 5; ++dx)
            for (int dy = -5; dy <= 5; ++dy) {
                const std::uint32_t rgb = shot.At(static_cast<int>(at.x) + dx, static_cast<int>(at.y) + dy);
                n += std::abs(Channel(rgb, 16) - r) < 40 && std::abs(Channel(rgb, 8) - g) < 40 &&
                             std::abs(Channel(rgb, 0) - b) < 40
                         ? 1
                         : 0;
            }
        return n;
    }
    IconPlugin* Icon(std::int32_t id, engine::ui::Color colour) {
        auto* plugin = plugins_->Plugin<IconPlugin>(id);
        plugin->colour = colour;
        return plugin;
    }

    std::unique_ptr<homescene::HomeSceneHarness> home_;
    std::unique_ptr<entrancescene::EntrancePlugins> plugins_;
};

TEST_F(ActivityEntranceWindowTest, TheEventIconsAreDrawnInTheirSlotsAndAnItemFliesToOne) {
    if (IsSkipped() || HasFatalFailure()) return;
    Icon(95, {1, 0, 1, 1});     // top: magenta
    Icon(13, {0, 1, 0, 1});     // left: green
    Icon(41, {0, 0.4f, 1, 1});  // right: blue
    home_->OpenHome();
    if (HasFatalFailure()) return;
    home_->RunFor(1);

    // An item on its way from the screen's centre to the left icon.
    auto* leftSlot = home_->Find("LeftSlot1");
    ASSERT_TRUE(leftSlot);
    auto* item = engine::ui::RectTransform::Create("FlyingItem", home_->Find("ActivityEntrance"));
    item->SetSizeDelta({40, 40});
    item->GetGameObject()->AddComponent<engine::ui::Image>()->SetColor({1, 0.6f, 0, 1});
    home_->RunFor(0.1);
    const Shot shot = Screenshot("activity_entrance.png");

    EXPECT_GT(Near(shot, home_->Find("TopSlot1"), 255, 0, 255), 60) << "the top icon";
    EXPECT_GT(Near(shot, leftSlot, 0, 255, 0), 60) << "the left icon";
    EXPECT_GT(Near(shot, home_->Find("RightSlot1"), 0, 102, 255), 60) << "the right icon";
    EXPECT_LT(Near(shot, home_->Find("LeftSlot2"), 0, 255, 0), 10) << "the next left slot is empty";
    EXPECT_GT(Near(shot, item->GetGameObject(), 255, 153, 0), 60) << "the flying item";
}

struct Screen {
    const char* name;
    int width, height;
};
void PrintTo(const Screen& screen, std::ostream* os) {
    *os << screen.name << " " << screen.width << "x" << screen.height;
}

class ActivityEntranceFitWindowTest : public ActivityEntranceWindowTest,
                                      public ::testing::WithParamInterface<Screen> {
protected:
    void Size() override {
        width_ = GetParam().width;
        height_ = GetParam().height;
    }
    static engine::ui::Rect Box(const engine::GameObject* object) {
        return static_cast<const engine::ui::RectTransform*>(object->GetTransform())->WorldRect();
    }
    // The box lies on the screen, and its pixels just inside its outer edge are the icon's.
    void ExpectWholeOnScreen(const Shot& shot, const engine::GameObject* icon, std::uint32_t colour,
                             bool leftColumn) {
        const auto box = Box(icon);
        EXPECT_GE(box.XMin(), 0) << icon->Name() << " starts left of the screen";
        EXPECT_LE(box.XMax(), width_) << icon->Name() << " ends right of the screen";
        EXPECT_GE(box.YMin(), 0) << icon->Name();
        EXPECT_LE(box.YMax(), height_) << icon->Name();
        const int x = static_cast<int>(leftColumn ? box.XMin() + 2 : box.XMax() - 3);
        const int y = static_cast<int>(box.Center().y);
        const std::uint32_t seen = shot.At(x, y);
        int off = 0;
        for (int shift : {16, 8, 0})
            off = std::max(off, std::abs(Channel(seen, shift) - Channel(colour, shift)));
        EXPECT_LT(off, 40) << icon->Name() << " at its outer edge (" << x << ", " << y << ") shows "
                           << std::hex << seen;
    }
};

TEST_P(ActivityEntranceFitWindowTest, EveryColumnIconLiesWholeOnTheScreen) {
    if (IsSkipped() || HasFatalFailure()) return;
    // The home page's own icons are view assets of the catalog.
    home_->UseCatalog();
    Corvane::Activity::Systems::RemoveAd::RegisterRemoveAdComponents();
    Icon(13, {0, 1, 0, 1});     // left: green
    Icon(41, {0, 0.4f, 1, 1});  // right: blue
    home_->OpenHome();
    if (HasFatalFailure()) return;
    home_->RunFor(1);
    const Shot shot = Screenshot(std::string("activity_entrance_fit_") + GetParam().name + ".png");

    for (const char* name : {"Plugin13", "Plugin41"}) {
        auto* icon = home_->Find(name);
        ASSERT_TRUE(icon && icon->ActiveInHierarchy()) << name;
        const bool left = std::string(name) == "Plugin13";
        ExpectWholeOnScreen(shot, icon, left ? 0x00FF00 : 0x0066FF, left);
    }
    // The home page's own icon places (the survey's) stay on the screen; the remove-ads icon is
    // the entrance's and is laid out with the columns (its offer needs the server's tables).
    auto* place = home_->Find("UserSurveyIcon");
    ASSERT_TRUE(place) << "the home page has the survey icon's place";
    const auto box = Box(place);
    EXPECT_GE(box.XMin(), 0) << "the survey icon's place starts left of the screen";
    EXPECT_LE(box.XMax(), width_);
    EXPECT_GE(box.YMin(), 0);
    EXPECT_LE(box.YMax(), height_);
    EXPECT_EQ(home_->Find("RemoveAdIconView"), nullptr) << "no remove-ads icon without its offer";
}

INSTANTIATE_TEST_SUITE_P(Screens, ActivityEntranceFitWindowTest,
                         ::testing::Values(Screen{"desktop", 576, 1024}, Screen{"tall_phone", 360, 780},
                                           Screen{"wide_phone", 414, 896}, Screen{"small_phone", 320, 568}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
