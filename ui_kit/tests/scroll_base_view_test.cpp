/*
 * Drives the two kinds of scroll view through drags, inertia, spring-back and layout, and compares
 * the content's position with worked values. Most tests call the drag handlers directly and then
 * step frames; the last one sends pointer events through a canvas and an event system. Positions
 * are in layout units, while pointers are in pixels, 100 to a unit unless a canvas scale says
 * otherwise. The drag flag and the drag direction are static and so shared between views, which is
 * why some tests check or clear them at the end. Tests for other screen shapes record the screen
 * before they build a view, since the view is laid out as it is created or activated.
 */
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/raycaster.h"
#include "ui_kit/layout/layout_control.h"
#include "ui_kit/scroll/base_scroll_view.h"
#include "ui_kit/scroll/ui_scroll_mask.h"
#include "ui_kit/scroll/ui_scroll_view.h"
#include "ui_kit/tests/scroll_fixture.h"

namespace Corvane::UI::testing {
namespace {

// A 4-unit-high vertical view holding a 10-unit-high content (edge 3).
class BaseScroll : public ScrollTest {
protected:
    // The view is not handed its content, so the child has to exist before Init looks for it. With
    // the content at -3 its top is at -3 + 5 = 2, level with the top of the 4-unit view; at 3 the
    // bottoms meet.
    BaseScroll() {
        auto* viewRect = Rect("view", nullptr, {11.7f, 4});
        content = Rect("content", viewRect->GetGameObject(), {11.7f, 10});
        view = viewRect->GetGameObject()->AddComponent<BaseScrollView>();
        view->Init();
        view->ContentHeight = 10;
        view->SetContentSize({11.7f, 10});
    }
    float Y() const { return content->LocalPosition().y; }

