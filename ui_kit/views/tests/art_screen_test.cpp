// The screen metrics for real pixel sizes, the anchoring layout pass and the fitters.
#include "ui_kit/views/art_screen.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/ui/screen.h"
#include "engine/ui/view/component_registry.h"
#include "engine/ui/view/view_asset.h"
#include "testing/log_capture.h"
#include "ui_kit/views/art_screen_components.h"
#include "ui_kit/views/art_screen_fitters.h"
#include "ui_kit/views/art_screen_layout_size.h"
#include "ui_kit/views/art_view_extend.h"
#include "ui_kit/views/tests/screen_layout_scene.h"

namespace ArtCore::testing {
namespace {

using Infrastructure::Layout::LayoutControl;

class ArtScreenTest : public ::testing::Test {
protected:
    // The layout record is static and outlives a test, so it is reset on both sides; the pixel
    // size and safe area are put back afterwards as well.
    ArtScreenTest() { LayoutControl::ResetForTests(); }
    ~ArtScreenTest() override {
        engine::ui::Screen::Reset();
        LayoutControl::ResetForTests();
    }

    // The safe area is in pixels as x, y, width and height, with y counted from the bottom edge.
    // For a 2532 high screen, {0, 102, 1170, 2289} leaves 102 below and 2532 - 102 - 2289 = 141
    // above.
    static void SetScreen(int width, int height, engine::ui::Rect safe) {
        engine::ui::Screen::SetSize(width, height);
        engine::ui::Screen::SetSafeArea(safe);
    }

    // A screen on its own camera, awake.
    static ArtScreen* MakeScreen() {
        auto* camera = engine::GameObject::Create("Camera");
        // Activation measures the screen and runs a layout pass, which needs screenCamera, so the
        // object stays inactive until that is set. Set the pixel size before calling this; layouts
        // created afterwards need a pass of their own.
        camera->SetActive(false);
        auto* control = camera->AddComponent<LayoutControl>();
        auto* screen = camera->AddComponent<ArtScreen>();
        screen->screenCamera = control;
        camera->SetActive(true);
        return screen;
    }

    static Vector2 At(const ArtScreenLayout* layout) {
        return ArtViewExtend::GetLocalXY(layout->GetTransform());
    }
    static Vector2 SizeOf(const ArtScreenLayout* layout) {
        return ArtViewExtend::GetSize(layout->GetTransform());
    }

