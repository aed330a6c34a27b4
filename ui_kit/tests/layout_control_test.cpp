// The standard layout fitted to real screens: screen size in layout units, vertical stretch,
// pad and short-screen tests, safe-area insets and the positions of pinned objects.
#include "ui_kit/layout/layout_control.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/screen.h"
#include "ui_kit/layout/auto_layout.h"

namespace {

using Infrastructure::Layout::AutoLayout;
using Infrastructure::Layout::LayoutControl;

// One screen shape with the numbers expected for it. The aspect is width divided by height;
// orthographic size, width and height are in layout units, and heightRatio compares the height
// with the standard 25.32.
struct ScreenCase {
    std::string name;
    float aspect;
    float viewRatio;
    float orthographicSize;
    float width, height;
    float heightRatio;
    bool pad;
    bool shortScreen;
};

// Lets the test framework print a case by its name in failure messages.
std::ostream& operator<<(std::ostream& os, const ScreenCase& c) {
    return os << c.name;
}

// LayoutControl keeps its record in static state, so it is cleared before and after each case.
class LayoutScreens : public ::testing::TestWithParam<ScreenCase> {
protected:
    void SetUp() override { LayoutControl::ResetForTests(); }
    void TearDown() override { LayoutControl::ResetForTests(); }
    engine::Engine engine;
};

TEST_P(LayoutScreens, TheCameraFitsTheStandardWidthAndRecordsTheScreen) {
    const auto& c = GetParam();
    // Fit only computes; the static getters answer from what SetData recorded. Each case therefore
    // makes both calls before it checks the getters.
    const auto r = LayoutControl::Fit(c.aspect);
    LayoutControl::SetData(r.screenRatio, r.viewRatio, r.screenSize, r.currentHeight, r.heightRatio);

    EXPECT_NEAR(r.viewRatio, c.viewRatio, 1e-5);
    EXPECT_NEAR(LayoutControl::GetOrthographicSize(), c.orthographicSize, 1e-4);
    EXPECT_NEAR(LayoutControl::OrthographicSizeFor(c.aspect), c.orthographicSize, 1e-4);
    EXPECT_NEAR(LayoutControl::GetScreenSize().x, c.width, 1e-4);
    EXPECT_NEAR(LayoutControl::GetScreenSize().y, c.height, 1e-4);
    EXPECT_NEAR(LayoutControl::GetCurrentHeight(), c.height, 1e-4);
    // A height in the standard layout is stretched by the height ratio: on 9:16, 10 becomes 10 x
    // 20.8 / 25.32, about 8.21.
    EXPECT_NEAR(LayoutControl::GetLayoutY(10), 10 * c.heightRatio, 1e-4);
    EXPECT_EQ(LayoutControl::IsPad(), c.pad);
    EXPECT_EQ(LayoutControl::IsShortScreen(), c.shortScreen);

    // The scene camera on a screen of that shape.
    engine::ui::Screen::SetSize(static_cast<int>(c.aspect * 4000), 4000);
    auto* camera = engine::GameObject::Create("Camera")->AddComponent<LayoutControl>();
    // The tolerance is wider than above because the pixel width is cut to a whole number: 9 / 19.5
    // x 4000 = 1846.15 becomes 1846, which moves the size by about 0.001.
    EXPECT_NEAR(camera->OrthographicSize(), c.orthographicSize, 1e-2);
    EXPECT_EQ(LayoutControl::IsPad(), c.pad);
}

// The orthographic size is half the standard width of 11.7 divided by the view ratio: 5.85 /
// 0.5625 = 10.4. Phones keep the width of 11.7 and vary in height, 11.7 / 0.5625 = 20.8. Pads,
// from 0.625 upwards, keep the height of 25.32 and vary in width. The landscape case has a view
// ratio of 0.6 in place of its aspect of 1.5, so its size is 5.85 / 0.6 = 9.75.
INSTANTIATE_TEST_SUITE_P(
    Aspects, LayoutScreens,
    ::testing::Values(
        ScreenCase{"Tall_9x18", 0.5f, 0.5f, 11.7f, 11.7f, 23.4f, 23.4f / 25.32f, false, false},
        ScreenCase{"Classic_9x16", 0.5625f, 0.5625f, 10.4f, 11.7f, 20.8f, 20.8f / 25.32f, false, true},
        ScreenCase{"Notched_9x19_5", 9.0f / 19.5f, 9.0f / 19.5f, 12.675f, 11.7f, 25.35f, 25.35f / 25.32f,
                   false, false},
        ScreenCase{"PadEdge_0_625", 0.625f, 0.625f, 9.36f, 0.625f * 25.32f, 25.32f, 1.0f, true, false},
        ScreenCase{"Pad_3x4", 0.75f, 0.75f, 7.8f, 0.75f * 25.32f, 25.32f, 1.0f, true, false},
        ScreenCase{"Landscape_3x2", 1.5f, 0.6f, 9.75f, 1.5f * 25.32f, 25.32f, 1.0f, true, false}),
    [](const auto& info) { return info.param.name; });

// These tests also change the screen's size and safe area, which are global too, so the teardown
// resets both the layout record and the screen.
class LayoutRecords : public ::testing::Test {
protected:
    void SetUp() override { LayoutControl::ResetForTests(); }
    void TearDown() override {
        LayoutControl::ResetForTests();
        engine::ui::Screen::Reset();
    }
    engine::Engine engine;
};

TEST_F(LayoutRecords, TheCameraComponentRecordsTheScreenItIsDrawnOn) {
    engine::ui::Screen::SetSize(1080, 1920);
    // Adding the component is enough: the checks follow without a frame in between. 1080 / 1920 is
    // 0.5625, the 9:16 row of the table above.
    auto* control = engine::GameObject::Create("Camera")->AddComponent<LayoutControl>();
    EXPECT_NEAR(control->OrthographicSize(), 10.4f, 1e-4);
    EXPECT_NEAR(LayoutControl::GetScreenSize().y, 20.8f, 1e-4);
    EXPECT_TRUE(LayoutControl::IsShortScreen());
}

TEST_F(LayoutRecords, EachSceneAnswersWithItsOwnRecordAndOneWithoutAnswersForTheFirst) {
    // Files the record under whichever scene is active at the time of the call, so the scene has
    // to be switched before it is used.
    auto record = [](float aspect) {
        const auto r = LayoutControl::Fit(aspect);
        LayoutControl::SetData(r.screenRatio, r.viewRatio, r.screenSize, r.currentHeight, r.heightRatio);
    };
    auto& scenes = engine.Scenes();
    scenes.Register("first", [](engine::Scene&) {});
    scenes.Register("second", [](engine::Scene&) {});
    scenes.Register("third", [](engine::Scene&) {});
    scenes.LoadScene("first", engine::LoadSceneMode::Additive);
    engine.Tick(1 / 60.0);
    // The scene camera's component follows active-scene changes.
    engine::ui::Screen::SetSize(1080, 2160);
    // 1080 / 2160 is 0.5, so the first scene's record has a height of 11.7 / 0.5 = 23.4. The later
    // checks recognise the first scene by this number.
    engine::GameObject::Create("Camera")->AddComponent<LayoutControl>();
    EXPECT_NEAR(LayoutControl::GetScreenSize().y, 23.4f, 1e-4);

    scenes.LoadScene("second", engine::LoadSceneMode::Additive);
    engine.Tick(1 / 60.0);
    // The record made next belongs to the active scene; if the load hadn't switched it, the first
    // scene's record would be overwritten and the test would prove nothing.
    ASSERT_EQ(scenes.ActiveScene(), scenes.GetScene("second"));
    // A pad shape, chosen so that the second scene's answer can't be confused with the first
    // one's.
    record(0.75f);
    EXPECT_TRUE(LayoutControl::IsPad());

    scenes.LoadScene("third", engine::LoadSceneMode::Additive);
    engine.Tick(1 / 60.0);
    EXPECT_FALSE(LayoutControl::IsPad()) << "no record of its own: the first scene's";
    EXPECT_NEAR(LayoutControl::GetScreenSize().y, 23.4f, 1e-4);

    // The second scene's record outlived the visit to the third, and the change shows at once,
    // without a frame.
    scenes.SetActiveScene(scenes.GetScene("second"));
    EXPECT_TRUE(LayoutControl::IsPad());
}

TEST_F(LayoutRecords, SafeAreaInsetsAreTheUncoveredEdgesInHundredsOfPixels) {
    engine::ui::Screen::SetSize(1080, 2340);
    // Bottom-left origin: 100 px kept free at the bottom, 132 px of notch at the top, 20 px at
    // each side.
    engine::ui::Screen::SetSafeArea({20, 100, 1040, 2108});
    // The rectangle is x, y, width and height. At the top 2340 - (100 + 2108) = 132 px stay
    // uncovered, which is 1.32; at the right 1080 - (20 + 1040) = 20 px, which is 0.2.
    const auto area = LayoutControl::GetSafeArea();
    EXPECT_NEAR(area.Top, 1.32f, 1e-5);
    EXPECT_NEAR(area.Bottom, 1.0f, 1e-5);
    EXPECT_NEAR(area.Left, 0.2f, 1e-5);
    EXPECT_NEAR(area.Right, 0.2f, 1e-5);
}

// A pinned object on screens of three kinds, with and without a notch.
struct PinCase {
    std::string name;
    float aspect;
    bool notch;
    int mode;  // 0 top, 1 bottom, 2 centre, -1 free
    // The height in the standard layout before fitting; the next field is where the object has to
    // end up.
    float y;
    float expected;
};

std::ostream& operator<<(std::ostream& os, const PinCase& c) {
    return os << c.name;
}

class LayoutPins : public ::testing::TestWithParam<PinCase> {
protected:
    void SetUp() override { LayoutControl::ResetForTests(); }
    void TearDown() override {
        LayoutControl::ResetForTests();
        engine::ui::Screen::Reset();
    }
    engine::Engine engine;
};

// Every case has the same offsets switched on, 1 at the top and 0.5 at the bottom, so the expected
// values show which screens and modes really apply them.
TEST_P(LayoutPins, APinnedObjectKeepsItsDistanceFromItsEdge) {
    const auto& c = GetParam();
    const auto r = LayoutControl::Fit(c.aspect);
    LayoutControl::SetData(r.screenRatio, r.viewRatio, r.screenSize, r.currentHeight, r.heightRatio);
    // The pixel size is the same for all cases and serves only the safe area. The screen's shape
    // comes from the record set above, so the two needn't agree.
    engine::ui::Screen::SetSize(1080, 2340);
    // Leaves 2340 - 2240 = 100 px uncovered at the top and nothing at the other edges.
    if (c.notch) engine::ui::Screen::SetSafeArea({0, 0, 1080, 2240});

    auto* go = engine::GameObject::Create("pinned");
    // Inactive while it is set up, so the single layout on start sees every option and the
    // position together.
    go->SetActive(false);
    auto* layout = go->AddComponent<AutoLayout>();
    // Mode -1 pins nothing and leaves the object to the free mode enabled below.
    if (c.mode >= 0) layout->SetFixMode(c.mode);
    layout->openSafeOffset = true;
    layout->EnableFreeMode = true;
    layout->safeAreaTopOffset = 1;
    layout->SetBottomOffsetState(true);
    layout->BottonOffset = 0.5f;
    go->GetTransform()->localPosition = {3, c.y, 0};
    go->SetActive(true);
    engine.Tick(1 / 60.0);  // starts: lays out once

    EXPECT_NEAR(go->GetTransform()->localPosition.y, c.expected, 1e-4);
    EXPECT_EQ(go->GetTransform()->localPosition.x, 3);
    // Asking again after the object has moved gives the same place, so the correction isn't
    // applied a second time to the corrected position.
    EXPECT_NEAR(layout->GetAdjustedPosition().y, c.expected, 1e-4);
}

// Half the standard height is 12.66, so an object at 10 sits 2.66 from its edge and keeps that
// distance: on 9:16 the half height is 10.4, and 10.4 - 2.66 = 7.74. The free object is scaled by
// the height ratio and also gets the top offset of 1, while the centred one isn't touched. With a
// notch the top offset is left out.
INSTANTIATE_TEST_SUITE_P(Screens, LayoutPins,
                         ::testing::Values(
                             // 9:18, not short: (11.7 - (12.66 - 10)) = 9.04; no safe offset.
                             PinCase{"TopOnTall", 0.5f, false, 0, 10, 9.04f},
                             PinCase{"BottomOnTall", 0.5f, false, 1, -10, -9.04f},
                             // 9:16 is short: the top gets the safe offset, the bottom the bottom offset.
                             PinCase{"TopOnShort", 0.5625f, false, 0, 10, 7.74f + 1},
                             PinCase{"BottomOnShort", 0.5625f, false, 1, -10, -7.74f - 0.5f},
                             PinCase{"TopOnShortWithNotch", 0.5625f, true, 0, 10, 7.74f},
                             PinCase{"FreeOnShort", 0.5625f, false, -1, 5, 5 * 20.8f / 25.32f + 1},
                             PinCase{"CentreStays", 0.5625f, false, 2, 5, 5},
                             // Pads keep the standard height.
                             PinCase{"TopOnPad", 0.75f, false, 0, 10, 10}),
                         [](const auto& info) { return info.param.name; });

TEST_F(LayoutRecords, AMinimumRatioCapsTheHeightAPinnedObjectIsPlacedIn) {
    const auto r = LayoutControl::Fit(0.5625f);
    LayoutControl::SetData(r.screenRatio, r.viewRatio, r.screenSize, r.currentHeight, r.heightRatio);
    auto* layout = engine::GameObject::Create("pinned")->AddComponent<AutoLayout>();
    layout->isFixedTop = true;
    layout->enableMinScreenRatio = true;
    layout->minScreenRatio = {9, 19.5f};  // 20.8 / 11.7 is below 19.5 / 9: placed as if 19.5 high
    // Without the minimum ratio the result would be 10.4 - 2.66 = 7.74; with it, half of 19.5 is
    // used and 9.75 - 2.66 = 7.09 remains. The position is passed in as an argument, so neither
    // the object's transform nor a frame is needed.
    EXPECT_NEAR(layout->GetAdJustYPosition({0, 10, 0}).y, 19.5f * 0.5f - 2.66f, 1e-4);
}

}  // namespace