    BaseScrollView* view = nullptr;
    RectTransform* content = nullptr;
};

// Counts the notifications, so a test can tell a single jump from a stepped animation.
struct Counter : IBaseScrollViewPositionChange {
    int calls = 0;
    void OnScrollViewContentPositionChange() override { ++calls; }
};

// The edge is half the surplus height, (10 - 4) / 2 = 3. The unified offset starts at 0 in the top
// corner and runs to the whole surplus, 10 - 4 = 6. For a content of 2 units the edge is held at 0
// instead of becoming -1.
TEST_F(BaseScroll, EdgesStartCornerAndUnifiedOffsets) {
    EXPECT_FLOAT_EQ(view->ScrollEdge().y, 3);
    view->SetContentLocalPosition();
    EXPECT_FLOAT_EQ(Y(), -3);
    EXPECT_FLOAT_EQ(view->CurrentUnifiedOffset(), 0);
    EXPECT_FLOAT_EQ(view->MaxOffset(), 6);
    // A content smaller than the view can only sit at the centre.
    view->SetContentSize({11.7f, 2});
    EXPECT_FLOAT_EQ(view->ScrollEdge().y, 0);
}

TEST_F(BaseScroll, DragBeyondTheEdgeLagsByTheRubberBand) {
    // From the top corner (-3) the pointer carries the content 2 units further down: 200 px.
    view->SetContentLocalPosition();
    Drag(view, {585, 1266}, {{585, 1166}, {585, 1066}});
    EXPECT_NEAR(Y(), -3 - 0.712f, 1e-3);
    // RubberDelta is the part taken back from the overshoot: about 1.288 of the 2 units, which
    // leaves the 0.712 seen above.
    EXPECT_NEAR(2 - RubberDelta(2, 4), 0.712f, 1e-3);
}

TEST_F(BaseScroll, WithoutOverScrollADragStopsAtTheEdgeAndInertiaLeavesItThere) {
    view->EnableOverScroll = false;
    view->SetContentLocalPosition();
    Drag(view, {585, 1266}, {{585, 1166}, {585, 966}});
    EXPECT_FLOAT_EQ(Y(), -3);
    EndAt(view, {585, 966}, {585, 1266});
    // At speed 10 one frame covers about 0.17 units, far more than the 0.01 left before the edge
    // at 3. The step is dropped whole, not cut short at the edge.
    content->SetLocalPosition({0, 2.99f});
    view->SetVelocity({0, 10});
    Frames(1);
    EXPECT_FLOAT_EQ(Y(), 2.99f);  // the step would leave the range: nothing moves
}

TEST_F(BaseScroll, ReleasedInsideTheRangeTheSpeedDecaysWithTheManualClock) {
    // A content of 400 units puts the edges at 198, so the roughly 2 units travelled here stay
    // well inside and neither spring nor clamp disturbs the decay.
    view->SetContentSize({11.7f, 400});
    content->SetLocalPosition({0, 0});
    view->SetVelocity({0, 10});
    Frames(60);
    // The speed keeps 0.008 of itself per second, and 60 frames make one second: 10 becomes 0.08.
    EXPECT_NEAR(view->Velocity().y, 10 * 0.008f, 1e-3);
    Frames(60);
    EXPECT_FLOAT_EQ(view->Velocity().y, 0);  // 0.08 decays below 0.01 and stops
    float y = Y();
    Frames(5);
    EXPECT_FLOAT_EQ(Y(), y);
}

// The content starts one unit past the edge with no speed, so only the spring can bring it back.
// 120 frames give it two seconds.
TEST_F(BaseScroll, ReleasedBeyondAnEdgeItSpringsBackOntoTheEdge) {
    content->SetLocalPosition({0, -4});
    Frames(120);
    EXPECT_NEAR(Y(), -3, 1e-3);
}

// The target of 9 is clamped to the edge at 3 and reported once, although the delegate was added
// twice. The animated move takes 0.5 s, or 30 frames, and reports along the way; 40 frames leave
// room for it to finish.
TEST_F(BaseScroll, SetContentOffsetClampsAndAnimatedNotifiesEveryStep) {
    Counter counter;
    view->AddPositionChangeDelegate(&counter);
    view->AddPositionChangeDelegate(&counter);  // once only
    view->SetContentOffset({0, 9}, false, 0);
    EXPECT_FLOAT_EQ(Y(), 3);
    EXPECT_EQ(counter.calls, 1);
    view->SetContentOffset({0, -9}, true, 0.5f);
    Frames(40);
    EXPECT_FLOAT_EQ(Y(), -3);
    EXPECT_GE(counter.calls, 30);
}

TEST_F(BaseScroll, GrowingTheContentDuringADragKeepsItsTopUnderTheFinger) {
    content->SetLocalPosition({0, 0});
    // An empty list of points only begins the drag, so the size changes while the finger is held
    // down.
    Drag(view, {585, 1266}, {});
    // Growing by 2 around the centre would lift the top by 1, so the centre has to drop to -1: -1
    // + 6 = 5, where the top was. The 100 pixels of the next drag then bring the centre back to 0
    // and the top to 6.
    view->SetContentSize({11.7f, 12});  // +2 units: the anchor moves by -1
    auto m = At({585, 1366}, {585, 1266});
    view->OnDrag(m);  // the finger went up 1 unit
    EXPECT_NEAR(Y(), 0, 1e-4);
    EXPECT_NEAR(Y() + 12 / 2.0f, 5 + 1, 1e-4);  // the top was at 5 and followed the finger
    view->StopScroll();
}

TEST_F(ScrollTest, TopOffsetLayoutStretchesTheViewToTheScreenBottom) {
    struct Top : BaseScrollView {
        // Set in the constructor because the layout is already done when AddComponent returns. The
        // top stays 2 above the middle and the bottom goes to -12.66, so the height becomes 14.66.
        Top() { TopOffsetLayout = true; }
    };
    auto* rect = Rect("view", nullptr, {11.7f, 4});  // centred: its top 2 units above the middle
    auto* top = rect->GetGameObject()->AddComponent<Top>();
    EXPECT_NEAR(top->GetViewSize().y, 25.32f - (12.66f - 2), 1e-4);
    EXPECT_NEAR(rect->LocalPosition().y + top->GetViewSize().y / 2, 2, 1e-4);        // the top edge stays
    EXPECT_NEAR(rect->LocalPosition().y - top->GetViewSize().y / 2, -12.66f, 1e-4);  // on the bottom
}

using Infrastructure::Layout::LayoutControl;

// Records the scene's layout for a screen of this aspect, as the scene camera's LayoutControl does.
void RecordScreen(float aspect) {
    // The record is static and is cleared by the fixture's destructor. A view picks it up when it
    // is laid out, so this has to be called before the view is made.
    const auto r = LayoutControl::Fit(aspect);
    LayoutControl::SetData(r.screenRatio, r.viewRatio, r.screenSize, r.currentHeight, r.heightRatio);
}

// A 11.7 x 4 view, inactive until its settings are made, with a 11.7 x 3 mask of its own.
template <class View>
View* MakeView(UiScrollMask** mask, const std::function<void(View*)>& settings) {
    auto* rect = RectTransform::Create("view");
    rect->SetSizeDelta({11.7f, 4});
    // On an active object the view would be laid out inside AddComponent, before the settings
    // could be applied.
    rect->GetGameObject()->SetActive(false);
    auto* maskRect = RectTransform::Create("mask", rect->GetGameObject());
    maskRect->SetSizeDelta({11.7f, 3});
    *mask = maskRect->GetGameObject()->AddComponent<UiScrollMask>();
    RectTransform::Create("content", rect->GetGameObject())->SetSizeDelta({11.7f, 10});
    auto* view = rect->GetGameObject()->AddComponent<View>();
    view->scrollsMask = *mask;
    settings(view);
    // Activating runs the layout, so callers may measure the view and its mask as soon as this
    // returns.
    rect->GetGameObject()->SetActive(true);
    return view;
}

// The component has to sit on an object with a RectTransform; with any other transform the cast
// gives null.
float HeightOf(engine::Component* c) {
    return SizeOf(dynamic_cast<RectTransform*>(c->GetTransform())).y;
}

// The ratio is 2800 / 2532, about 1.106, so the height of 4 becomes about 4.42. In this kind of
// view the mask takes the full height of the view, not its own 3 units stretched. With
// dontAutoLayout both keep their designed sizes.
TEST_F(ScrollTest, AutoLayoutStretchesTheDesignedHeightByTheLayoutRatioEvenWhenDelayed) {
    RecordScreen(1170.0f / 2800);  // a tall phone: heights stretch by 2800 / 2532
    const float ratio = LayoutControl::GetLayoutY(1);
    // Without a ratio clearly above one, the checks below would pass even if nothing were
    // stretched.
    ASSERT_GT(ratio, 1.05f);
    UiScrollMask* mask = nullptr;
    auto* view = MakeView<BaseScrollView>(&mask, [](BaseScrollView* v) { v->enableAutoLayoutDelay = true; });
    EXPECT_NEAR(HeightOf(view), 4 * ratio, 1e-4);
    EXPECT_NEAR(HeightOf(mask), 4 * ratio, 1e-4);
    // Gives the delayed layout time to run, so a second stretch would show up in the next check.
    Frames(2);
    EXPECT_NEAR(HeightOf(view), 4 * ratio, 1e-4) << "the delayed layout does not stretch it twice";
    auto* fixed = MakeView<BaseScrollView>(&mask, [](BaseScrollView* v) { v->dontAutoLayout = true; });
    EXPECT_FLOAT_EQ(HeightOf(fixed), 4);
    EXPECT_FLOAT_EQ(HeightOf(mask), 3);
}

// Unlike the base view, this one scales the mask from its own height, 3 to about 3.32. Activating
// it again repeats the layout, which has to start from the designed height: stretching the current
// one would give about 4.89 instead of 4.42.
TEST_F(ScrollTest, AScrollViewStretchesItsHeightAndMaskAndARelayoutKeepsThem) {
    RecordScreen(1170.0f / 2800);
    const float ratio = LayoutControl::GetLayoutY(1);
    UiScrollMask* mask = nullptr;
    auto* view = MakeView<UiScrollView>(&mask, [](UiScrollView* v) { v->onEnableRelayout = true; });
    EXPECT_NEAR(view->GetViewSize().y, 4 * ratio, 1e-4);
    EXPECT_NEAR(HeightOf(mask), 3 * ratio, 1e-4) << "the mask grows by the same factor";
    view->GetGameObject()->SetActive(false);
    view->GetGameObject()->SetActive(true);
    EXPECT_NEAR(view->GetViewSize().y, 4 * ratio, 1e-4);
    EXPECT_NEAR(HeightOf(mask), 3 * ratio, 1e-4);
}

TEST_F(ScrollTest, OnAPadAPadLayoutViewFillsTheScreenAndElsewhereKeepsItsSize) {
    auto pad = [](UiScrollView* v) {
        v->dontAutoLayout = true;
        v->isPadAutoLayout = true;
    };
    UiScrollMask* mask = nullptr;
    // Built before any screen is recorded, so it is laid out with the default data and the pad
    // flag has no effect.
    auto* phone = MakeView<UiScrollView>(&mask, pad);
    EXPECT_FLOAT_EQ(phone->GetViewSize().y, 4) << "the standard phone is no pad";
    RecordScreen(0.75f);
    const auto screen = LayoutControl::GetScreenSize();
    auto* tablet = MakeView<UiScrollView>(&mask, pad);
    EXPECT_NEAR(tablet->GetViewSize().x, screen.x, 1e-4);
    EXPECT_NEAR(tablet->GetViewSize().y, screen.y, 1e-4);
    EXPECT_NEAR(SizeOf(dynamic_cast<RectTransform*>(mask->GetTransform())).x, screen.x, 1e-4);
    // The mask keeps its share of the view, 3 of 4 units, so it ends at three quarters of the
    // screen height.
    EXPECT_NEAR(HeightOf(mask), 3 * screen.y / 4, 1e-4);
}

struct TopCase {
    std::string name;
    float aspect;  // of the screen
    bool notch;    // a top inset in the safe area
    float height;  // of the view afterwards
};
// Lets googletest print a failing case by its name instead of as raw bytes.
std::ostream& operator<<(std::ostream& os, const TopCase& c) {
    return os << c.name;
}

class TopOffsets : public ScrollTest, public ::testing::WithParamInterface<TopCase> {};

// A 4-unit view centred on the screen with TopOffset 1: its top is 10.66 below the standard top.
TEST_P(TopOffsets, OnlyAShortScreenWithoutATopInsetRaisesTheTop) {
    const auto& c = GetParam();
    RecordScreen(c.aspect);
    // The fixture's screen is 2532 pixels high, so a safe area of 2400 leaves 132 pixels free at
    // the top. It has to be set before the view is added and laid out.
    if (c.notch) engine::ui::Screen::SetSafeArea({0, 0, 1170, 2400});
    struct Top : BaseScrollView {
        Top() {
            TopOffsetLayout = true;
            TopOffset = 1;
            // Switches the ratio stretch off, so the height comes from the top offset alone.
            dontAutoLayout = true;
        }
    };
    auto* rect = Rect("view", nullptr, {11.7f, 4});
    auto* top = rect->GetGameObject()->AddComponent<Top>();
    const float screen = LayoutControl::GetScreenSize().y;
    EXPECT_NEAR(top->GetViewSize().y, c.height, 1e-3);
    EXPECT_NEAR(rect->LocalPosition().y - c.height / 2, -screen / 2, 1e-4) << "on the screen's bottom";
}

// The standard screen is 25.32 high, and the view's top lies 12.66 - 2 = 10.66 below its top edge.
// That distance is kept on the tall screen, giving 14.66. On the 20.48 screen TopOffset takes 1
// off it, giving 20.48 - 9.66 = 10.82, but with a notch the distance stays and the height is 9.82.
// The case names become part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Cases, TopOffsets,
                         ::testing::Values(TopCase{"TallScreen", 1170.0f / 2532, false, 25.32f - 10.66f},
                                           TopCase{"ShortScreen", 1170.0f / 2048, false, 20.48f - 9.66f},
                                           TopCase{"ShortScreenWithANotch", 1170.0f / 2048, true,
                                                   20.48f - 10.66f}),
                         [](const auto& info) { return info.param.name; });

struct AngleCase {
    std::string name;
    float degrees;  // from +x, counter-clockwise
    UiDragDirectionController::DragDirection expected;
};
std::ostream& operator<<(std::ostream& os, const AngleCase& c) {
    return os << c.name;
}

class DragAngles : public ScrollTest, public ::testing::WithParamInterface<AngleCase> {};

// Moves the pointer 50 pixels from the press at the given angle. The direction is kept in static
// state, so it is read back from the controller and not from a view.
TEST_P(DragAngles, TheBandIsThirtyAboveAndFortyBelowTheAxis) {
    const auto& c = GetParam();
    float r = c.degrees * 3.14159265f / 180;
    PointerEventData begin;
    begin.position = {500, 500};
    UiDragDirectionController::OnBeginDrag(begin);
    PointerEventData move;
    move.position = {500 + 50 * std::cos(r), 500 + 50 * std::sin(r)};
    UiDragDirectionController::OnDrag(move);
    EXPECT_EQ(UiDragDirectionController::CurrentDragDirection(), c.expected);
}

using Dir = UiDragDirectionController::DragDirection;
// The band is mirrored on the left side: 160 degrees is 20 above the axis and 215 is 35 below it,
// both horizontal. To the right, 35 above is already vertical while 35 below is still inside the
// 40.
INSTANTIATE_TEST_SUITE_P(Cases, DragAngles,
                         ::testing::Values(AngleCase{"Right", 0, Dir::Horizontal},
                                           AngleCase{"ThirtyFiveAbove", 35, Dir::Vertical},
                                           AngleCase{"ThirtyFiveBelow", -35, Dir::Horizontal},
                                           AngleCase{"FortyFiveBelow", -45, Dir::Vertical},
                                           AngleCase{"LeftTwentyAbove", 160, Dir::Horizontal},
                                           AngleCase{"LeftThirtyFiveBelow", 215, Dir::Horizontal},
                                           AngleCase{"Up", 90, Dir::Vertical}),
                         [](const auto& info) { return info.param.name; });

TEST_F(BaseScroll, AMostlyHorizontalDragLeavesAVerticalViewWhereItIs) {
    view->SetContentLocalPosition();
    // 22 degrees below the axis lies within the horizontal band. The pointer also drops about 37
    // pixels, which would move the content by 0.37 units if the drag were accepted.
    float r = -22 * 3.14159265f / 180;
    Drag(view, {585, 1266}, {{585 + 100 * std::cos(r), 1266 + 100 * std::sin(r)}, {785, 1180}});
    EXPECT_FLOAT_EQ(Y(), -3);
    // The end of that drag is refused: the next view still sees the decided direction.
    EndAt(view, {785, 1180}, {585, 1266});
    EXPECT_TRUE(BaseScrollView::IsDrag());
    view->StopScroll();
}

// UiScrollView: the stronger deceleration and the end-of-scrolling handlers.
class ScrollView : public ScrollTest {
protected:
    // The edge is (40 - 4) / 2 = 18, far enough away that the slow speeds used in these tests end
    // by decay and not at an edge.
    ScrollView() {
        auto* viewRect = Rect("view", nullptr, {11.7f, 4});
        content = Rect("content", viewRect->GetGameObject(), {11.7f, 40});
        view = viewRect->GetGameObject()->AddComponent<UiScrollView>();
        view->horizontal = false;
        view->SetContentSize({11.7f, 40});
        view->AddScrollHandler(&handler);
    }
    struct Handler : IScrollHandler {
        int ends = 0;
        void ScrollViewDidEndScrolling() override { ++ends; }
    } handler;
    UiScrollView* view = nullptr;
    RectTransform* content = nullptr;
};

// The speed keeps 0.15 of itself per second, so 2 becomes 0.3 after 60 frames, still above the
// limit of 0.1. It gets there after about 1.6 s, within the next 120 frames, and the remaining
// frames must not report the end again.
TEST_F(ScrollView, FreeSpeedDecaysToFifteenPercentInASecond) {
    view->SetVelocity({0, 2});
    Frames(60);
    EXPECT_NEAR(view->Velocity().y, 0.3f, 1e-3);
    EXPECT_EQ(handler.ends, 0);
    Frames(120);
    EXPECT_EQ(handler.ends, 1);  // told once as the speed sum falls to 0.1
}

TEST_F(ScrollView, ASlowDragEndTellsTheHandlersAtOnce) {
    Drag(view, {585, 1266}, {{585, 1300}});
    // Replaces whatever speed the drag left. The sum of 0.05 and 0.04 is under the 0.1 limit, so
    // OnEndDrag itself reports the end and no frame has to run.
    view->SetVelocity({0.05f, 0.04f});
    EndAt(view, {585, 1300}, {585, 1266});
    EXPECT_EQ(handler.ends, 1);
    EXPECT_FALSE(UiScrollView::IsDrag());
}

// Refuses every drag, whatever the positions.
struct Blocking : UiScrollView {
    bool CheckNeedBlockDrag(Vector2, Vector2) override { return true; }
};

TEST_F(ScrollTest, ABlockedDragLeavesTheContentAndItsEndDoesNothing) {
    auto* viewRect = Rect("view", nullptr, {11.7f, 4});
    auto* content = Rect("content", viewRect->GetGameObject(), {11.7f, 40});
    auto* view = viewRect->GetGameObject()->AddComponent<Blocking>();
    view->horizontal = false;
    view->SetContentSize({11.7f, 40});
    Drag(view, {585, 1266}, {{585, 1300}, {585, 1400}});
    EXPECT_FLOAT_EQ(content->LocalPosition().y, 0);
    EndAt(view, {585, 1400}, {585, 1266});
    // The end of a blocked drag returns before clearing the flag. It is static, so the test clears
    // it by hand.
    EXPECT_TRUE(UiScrollView::IsDrag());
    UiScrollView::SetIsDrag(false);
}

// A drag moves the content as far as the pointer went, on a canvas drawn in layout units (100
// pixels a unit) as on one drawn in pixels, and under a node that scales its units (a table laid
// out in units inside a popup laid out in pixels), for both kinds of scroll view.
TEST_F(ScrollTest, TheContentFollowsThePointerWhateverTheCanvasScale) {
    auto* events = engine::GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
    struct Case {
        const char* what;
        float canvasScale, nodeScale;
        bool table;
    };
    const Case cases[] = {
        {"list, canvas in units", 100, 1, false},         {"list, canvas in pixels", 1, 1, false},
        {"list, node of 30 pixels a unit", 1, 30, false}, {"table, canvas in units", 100, 1, true},
        {"table, canvas in pixels", 1, 1, true},          {"table, node of 30 pixels a unit", 1, 30, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Pixels per unit of the content. Sizes are divided by it, so the view covers the same
        // 1170 x 400 pixels in every case, and distances are multiplied by it to get pixels back:
        // at 30 pixels a unit, a move of 150 pixels is 5 units.
        const float scale = c.canvasScale * c.nodeScale;
        auto* canvasRect = RectTransform::Create("Canvas");
        canvasRect->GetGameObject()->AddComponent<engine::ui::Canvas>()->SetScaleFactor(c.canvasScale);
        canvasRect->GetGameObject()->AddComponent<engine::ui::GraphicRaycaster>();
        // 400 pixels high, whatever the scale.
        auto* viewRect = Rect("view", canvasRect->GetGameObject(), {1170 / scale, 400 / scale});
        viewRect->localScale = {c.nodeScale, c.nodeScale, 1};
        viewRect->GetGameObject()->AddComponent<engine::ui::Image>();
        auto* content = Rect("content", viewRect->GetGameObject(), {1170 / scale, 4000 / scale});
        if (c.table) {
            auto* view = viewRect->GetGameObject()->AddComponent<BaseScrollView>();
            view->horizontal = false;
            view->Init();
            view->ContentHeight = 4000 / scale;
            view->SetContentSize({1170 / scale, 4000 / scale});
        } else {
            auto* view = viewRect->GetGameObject()->AddComponent<UiScrollView>();
            view->horizontal = false;
            view->dontAutoLayout = true;
            view->SetContentSize({1170 / scale, 4000 / scale});
        }
        const float start = content->LocalPosition().y;
        const Vector2 from{585, 1266};
        events->InjectPointerDown(from);
        engine.Tick(kFrame);
        // Fifteen moves of 10 pixels, one per frame, add up to 150. The content can travel (4000 -
        // 400) / 2 = 1800 pixels to either side of the centre, so no rubber band takes part.
        for (int i = 1; i <= 15; ++i) {
            events->InjectPointerMove({from.x, from.y + 10.0f * static_cast<float>(i)});
            engine.Tick(kFrame);
        }
        // Measured while held: the drag starts past the press's threshold, then keeps to the pointer.
        const float moved = (content->LocalPosition().y - start) * scale;
        EXPECT_GT(moved, 130);
        EXPECT_LE(moved, 150.5f);
        events->InjectPointerUp({from.x, from.y + 150});
        engine.Tick(kFrame);
        // The next case puts its canvas over the same pixels, so this one has to be gone before
        // the next press.
        engine::Object::Destroy(canvasRect->GetGameObject());
        engine.Tick(kFrame);
    }
}

}  // namespace
}  // namespace Corvane::UI::testing
