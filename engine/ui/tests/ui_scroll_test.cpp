#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/tests/test_support.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/raycaster.h"
#include "engine/ui/scroll_rect.h"

namespace engine::testing {
namespace {

using ui::RectTransform;
using ui::ScrollRect;
using ui::Vector2;

constexpr double kFrame = 1 / 60.0;

// A 400 x 400 vertical scroll view centred at (540, 960) on a 1080 x 1920 screen, its content
// as wide as the view, hung from the view's top edge.
class UiScroll : public EngineTest {
protected:
    UiScroll() {
        auto* canvas = RectTransform::Create("Canvas");
        canvas->GetGameObject()->AddComponent<ui::Canvas>();
        canvas->GetGameObject()->AddComponent<ui::GraphicRaycaster>();
        events = GameObject::Create("EventSystem")->AddComponent<ui::EventSystem>();

        view = RectTransform::Create("scroll", canvas->GetGameObject());
        view->SetAnchorMin({0, 0});
        view->SetAnchorMax({0, 0});
        view->SetAnchoredPosition({540, 960});
        view->SetSizeDelta({400, 400});
        view->GetGameObject()->AddComponent<ui::Image>();
        view->GetGameObject()->AddComponent<ui::RectMask2D>();
        scroll = view->GetGameObject()->AddComponent<ScrollRect>();

        content = RectTransform::Create("content", view->GetGameObject());
        content->SetAnchorMin({0, 1});
        content->SetAnchorMax({1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 1200});
        content->GetGameObject()->AddComponent<ui::Image>();
        scroll->SetContent(content);
        scroll->SetHorizontal(false);
        scroll->SetVertical(true);
        scroll->onValueChanged.Add([this](Vector2 v) { reported.push_back(v.y); });
    }

    float Y() const { return content->AnchoredPosition().y; }

    // Press at `from`, then one move per frame by `step`, without releasing.
    void Hold(Vector2 from, Vector2 step, int moves) {
        events->InjectPointerDown(from);
        engine.Tick(kFrame);
        for (int i = 1; i <= moves; ++i) {
            events->InjectPointerMove(from + step * static_cast<float>(i));
            engine.Tick(kFrame);
        }
    }
    void Release(Vector2 at) {
        events->InjectPointerUp(at);
        engine.Tick(kFrame);
    }

