#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "ui_kit/scroll/base_scroll_view.h"
#include "ui_kit/scroll/ui_scroll_view.h"
#include "ui_kit/tests/scroll_fixture.h"

namespace Corvane::UI::testing {
namespace {

// A 4-unit-high vertical view holding a 10-unit-high content (edge 3).
class BaseScroll : public ScrollTest {
protected:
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

struct Counter : IBaseScrollViewPositionChange {
    int calls = 0;
    void OnScrollViewContentPositionChange() override { ++calls; }
};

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
    EXPECT_NEAR(2 - RubberDelta(2, 4), 0.712f, 1e-3);
}

TEST_F(BaseScroll, WithoutOverScrollADragStopsAtTheEdgeAndInertiaLeavesItThere) {
    view->EnableOverScroll = false;
    view->SetContentLocalPosition();
    Drag(view, {585, 1266}, {{585, 1166}, {585, 966}});
    EXPECT_FLOAT_EQ(Y(), -3);
    EndAt(view, {585, 966}, {585, 1266});
    content->SetLocalPosition({0, 2.99f});
    view->SetVelocity({0, 10});
    Frames(1);
    EXPECT_FLOAT_EQ(Y(), 2.99f);  // the step would leave the range: nothing moves
}

TEST_F(BaseScroll, ReleasedInsideTheRangeTheSpeedDecaysWithTheManualClock) {
    view->SetContentSize({11.7f, 400});
    content->SetLocalPosition({0, 0});
    view->SetVelocity({0, 10});
    Frames(60);
    EXPECT_NEAR(view->Velocity().y, 10 * 0.008f, 1e-3);
    Frames(60);
    EXPECT_FLOAT_EQ(view->Velocity().y, 0);  // 0.08 decays below 0.01 and stops
    float y = Y();
    Frames(5);
    EXPECT_FLOAT_EQ(Y(), y);
}

TEST_F(BaseScroll, ReleasedBeyondAnEdgeItSpringsBackOntoTheEdge) {
    content->SetLocalPosition({0, -4});
    Frames(120);
    EXPECT_NEAR(Y(), -3, 1e-3);
}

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
    Drag(view, {585, 1266}, {});
    view->SetContentSize({11.7f, 12});  // +2 units: the anchor moves by -1
    auto m = At({585, 1366}, {585, 1266});
    view->OnDrag(m);  // the finger went up 1 unit
    EXPECT_NEAR(Y(), 0, 1e-4);
    EXPECT_NEAR(Y() + 12 / 2.0f, 5 + 1, 1e-4);  // the top was at 5 and followed the finger
    view->StopScroll();
}

TEST_F(ScrollTest, TopOffsetLayoutStretchesTheViewToTheScreenBottom) {
    struct Top : BaseScrollView {
        Top() { TopOffsetLayout = true; }
    };
    auto* rect = Rect("view", nullptr, {11.7f, 4});  // centred: its top 2 units above the middle
    auto* top = rect->GetGameObject()->AddComponent<Top>();
    EXPECT_NEAR(top->GetViewSize().y, 25.32f - (12.66f - 2), 1e-4);
    EXPECT_NEAR(rect->LocalPosition().y + top->GetViewSize().y / 2, 2, 1e-4);        // the top edge stays
    EXPECT_NEAR(rect->LocalPosition().y - top->GetViewSize().y / 2, -12.66f, 1e-4);  // on the bottom
}

struct AngleCase {
    std::string name;
    float degrees;  // from +x, counter-clockwise
    UiDragDirectionController::DragDirection expected;
};
std::ostream& operator<<(std::ostream& os, const AngleCase& c) {
    return os << c.name;
}

class DragAngles : public ScrollTest, public ::testing::WithParamInterface<AngleCase> {};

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
    view->SetVelocity({0.05f, 0.04f});
    EndAt(view, {585, 1300}, {585, 1266});
    EXPECT_EQ(handler.ends, 1);
    EXPECT_FALSE(UiScrollView::IsDrag());
}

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
    EXPECT_TRUE(UiScrollView::IsDrag());
    UiScrollView::SetIsDrag(false);
}

}  // namespace
}  // namespace Corvane::UI::testing