    // Declared before the engine, so it is built first and destroyed last, and the capture spans
    // the engine's whole life.
    corvane::testing::LogCapture log;
    engine::Engine engine;
};

// The tolerance of 0.001 allows for expected values that are rounded to a few decimals.
void ExpectNear(Vector2 actual, Vector2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
}

// One screen and the metrics it must give. The expected values run: orthographic size, width,
// height, top and bottom insets, the two side insets, centre x, centre y and the pad flag.
struct MetricsCase {
    std::string name;
    int width, height;
    engine::ui::Rect safe;
    ScreenMetrics expected;
};

class ScreenMetricsTable : public ArtScreenTest, public ::testing::WithParamInterface<MetricsCase> {};

TEST_P(ScreenMetricsTable, TheMetricsInWorldUnitsArePublishedToTheLayoutRecord) {
    const auto& c = GetParam();
    SetScreen(c.width, c.height, c.safe);
    auto* screen = MakeScreen();
    const auto& e = c.expected;
    EXPECT_EQ(screen->IsPad(), e.pad);
    EXPECT_NEAR(screen->screenCamera->OrthographicSize(), e.orthographicSize, 1e-3);
    EXPECT_NEAR(screen->GetScreenWidth(), e.width, 1e-3);
    EXPECT_NEAR(screen->GetScreenHeight(), e.height, 1e-3);
    EXPECT_NEAR(screen->GetSafeAreaTop(), e.top, 1e-3);
    EXPECT_NEAR(screen->GetSafeAreaBottom(), e.bottom, 1e-3);
    EXPECT_NEAR(screen->GetSafeAreaLeft(), e.left, 1e-3);
    EXPECT_NEAR(screen->GetSafeAreaRight(), e.right, 1e-3);
    EXPECT_NEAR(screen->GetSafeAreaCenterX(), e.centerX, 1e-3);
    EXPECT_NEAR(screen->GetSafeAreaCenterY(), e.centerY, 1e-3);
    // Wider than designed: the safe width is exactly the design width.
    if (e.width > screen->designWidthSize) {
        EXPECT_NEAR(e.width - e.left - e.right, screen->designWidthSize, 1e-3);
    }

    // The static getters read the shared record, so these lines check that the screen wrote its
    // results there as well as keeping them itself.
    EXPECT_NEAR(LayoutControl::GetScreenSize().x, e.width, 1e-3);
    EXPECT_NEAR(LayoutControl::GetScreenSize().y, e.height, 1e-3);
    // The record scales a y value by the screen height over 25.32: 1 stays 1 on the tablet and
    // becomes 20.88889 / 25.32 = 0.825 on the 16:9 phone.
    EXPECT_NEAR(LayoutControl::GetLayoutY(1), e.height / 25.32f, 1e-4);
    EXPECT_EQ(LayoutControl::IsPad(), e.pad);
}

// Phones fix the width at 11.75 and derive the height: 11.75 * 1920 / 1080 = 20.88889. Pads fix
// the height at 25.32 and derive the width: 25.32 * 1536 / 2048 = 18.99. Past an aspect of 2 the
// height grows: 2560 / 1080 = 2.37037, so 25.32 * 2.37037 / 2 = 30.00889, and the width is that
// times 2.37037. The orthographic size stays 12.66 there, so it is no longer half the height. The
// notched phone's centre y is (1.02436 - 1.41603) / 2 = -0.19583.
INSTANTIATE_TEST_SUITE_P(
    PixelSizes, ScreenMetricsTable,
    ::testing::Values(
        MetricsCase{"PhonePortrait",
                    1080,
                    1920,
                    {0, 0, 1080, 1920},
                    {10.44444f, 11.75f, 20.88889f, 0, 0, 0, 0, 0, 0, false}},
        MetricsCase{"TallPhoneWithNotch",
                    1170,
                    2532,
                    {0, 102, 1170, 2289},
                    {12.71410f, 11.75f, 25.42821f, 1.41603f, 1.02436f, 0, 0, 0, -0.19583f, false}},
        MetricsCase{"Tablet",
                    1536,
                    2048,
                    {0, 0, 1536, 2048},
                    {12.66f, 18.99f, 25.32f, 0, 0, 3.62f, 3.62f, 0, 0, true}},
        MetricsCase{"DesktopWindow16x9",
                    1920,
                    1080,
                    {0, 0, 1920, 1080},
                    {12.66f, 45.01333f, 25.32f, 0, 0, 16.63167f, 16.63167f, 0, 0, true}},
        // Beyond the widest aspect the height grows instead.
        MetricsCase{"UltraWideBeyondTheClamp",
                    2560,
                    1080,
                    {0, 0, 2560, 1080},
                    {12.66f, 71.13218f, 30.00889f, 0, 0, 29.69109f, 29.69109f, 0, 0, true}},
        MetricsCase{"Window",
                    kWindowWidth,
                    kWindowHeight,
                    {0, kWindowBottom, kWindowWidth, kWindowHeight - kWindowTop - kWindowBottom},
                    kWindowMetrics}),
    [](const ::testing::TestParamInfo<MetricsCase>& info) { return info.param.name; });

TEST_F(ArtScreenTest, TheTestLayoutIsAnchoredToTheScreenTheSafeAreaAndItsParent) {
    SetScreen(kWindowWidth, kWindowHeight,
              {0, kWindowBottom, kWindowWidth, kWindowHeight - kWindowTop - kWindowBottom});
    // The pixel size has to be set by now: the test asks for no further pass and reads the
    // positions as the scene builder leaves them.
    const auto t = BuildTestLayout(nullptr);
    ExpectNear(At(t.header), kHeaderAt, "header");
    ExpectNear(SizeOf(t.header), kHeaderSize, "header size");
    ExpectNear(At(t.badge), kBadgeAt, "badge");
    ExpectNear(At(t.column), kColumnAt, "column");
    ExpectNear(SizeOf(t.column), kColumnSize, "column size");
    ExpectNear(At(t.card), kCardAt, "card");
    ExpectNear(At(t.cardTop), kCardTopAt, "the top rule puts the child in the parent's upper part");
    ExpectNear(At(t.cardBottom), kCardBottomAt, "the bottom rule in its lower part");
    ExpectNear(At(t.cardLeft), kCardLeftAt, "the left rule inside its left edge, in the card's own space");
    // The stretched column's edges are exactly 2 inside the safe area's.
    const auto& m = kWindowMetrics;
    // Positions count from the screen's centre, so the safe area's upper edge is at height / 2 -
    // top and its lower edge at bottom - height / 2.
    EXPECT_NEAR(kColumnAt.y + kColumnSize.y / 2, m.height / 2 - m.top - 2, 1e-3);
    EXPECT_NEAR(kColumnAt.y - kColumnSize.y / 2, m.bottom - m.height / 2 + 2, 1e-3);
}

TEST_F(ArtScreenTest, TwoEdgeSafeAreaRulesSpanExactlyTheSafeAreaOnBothAxes) {
    // A left inset of 54 pixels and a notch: the safe area is off centre on both axes.
    SetScreen(1080, 1920, {54, 60, 1026, 1780});
    // The insets are 54 pixels on the left, 60 below and 1920 - 60 - 1780 = 80 above, so the safe
    // area's centre lies 27 pixels right of the screen's and 10 below it.
    auto* screen = MakeScreen();
    auto* panel = Laid("panel", nullptr, {1, 1}, {});
    panel->leftLayoutParam = {Type::LeftToSafeArea, 0};
    panel->rightLayoutParam = {Type::RightToSafeArea, 0};
    panel->topLayoutParam = {Type::TopToSafeArea, 0};
    panel->bottomLayoutParam = {Type::BottomToSafeArea, 0};
    // With no layout above it, this object must end up with the same edges as the panel: its
    // parent rules fall back to the safe area, not to the full screen.
    auto* root = Laid("root", nullptr, {1, 1}, {});  // a parent rule without a parent layout
    root->leftLayoutParam = {Type::LeftToParent, 0};
    root->rightLayoutParam = {Type::RightToParent, 0};
    root->topLayoutParam = {Type::TopToParent, 0};
    root->bottomLayoutParam = {Type::BottomToParent, 0};
    // Both layouts were created after the screen had made its first pass, so a pass is requested
    // here.
    ArtScreen::LayoutRuntime(screen);

    const float w = screen->GetScreenWidth(), h = screen->GetScreenHeight();
    // Makes sure the safe area really is off centre in both directions; otherwise a layout centred
    // on the screen would pass the checks below too.
    ASSERT_GT(screen->GetSafeAreaCenterX(), 0.1f);
    ASSERT_LT(screen->GetSafeAreaCenterY(), -0.1f);
    for (auto* layout : {panel, root}) {
        const auto at = At(layout), size = SizeOf(layout);
        // Opposite rules fix both edges, so size and centre follow from them. Each edge is rebuilt
        // as centre plus or minus half the size and compared with the inset measured from the
        // screen's edge.
        EXPECT_NEAR(at.x - size.x / 2, screen->GetSafeAreaLeft() - w / 2, 1e-3)
            << layout->GetGameObject()->Name();
        EXPECT_NEAR(at.x + size.x / 2, w / 2 - screen->GetSafeAreaRight(), 1e-3);
        EXPECT_NEAR(at.y + size.y / 2, h / 2 - screen->GetSafeAreaTop(), 1e-3);
        EXPECT_NEAR(at.y - size.y / 2, screen->GetSafeAreaBottom() - h / 2, 1e-3);
        ExpectNear(at, {screen->GetSafeAreaCenterX(), screen->GetSafeAreaCenterY()},
                   "centred on the safe area");
    }
}

TEST_F(ArtScreenTest, ParentRulesMeasureInTheChildsOwnSpaceThroughObjectsBetween) {
    SetScreen(1080, 1920, {0, 0, 1080, 1920});
    auto* screen = MakeScreen();
    auto* card = Laid("card", nullptr, {5, 6}, {});
    // Moves the card off the origin. The expected position of the pinned child does not contain
    // this offset, since parent rules work from the card's own space and not from the screen's.
    card->centerXLayoutParam = {Type::CenterToScreen, -2};
    card->centerYLayoutParam = {Type::CenterToScreen, 3};
    // The holder has no layout component, so the parent rules must look past it to the card while
    // still undoing its offset and scale.
    auto* holder = engine::ui::RectTransform::Create("holder", card->GetGameObject());
    holder->SetLocalPosition({1, 0});
    holder->localScale = {0.5f, 0.5f, 1};
    // The edges become (2.5 - 1) / 0.5 = 3 and (-3 - 0) / 0.5 = -6 in the holder's space. Half of
    // the child's own size of 1 then brings its centre to 3 - 0.5 = 2.5 and -6 + 0.5 = -5.5.
    auto* pinned = Laid("pinned", holder->GetGameObject(), {1, 1}, {});
    pinned->rightLayoutParam = {Type::RightToParent, 0};
    pinned->bottomLayoutParam = {Type::BottomToParent, 0};
    ArtScreen::LayoutRuntime(screen);
    // In the card's space its right edge is at 2.5 and its bottom at -3; the holder sits at
    // (1, 0) with half the scale, so they are at 3 and -6 there.
    ExpectNear(At(pinned), {2.5f, -5.5f}, "right and bottom edges of the card");
}

TEST_F(ArtScreenTest, ScaleRulesAreUniformTheVerticalOneWinsAndASizelessObjectKeepsItsScale) {
    SetScreen(1080, 1920, {0, 0, 1080, 1920});
    auto* screen = MakeScreen();
    // The two rules disagree: the horizontal one would give 11.75 / 2 * 0.5 = 2.9375, the vertical
    // one 20.88889 / 4 * 0.25 = 1.30556. The vertical result must appear on both axes.
    auto* both = Laid("both", nullptr, {2, 4}, {});
    both->scaleXLayoutParam = {Type::ScaleXToScreen, 0.5f};
    both->scaleYLayoutParam = {Type::ScaleYToSafeArea, 0.25f};
    // A scale rule divides by the object's size, so a width of 0 gives no usable ratio. The
    // starting scale of 0.7 differs from the default of 1, which shows that it was left alone and
    // not reset.
    auto* sizeless = Laid("sizeless", nullptr, {0, 0}, {});
    sizeless->scaleXLayoutParam = {Type::ScaleXToScreen, 1};
    sizeless->GetTransform()->localScale = {0.7f, 0.7f, 1};
    ArtScreen::LayoutRuntime(screen);
    const float s = screen->GetScreenHeight() / 4 * 0.25f;
    EXPECT_NEAR(both->GetTransform()->localScale.x, s, 1e-4);
    EXPECT_NEAR(both->GetTransform()->localScale.y, s, 1e-4);
    EXPECT_FLOAT_EQ(sizeless->GetTransform()->localScale.x, 0.7f);
}

// Answers for its object's size, counting the passes that reach it.
class SizeSource : public engine::Component, public IArtScreenLayoutGetSize {
public:
    // Differs from the 1 x 1 the object is created with, so a test can tell which of the two sizes
    // was used. The component offers no way to set a size.
    Vector2 GetSize() const override { return {3, 2}; }
};

TEST_F(ArtScreenTest, ASizeSourceThatCannotBeResizedStillHasTheListsResized) {
    SetScreen(1080, 1920, {0, 0, 1080, 1920});
    auto* screen = MakeScreen();
    auto* layout = Laid("sized", nullptr, {1, 1}, {});
    layout->GetGameObject()->AddComponent<SizeSource>();
    // The horizontal rules fix the edges at -w / 2 and w / 2 - 1, which gives a width of w - 1 and
    // a centre of -0.5. No vertical rule is set, so the height comes from the size source.
    layout->leftLayoutParam = {Type::LeftToScreen, 0};
    layout->rightLayoutParam = {Type::RightToScreen, 1};
    ArtScreen::LayoutRuntime(screen);
    EXPECT_NEAR(SizeOf(layout).x, screen->GetScreenWidth() - 1, 1e-4) << "the drawn size follows the rule";
    EXPECT_NEAR(SizeOf(layout).y, 2, 1e-4) << "the height comes from the source";
    EXPECT_NEAR(At(layout).x, -0.5f, 1e-4);
}

// A layout of its own that counts how often it is placed.
class CountingLayout : public engine::Component, public IArtScreenLayout {
public:
    // Counted in SetSize, which a pass calls once for a layout even when it has no rules, so the
    // number equals the passes that reached the object.
    int placed = 0;
    Vector2 GetSize() const override { return {1, 1}; }
    void SetSize(Vector2) override { ++placed; }
    Vector2 GetCenter() const override { return {}; }
    void SetCenter(Vector2) override {}
    Vector2 GetScale() const override { return {1, 1}; }
    void SetScale(Vector2) override {}
    // This getter and those after it return a default parameter, which counts as not set, so the
    // pass has no rule to apply.
    ArtScreenLayoutParam GetLeftParam() const override { return {}; }
    ArtScreenLayoutParam GetTopParam() const override { return {}; }
    ArtScreenLayoutParam GetRightParam() const override { return {}; }
    ArtScreenLayoutParam GetBottomParam() const override { return {}; }
    ArtScreenLayoutParam GetCenterXParam() const override { return {}; }
    ArtScreenLayoutParam GetCenterYParam() const override { return {}; }
    ArtScreenLayoutParam GetScaleXParam() const override { return {}; }
    ArtScreenLayoutParam GetScaleYParam() const override { return {}; }
};

TEST_F(ArtScreenTest, OnePixelSizeChangeGivesOneRecomputationAndOnePass) {
    SetScreen(1080, 1920, {0, 0, 1080, 1920});
    // Inactive objects are laid out too.
    auto* parent = engine::GameObject::Create("inactive parent");
    // Must exist before the screen is made, since the first expected pass is the one the screen's
    // activation runs.
    parent->SetActive(false);
    auto* counted = engine::GameObject::Create("counted", parent)->AddComponent<CountingLayout>();
    auto* screen = MakeScreen();
    EXPECT_EQ(counted->placed, 1) << "laid out when the screen is created";
    engine.RunFrames(3);
    EXPECT_EQ(counted->placed, 1) << "nothing per frame while the size stays";
    // Only the pixel size changes and no pass is requested: the screen has to notice it while
    // frames run. Three frames follow, but the count may rise by one, so later frames must see the
    // size as already handled.
    engine::ui::Screen::SetSize(1170, 2532);
    engine.RunFrames(3);
    EXPECT_EQ(counted->placed, 2);
    // The new height is 11.75 * 2532 / 1170 = 25.42821, and the shared record must agree with the
    // screen.
    EXPECT_NEAR(screen->GetScreenHeight(), 25.42821f, 1e-3);
    EXPECT_NEAR(LayoutControl::GetScreenSize().y, 25.42821f, 1e-3);
}

TEST_F(ArtScreenTest, WithoutACameraNothingChanges) {
    SetScreen(1080, 1920, {0, 0, 1080, 1920});
    auto* screen = MakeScreen();
    const float height = screen->GetScreenHeight();
    screen->screenCamera = nullptr;
    // A tablet size would change the height and the pad flag, so any partial update before the
    // failure would show in the checks below.
    engine::ui::Screen::SetSize(1536, 2048);
    // Created after the screen's own first pass, so its count starts at 0 and any later pass would
    // show.
    auto* counted = engine::GameObject::Create("counted")->AddComponent<CountingLayout>();
    // The missing camera is reported by an exception, thrown before metrics, record or layouts are
    // touched. FAIL ends the test if the call returns normally.
    try {
        ArtScreen::LayoutRuntime(screen);
        FAIL() << "no camera";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "not found Camera");
    }
    EXPECT_EQ(screen->GetScreenHeight(), height);
    EXPECT_FALSE(LayoutControl::IsPad()) << "the record keeps the phone";
    EXPECT_EQ(counted->placed, 0);