    ui::EventSystem* events = nullptr;
    RectTransform* view = nullptr;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
    std::vector<float> reported;
};

TEST_F(UiScroll, DraggedPastItsEdgeItStretchesThenSpringsBackAndSettles) {
    // Pulled down 250 px from the top; the drag starts with the first move (25 px), so 225 px
    // count.
    Hold({540, 960}, {0, -25}, 10);
    EXPECT_TRUE(scroll->IsDragging());
    float stretched = Y();
    EXPECT_NEAR(stretched, -ScrollRect::RubberDelta(225, 400), 0.01);
    EXPECT_LT(std::abs(stretched), 225 / 2.0f);  // lags well behind the finger

    Release({540, 710});
    EXPECT_FALSE(scroll->IsDragging());
    int frames = 0;
    float previous = Y();
    bool settled = engine.RunUntil(
        [&] {
            EXPECT_LE(Y(), 1e-3f) << "overshot the edge at frame " << frames;
            if (frames == 30) {
                EXPECT_LT(std::abs(Y()), 1) << "not back within half a second";
            }
            bool still = frames > 0 && Y() == previous;
            previous = Y();
            ++frames;
            return still;
        },
        300, kFrame);
    ASSERT_TRUE(settled);
    EXPECT_GT(frames, 30);
    EXPECT_NEAR(Y(), 0, 2e-3);  // the spring stops within a thousandth of a pixel
    EXPECT_EQ(scroll->Velocity(), Vector2{});
    float rest = Y();
    engine.RunFrames(10, kFrame);
    EXPECT_EQ(Y(), rest);
    ASSERT_FALSE(reported.empty());
    EXPECT_NEAR(reported.back(), 1, 1e-3);  // back at the top
}

TEST_F(UiScroll, AfterAFlickTheContentCoastsWithDecayingSpeed) {
    content->SetSizeDelta({0, 4000});
    content->SetAnchoredPosition({0, 1000});
    // An upward flick of 30 px a frame.
    Hold({540, 800}, {0, 30}, 8);
    Release({540, 1040});
    Vector2 v0 = scroll->Velocity();
    ASSERT_GT(v0.y, 900);
    EXPECT_EQ(v0.x, 0);
    float atRelease = Y();
    engine.RunFrames(60, kFrame);
    EXPECT_GT(Y(), atRelease + 100);  // kept moving after the release
    // A second of free movement leaves the deceleration rate's part of the speed.
    EXPECT_NEAR(scroll->Velocity().y / v0.y, 0.135, 1e-3);
    ASSERT_TRUE(engine.RunUntil([&] { return scroll->Velocity() == Vector2{}; }, 600, kFrame));
    float stop = Y();
    engine.RunFrames(5, kFrame);
    EXPECT_EQ(Y(), stop);
    EXPECT_LT(stop, 3600);  // it stopped inside the range, the spring not needed

    // Without inertia it stops where it is let go.
    scroll->SetInertia(false);
    Hold({540, 800}, {0, 30}, 8);
    Release({540, 1040});
    float letGo = Y();
    engine.RunFrames(30, kFrame);
    EXPECT_EQ(Y(), letGo);
}

struct MovementCase {
    const char* name;
    ScrollRect::MovementType type;
    float whileHeld;
    float afterwards;
    friend void PrintTo(const MovementCase& c, std::ostream* os) { *os << c.name; }
};

class UiScrollMovement : public UiScroll, public ::testing::WithParamInterface<MovementCase> {};

TEST_P(UiScrollMovement, PullPastTheTop) {
    scroll->SetMovementType(GetParam().type);
    scroll->SetInertia(false);
    Hold({540, 960}, {0, -25}, 10);
    EXPECT_NEAR(Y(), GetParam().whileHeld, 0.01);
    Release({540, 710});
    engine.RunFrames(60, kFrame);
    EXPECT_NEAR(Y(), GetParam().afterwards, 0.05);
}

INSTANTIATE_TEST_SUITE_P(
    UiScroll, UiScrollMovement,
    ::testing::Values(MovementCase{"Elastic", ScrollRect::MovementType::Elastic,
                                   -ScrollRect::RubberDelta(225, 400), 0},
                      MovementCase{"Clamped", ScrollRect::MovementType::Clamped, 0, 0},
                      MovementCase{"Unrestricted", ScrollRect::MovementType::Unrestricted, -225, -225}),
    [](const ::testing::TestParamInfo<MovementCase>& info) { return std::string(info.param.name); });

TEST_F(UiScroll, WheelAndNormalizedPositionMoveTheContent) {
    scroll->SetScrollSensitivity(10);
    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    events->InjectScroll({540, 960}, {0, -3});  // wheel down: further down the list
    engine.Tick(kFrame);
    EXPECT_NEAR(Y(), 30, 1e-3);
    events->InjectScroll({540, 960}, {0, 10});  // wheel up past the top: clamped
    engine.Tick(kFrame);
    EXPECT_NEAR(Y(), 0, 1e-3);
    // Outside the view the wheel reaches nothing.
    events->InjectScroll({100, 100}, {0, -3});
    engine.Tick(kFrame);
    EXPECT_NEAR(Y(), 0, 1e-3);

    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1, 1e-4);
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(Y(), 800, 1e-3);  // the content's bottom on the view's bottom
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0, 1e-4);
    scroll->SetVerticalNormalizedPosition(0.25f);
    EXPECT_NEAR(Y(), 600, 1e-3);

    // Content shorter than the view cannot scroll: it stays at the top.
    content->SetSizeDelta({0, 300});
    content->SetAnchoredPosition({0, 0});
    events->InjectScroll({540, 960}, {0, -3});
    engine.RunFrames(30, kFrame);
    EXPECT_NEAR(Y(), 0, 1e-3);
}

TEST_F(UiScroll, AButtonInTheContentClicksOnATapButNotOnADrag) {
    auto* item = RectTransform::Create("item", content->GetGameObject());
    item->SetAnchorMin({0.5f, 1});
    item->SetAnchorMax({0.5f, 1});
    item->SetAnchoredPosition({0, -100});  // centred 100 px below the view's top: y = 1060
    item->SetSizeDelta({300, 100});
    item->GetGameObject()->AddComponent<ui::Image>();
    auto* button = item->GetGameObject()->AddComponent<ui::Button>();
    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });

    events->InjectPointerDown({540, 1060});
    events->InjectPointerUp({540, 1060});
    engine.Tick(kFrame);
    EXPECT_EQ(clicks, 1);

    Hold({540, 1060}, {0, 20}, 5);
    EXPECT_FALSE(button->IsPressed());
    Release({540, 1160});
    EXPECT_EQ(clicks, 1);
    EXPECT_GT(Y(), 50);

    // Scrolled out of the view, it is clipped away and cannot be tapped.
    scroll->SetVerticalNormalizedPosition(0);
    events->InjectPointerDown({540, 1060});
    events->InjectPointerUp({540, 1060});
    engine.Tick(kFrame);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace engine::testing