    // An aspect clamped to nothing gives no unit to divide by: the last metrics stay.
    screen->screenCamera = screen->GetComponent<LayoutControl>();
    // Unlike the missing camera this case does not throw: the call returns without new metrics and
    // without a pass, so the count is still 0.
    screen->maxAspect = 0;
    ArtScreen::LayoutRuntime(screen);
    EXPECT_EQ(screen->GetScreenHeight(), height);
    EXPECT_EQ(counted->placed, 0);
}

TEST_F(ArtScreenTest, ScreensAreFoundInTheSceneAndSelfLayoutUsesThem) {
    // A scene without a screen gives null here, and the pass for that scene must accept it
    // quietly.
    EXPECT_EQ(ArtScreen::GetScreen(engine.Scenes().ActiveScene()), nullptr);
    ArtScreen::LayoutRuntime(engine.Scenes().ActiveScene());  // no screen: nothing
    SetScreen(1080, 1920, {0, 0, 1080, 1920});
    auto* screen = MakeScreen();
    EXPECT_EQ(ArtScreen::GetScreen(engine.Scenes().ActiveScene()), screen);

    auto* object = engine::GameObject::Create("late");
    // Inactive until its rule and the relayout flag are set, because the layout places itself at
    // the moment it is enabled.
    object->SetActive(false);
    auto* rect = engine::ui::RectTransform::Ensure(object);
    rect->SetSizeDelta({1, 1});
    auto* image = object->AddComponent<engine::ui::Image>();
    auto* layout = object->AddComponent<ArtScreenLayout>();
    layout->spriteSizeRenderers.emplace_back(image);
    layout->bottomLayoutParam = {Type::BottomToScreen, 0};
    layout->onEnableRelayout = true;
    object->SetActive(true);
    // The lower edge rests on the screen's lower edge, so the centre is half the object's height
    // above it: -10.44444 + 0.5 = -9.94444. No pass was requested, so the object has found the
    // screen by itself.
    EXPECT_NEAR(At(layout).y, -screen->GetScreenHeight() / 2 + 0.5f, 1e-4);
    // Moves the object away by hand, so that being back at the edge after the next activation
    // proves a second layout.
    ArtViewExtend::SetLocalXY(layout->GetTransform(), {0, 3});
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_NEAR(At(layout).y, -screen->GetScreenHeight() / 2 + 0.5f, 1e-4) << "again on every enable";
}

// One screen, the design proportions to compare it with, the two switches, and the scale expected
// from a starting scale of 2.
struct FitCase {
    std::string name;
    int width, height;
    Vector2 baseSize;
    bool enableMagnify, enableMinScale;
    float expectedScale;
};

class SafeScaleTable : public ArtScreenTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(SafeScaleTable, TheObjectFollowsTheScreensProportions) {
    const auto& c = GetParam();
    SetScreen(c.width, c.height, {0, 0, static_cast<float>(c.width), static_cast<float>(c.height)});
    // The screen has to be measured before the object is activated, because the fitter runs at
    // that moment and depends on the pad flag.
    MakeScreen();
    auto* object = engine::GameObject::Create("fitted");
    object->SetActive(false);
    // A start of 2 instead of 1 shows that the factor multiplies the object's existing scale and
    // does not replace it.
    object->GetTransform()->localScale = {2, 2, 1};
    auto* fit = object->AddComponent<ArtAutoSafeScale>();
    fit->baseSize = c.baseSize;
    fit->enableMagnify = c.enableMagnify;
    fit->enableMinScale = c.enableMinScale;
    // Set in every case but honoured only with enableMinScale: the first case goes below it, to
    // 1.641.
    fit->minScale = {1.9f, 1.9f, 1};
    fit->isAwakeTrigger = true;
    object->SetActive(true);
    EXPECT_NEAR(object->GetTransform()->localScale.x, c.expectedScale, 1e-3);
    EXPECT_NEAR(object->GetTransform()->localScale.y, c.expectedScale, 1e-3);
}

// The factor is the screen's height over width divided by that of baseSize. Shrinking gives 2 * 16
// / 19.5 = 1.641, which the minimum raises to 1.9. Growing gives 2.16410 / 1.77778 = 1.2173, so
// 2.4346, and needs enableMagnify. A base size of zero has no proportions to divide by and leaves
// the scale at 2.
INSTANTIATE_TEST_SUITE_P(
    Screens, SafeScaleTable,
    ::testing::Values(
        // 16:9 is shorter than 19.5:9: shrink by (16/9) / (19.5/9).
        FitCase{"ShorterShrinks", 1080, 1920, {9, 19.5f}, false, false, 2 * 16 / 19.5f},
        FitCase{"ShorterStopsAtTheMinimum", 1080, 1920, {9, 19.5f}, false, true, 1.9f},
        FitCase{"TallerKeepsItsScale", 1170, 2532, {9, 16}, false, false, 2},
        FitCase{"TallerGrowsWhenAsked", 1170, 2532, {9, 16}, true, false, 2 * (2532 / 1170.0f) / (16 / 9.0f)},
        FitCase{"NothingOnAPad", 1536, 2048, {9, 19.5f}, true, false, 2},
        FitCase{"NoDesignProportionsNoChange", 1080, 1920, {0, 0}, true, false, 2}),
    [](const ::testing::TestParamInfo<FitCase>& info) { return info.param.name; });

TEST_F(ArtScreenTest, PadAdjustmentsAndTheLaunchLoadingView) {
    for (const bool pad : {false, true}) {
        SCOPED_TRACE(pad ? "pad" : "phone");
        if (pad)
            SetScreen(1536, 2048, {0, 0, 1536, 2048});
        else
            SetScreen(1080, 1920, {0, 0, 1080, 1920});
        auto* screen = MakeScreen();
        auto* object = engine::GameObject::Create("adjusted");
        // Both adjustments take effect on activation, so the starting position and the values are
        // set while the object is inactive.
        object->SetActive(false);
        object->GetTransform()->localPosition = {1, 2, 0};
        object->AddComponent<ArtPadScale>()->padScale = {0.8f, 0.8f, 1};
        object->AddComponent<ArtAutoPositionOffset>()->offset = {0.5f, -1, 0};
        object->SetActive(true);
        // On a pad the scale becomes 0.8 and the offset is added to the position: 1 + 0.5 = 1.5
        // and 2 - 1 = 1. On a phone both components leave the object as it was.
        EXPECT_FLOAT_EQ(object->GetTransform()->localScale.x, pad ? 0.8f : 1);
        EXPECT_FLOAT_EQ(object->GetTransform()->localPosition.x, pad ? 1.5f : 1);
        EXPECT_FLOAT_EQ(object->GetTransform()->localPosition.y, pad ? 1 : 2);

        auto* loading = engine::GameObject::Create("loading");
        loading->GetTransform()->localPosition = {0, 10, 0};
        loading->AddComponent<LaunchLoading>();
        // The loading view does its work once frames run, so its position is read after one.
        engine.RunFrames(1);
        // The y follows the screen height: 10 stays 10 on the pad at 25.32 and becomes 10 *
        // 20.88889 / 25.32 = 8.25 on the phone.
        EXPECT_NEAR(loading->GetTransform()->localPosition.y, 10 * screen->GetScreenHeight() / 25.32f, 1e-4);
        EXPECT_FLOAT_EQ(loading->GetTransform()->localScale.x, pad ? 1 : 0.8f) << "16:9 is a short phone";
        // The next round builds its own screen, so this one is destroyed, a frame is run to finish
        // the destruction and the shared record is cleared; otherwise the pad round could meet the
        // phone's screen or flag.
        engine::Object::Destroy(screen->GetGameObject());
        engine::Object::Destroy(object);
        engine::Object::Destroy(loading);
        engine.RunFrames(1);
        LayoutControl::ResetForTests();
    }
}

TEST_F(ArtScreenTest, ViewAssetsCarryTheScreenLayoutAndItsRules) {
    // The asset names its components by type, so the types must be registered before it is
    // instantiated.
    RegisterArtScreenComponents();
    auto* view = engine::view::ViewAsset::Parse(
                     R"({"format": 1, "root": {"name": "V", "rect": {"size": [2, 1]}, "components": [
                         {"type": "Image", "id": "img"},
                         {"type": "ArtScreenLayout", "fields": {
                             "leftLayoutParam": {"type": "LeftToSafeArea", "value": 0.5},
                             "scaleYLayoutParam": {"type": 21, "value": 2},
                             "spriteSizeRenderers": [{"ref": "img"}], "onEnableRelayout": true}},
                         {"type": "ArtPadScale", "fields": {"padScale": [0.5, 0.5, 1]}}]}})",
                     "V.view")
                     ->Instantiate(nullptr);
    auto* layout = view->GetComponent<ArtScreenLayout>();
    ASSERT_NE(layout, nullptr);
    // A rule's type may be written by name, as here, or as the enumerator's number, as for the
    // vertical scale rule, where 21 must give ScaleYToSafeArea. Renumbering the enum would
    // therefore change what saved assets mean.
    EXPECT_EQ(layout->leftLayoutParam.type, Type::LeftToSafeArea);
    EXPECT_FLOAT_EQ(layout->leftLayoutParam.value, 0.5f);
    EXPECT_EQ(layout->scaleYLayoutParam.type, Type::ScaleYToSafeArea);
    // A rule the asset leaves out stays unset, so the layout pass ignores it.
    EXPECT_FALSE(layout->topLayoutParam.IsSet());
    // The reference by id is resolved to the image declared in the same asset.
    EXPECT_EQ(layout->spriteSizeRenderers.size(), 1u);
    EXPECT_TRUE(layout->onEnableRelayout);
    EXPECT_FLOAT_EQ(view->GetComponent<ArtPadScale>()->padScale.x, 0.5f);

    // An unknown rule name must raise an error and not fall back to an unset rule, which would
    // hide a misspelt asset. Parsing and instantiating are both inside the check, so either step
    // may report it.
    EXPECT_THROW(engine::view::ViewAsset::Parse(
                     R"({"format": 1, "root": {"name": "V", "components": [{"type": "ArtScreenLayout",
                         "fields": {"topLayoutParam": {"type": "TopToMoon"}}}]}})",
                     "Bad.view")
                     ->Instantiate(nullptr),
                 engine::view::ViewAssetError);
    // The registrations are shared by the process and are removed for later tests.
    engine::view::ComponentRegistry::ResetForTests();
}

}  // namespace
}  // namespace ArtCore::testing
