// Pins and their guides: pulls refused by a dependency, the ids the scene view hears, the
// open/close pin's round trip, swipes judged by direction and speed, and the two guides.
#include "pull_pins/runtime/pins.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/collider2d.h"
#include "engine/ui/event_system.h"
#include "pull_pins/runtime/tests/level_fixture.h"

namespace ArtPullPins::Raw {
namespace {

using engine::Vector3;

// Builds pins under the inactive root and drives them with injected pointer events and stepped
// frames. Pins have to be made before Play, which hands the view only to the setters it finds at
// that moment.
class PinsTest : public testing::LevelTest {
protected:
    void SetUp() override {
        root = Level();
        Controller(root);
        view = View();
    }
    // A pin lying along its own x axis, 2 long, at `at`, turned by `degrees`.
    template <class P>
    P* Pin(const std::string& id, Vector3 at, float degrees = 0) {
        auto* go = engine::GameObject::Create(id, root);
        go->GetTransform()->localPosition = at;
        go->GetTransform()->localRotation = degrees;
        go->AddComponent<engine::physics::BoxCollider2D>()->SetSize({2, 0.2f});
        go->AddComponent<engine::ui::SpriteRenderer>()->SetSize({2, 0.2f});
        auto* pin = go->AddComponent<P>();
        pin->pinId = id;
        // The touch surface is an object of its own, reachable while the pin lets bodies by.
        auto* touch = engine::GameObject::Create("touch", go);
        auto* surface = touch->AddComponent<engine::physics::BoxCollider2D>();
        // Three times as thick as the pin's own box: a touch counts up to 0.3 from the axis
        // instead of 0.1. Being a trigger, it does not block bodies.
        surface->SetSize({2, 0.6f});
        surface->SetIsTrigger(true);
        pin->touchArea = touch->AddComponent<TouchArea>();
        auto* guide = engine::GameObject::Create("guide", go)->AddComponent<PinGuide>();
        guide->pin = go->GetComponent<engine::ui::SpriteRenderer>();
        guide->back = engine::GameObject::Create("back", guide->GetGameObject())
                          ->AddComponent<engine::ui::SpriteRenderer>();
        guide->front = engine::GameObject::Create("front", guide->GetGameObject())
                           ->AddComponent<engine::ui::SpriteRenderer>();
        // Added to the pin's length of 2, these give a back sprite 2.2 long and a front sprite 2.1
        // long.
        guide->backAddLength = 0.2f;
        guide->frontAddLenght = 0.1f;
        pin->pinGuide = guide;
        return pin;
    }
    // The frame lets the behaviours start before the setters receive the view. Actions are only
    // recorded once the view has been set.
    void Play() {
        root->SetActive(true);
        Frames(1);
        for (auto* setter : root->GetComponentsInChildren<IArtPpScenePrefabSetter>()) setter->Set(view);
    }
    // A tap through the event system at a world point (world units are screen pixels here).
    void Tap(float x, float y) {
        // Down and up come at one point with no frame between them, so there is no drag and no
        // time passes.
        events->InjectPointerDown({x, y});
        events->InjectPointerUp({x, y});
        Frames(1);
    }
    // A drag from `from` in `steps` frames of `step` pixels toward `degrees`.
    void SwipeOn(engine::ui::Vector2 from, float degrees, int steps = 4, float step = 30) {
        // With the defaults the finger covers 4 x 30 = 120 pixels in four frames, or 1800 pixels a
        // second. Each move gets a frame of its own because a swipe is refused when no time has
        // passed since the last drag event.
        const float a = degrees * 3.14159265f / 180;
        events->InjectPointerDown(from);
        Frames(1);
        engine::ui::Vector2 p = from;
        for (int i = 0; i < steps; ++i) {
            p = {p.x + std::cos(a) * step, p.y + std::sin(a) * step};
            events->InjectPointerMove(p);
            Frames(1);
        }
        events->InjectPointerUp(p);
        Frames(1);
    }
    Vector3 At(DefaultPin* pin) { return pin->GetTransform()->localPosition; }

    engine::GameObject* root = nullptr;
    testing::SceneViewRecorder* view = nullptr;
    // Initialised after the LevelTest base, so the engine already exists. It is not a child of the
    // level root, so the root being inactive does not switch it off.
    engine::ui::EventSystem* events =
        engine::GameObject::Create("events")->AddComponent<engine::ui::EventSystem>();
};

// State and collider change in the frame of the tap, while the slide and fade take up to 0.35 s
// more. The pin ends at x = 102, which is 2 along its axis, and its object is then inactive. An
// empty id is replaced by "null" on the pin itself as well as in the reported action.
TEST_F(PinsTest, APulledRemovablePinSlidesFadesGoesAndReportsItsId) {
    auto* pin = Pin<RemovablePin>("7", {100, 100, 0});
    auto* unnamed = Pin<RemovablePin>("", {100, 300, 0});
    Play();
    Tap(100, 100);
    EXPECT_EQ(pin->State, PinState::Open);
    EXPECT_FALSE(pin->GetComponent<engine::physics::Collider2D>()->Enabled());
    EXPECT_EQ(acts->acts, std::vector<ArtCore::ActType>{ArtCore::ActType::TileMinigamePullpins});
    Seconds(0.35);
    EXPECT_NEAR(At(pin).x, 102, 1e-3);
    EXPECT_FALSE(pin->GetGameObject()->ActiveSelf());
    Tap(100, 300);
    EXPECT_EQ(view->Uris(),
              (std::vector<std::string>{"actionOnPullOnePin?id=7", "actionOnPullOnePin?id=null"}));
    EXPECT_EQ(unnamed->pinId, "null");
}

// The second pin may move only while the first is Open. A refused pull still runs the callback and
// sets HasOperated, so both tell of an attempt and not of a success; the act and the view's action
// come only with a real pull.
TEST_F(PinsTest, ARefusedPullShakesBackHidesTheGuideAndTheArrowButReportsNothing) {
    auto* first = Pin<RemovablePin>("1", {100, 100, 0});
    auto* second = Pin<RemovablePin>("2", {100, 300, 0});
    second->dependencyPin = first;
    second->dependencyPinState = PinState::Open;
    int callbacks = 0;
    second->OperateCallback() = [&] { ++callbacks; };
    Play();
    second->ShowGuide();
    // 0.1 s is half of the guide's first 0.2 s rise, so the tap arrives in the middle of a blink
    // and the zero alpha checked below comes from the tap.
    Frames(6);
    Tap(100, 300);
    EXPECT_EQ(callbacks, 1);
    EXPECT_TRUE(second->HasOperated());
    EXPECT_EQ(second->State, PinState::Close);
    EXPECT_TRUE(acts->acts.empty());
    EXPECT_TRUE(view->actions.empty());
    EXPECT_EQ(second->pinGuide->back->Alpha(), 0);
    Frames(2);
    EXPECT_NE(At(second).x, 100);  // on its way to the shake point
    Seconds(0.4);
    EXPECT_EQ(At(second), (Vector3{100, 300, 0}));
    // Once the first is out the second may go.
    Tap(100, 100);
    // Only one frame has passed since the first pin was tapped. The dependency looks at State,
    // which is Open at once, so the second pin need not wait for the first one's slide to end.
    Tap(100, 300);
    EXPECT_EQ(view->Uris(), (std::vector<std::string>{"actionOnPullOnePin?id=1", "actionOnPullOnePin?id=2"}));
}

// Turned by 90 degrees, the pin's axis points up, so moveLength takes it from y = 100 to 101.5.
// The touch area's direction starts at 90 and becomes 270 once the pin is out, so the next swipe
// has to go the opposite way.
TEST_F(PinsTest, AnOpenClosePinGoesOutAndBackReportingEachUse) {
    auto* pin = Pin<OpenClosePin>("door", {100, 100, 0}, 90);
    pin->moveLength = 1.5f;
    Play();
    EXPECT_EQ(pin->touchArea->degreeZ, 90);
    Tap(100, 100);
    EXPECT_EQ(pin->State, PinState::Animating);
    EXPECT_FALSE(pin->GetComponent<engine::physics::Collider2D>()->Enabled());
    Seconds(0.35);
    EXPECT_EQ(pin->State, PinState::Open);
    EXPECT_NEAR(At(pin).y, 101.5, 1e-3);
    EXPECT_EQ(pin->touchArea->degreeZ, 270);
    // The surface has moved with the pin and now spans y from 100.5 to 102.5; a tap at the old
    // centre, y = 100, would miss it.
    Tap(100, 101.5f);
    // The collider comes back on as the return starts, not when it ends, so the pin is solid while
    // it slides in.
    EXPECT_TRUE(pin->GetComponent<engine::physics::Collider2D>()->Enabled());
    Seconds(0.35);
    EXPECT_EQ(pin->State, PinState::Close);
    EXPECT_EQ(At(pin), (Vector3{100, 100, 0}));
    EXPECT_EQ(view->Uris(),
              (std::vector<std::string>{"actionOnPullOnePin?id=door", "actionOnPullOnePin?id=door"}));
    EXPECT_EQ(acts->acts.size(), 2u);
}

// `dependencyHeld` says whether the gate is still in the required state at the second tap;
// `shakes` is the expected outcome.
struct SlidingTapCase {
    const char* name;
    bool dependencyHeld;
    bool shakes;
};

// PinsTest derives from a plain gtest Test, so the parameter has to come through
// WithParamInterface.
class TapWhileSliding : public PinsTest, public ::testing::WithParamInterface<SlidingTapCase> {};

// The first tap starts the slide while the gate is Close, as required. With the dependency still
// met, a second tap in mid-slide is ignored and the slide finishes. With it lost, the tap is a
// refused pull whose shake replaces the slide, so the pin ends in, Close and solid. Neither adds a
// second action.
TEST_P(TapWhileSliding, DoesNothingOrShakes) {
    auto* gate = Pin<OpenClosePin>("gate", {100, 400, 0});
    auto* pin = Pin<OpenClosePin>("door", {100, 100, 0});
    pin->moveLength = 1;
    pin->dependencyPin = gate;
    pin->dependencyPinState = PinState::Close;
    Play();
    Tap(100, 100);
    ASSERT_EQ(pin->State, PinState::Animating);
    // Set directly instead of by a tap, so the gate reports nothing and the single action counted
    // below is the door's.
    if (!GetParam().dependencyHeld) gate->State = PinState::Open;
    // x = 100.5 is on the surface throughout the slide: it spans 99 to 101 at the start and 100 to
    // 102 at the end.
    Tap(100.5f, 100);
    EXPECT_EQ(view->actions.size(), 1u);
    // A shake ends where the pin sits when in; a slide ends pulled out.
    Seconds(0.5);
    EXPECT_EQ(pin->State, GetParam().shakes ? PinState::Close : PinState::Open);
    EXPECT_EQ(pin->GetComponent<engine::physics::Collider2D>()->Enabled(), GetParam().shakes);
    EXPECT_NEAR(At(pin).x, GetParam().shakes ? 100 : 101, 1e-3);
}

const SlidingTapCase kSlidingTaps[] = {{"DependencyHeld", true, false}, {"DependencyLost", false, true}};
// The name becomes part of the test's name, so it must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, TapWhileSliding, ::testing::ValuesIn(kSlidingTaps),
                         [](const auto& info) { return info.param.name; });

// Activation alone does this; no frame is run. DefaultLocalPosition keeps the closed place, x =
// 100, although the pin already sits at 101.
TEST_F(PinsTest, ADefaultOpenPinStartsOutTurnedRound) {
    auto* pin = Pin<OpenClosePin>("door", {100, 100, 0});
    pin->moveLength = 1;
    pin->defaultOpen = true;
    root->SetActive(true);
    EXPECT_EQ(pin->State, PinState::Open);
    EXPECT_NEAR(At(pin).x, 101, 1e-4);
    EXPECT_EQ(pin->touchArea->degreeZ, 180);
    EXPECT_EQ(pin->DefaultLocalPosition, (Vector3{100, 100, 0}));
}

struct SwipeCase {
    const char* name;
    float degreeZ;   // the pull direction
    float movement;  // the finger's direction
    bool pulls;
};

// Needs no level: Swipe takes the time and the screen height as arguments, so a bare TouchArea is
// enough.
class SwipeAngles : public ::testing::TestWithParam<SwipeCase> {};

// Finger movement of one layout unit in 0.1 s: fast enough; only the direction decides.
TEST_P(SwipeAngles, ASwipePullsWithinThirtyDegreesOfThePullDirection) {
    const SwipeCase& c = GetParam();
    TouchArea area;
    area.degreeZ = c.degreeZ;
    // One unit is 960 / 25.32, about 37.9 pixels. Covered in 0.1 s, that is 10 units a second,
    // well over the limit of 5.
    const float height = 1920, unit = 0.5f * height / 25.32f;
    const float a = c.movement * 3.14159265f / 180;
    // These two fields stand for the previous drag event, from which Swipe measures distance and
    // time.
    area.dragPosition = {500, 500};
    area.dragTime = 1;
    EXPECT_EQ(area.Swipe({500 + std::cos(a) * unit, 500 + std::sin(a) * unit}, 1.1f, height), c.pulls);
}

// Angles have to be compared round the circle: 10 against 355 differs by 345 as plain numbers but
// by 15 in direction, and -90 and 270 are the same direction. No case sits at exactly 30 degrees.
const SwipeCase kSwipes[] = {
    {"Along", 0, 0, true},
    {"TwentyFiveOff", 0, 25, true},
    {"FortyOff", 0, 40, false},
    {"Against", 0, 180, false},
    {"AcrossZeroFromTen", 10, 355, true},
    {"AcrossZeroToTen", 355, 10, true},
    {"TurnedDownwardSwipedDown", -90, 270, true},
    {"TurnedDownwardSwipedUp", -90, 90, false},
    {"TurnedBackThirtyFiveOff", 180, 215, false},
};
INSTANTIATE_TEST_SUITE_P(Cases, SwipeAngles, ::testing::ValuesIn(kSwipes),
                         [](const auto& info) { return info.param.name; });

TEST(TouchAreaSwipe, SpeedAndTimeAreMeasuredFromTheLastDragEventOfAnyGesture) {
    TouchArea area;
    const float height = 1920, unit = 0.5f * height / 25.32f;
    // Too slow: one unit over a whole second is below 5.
    area.dragPosition = {0, 0};
    area.dragTime = 0;
    EXPECT_FALSE(area.Swipe({unit, 0}, 1.0f, height));
    // A refused swipe still moves the time forward, which is why the next call, also at 1.0, sees
    // no time passed.
    EXPECT_EQ(area.dragTime, 1.0f);
    // No time passed: never.
    EXPECT_FALSE(area.Swipe({5 * unit, 0}, 1.0f, height));
    // A later gesture begins where the finger is, keeping the last drag's time.
    area.hasTriggered = false;
    area.dragPosition = {0, 0};
    // dragTime is still 1.0, so this is one unit in 0.1 s, or 10 a second. The call after it has
    // the same speed and direction; only the trigger already spent on this drag refuses it.
    EXPECT_TRUE(area.Swipe({unit, 0}, 1.1f, height));
    // Once a drag.
    EXPECT_FALSE(area.Swipe({2 * unit, 0}, 1.2f, height));
}

// Both swipes have the same speed and both pins lie at 0 degrees, so only direction separates
// them. The across case also shows that a press dragged away and released is not taken for a tap.
TEST_F(PinsTest, AFastSwipeAlongAPinPullsItThroughTheEventSystemAndACrossSwipeDoesNot) {
    auto* along = Pin<RemovablePin>("along", {100, 100, 0});
    auto* across = Pin<RemovablePin>("across", {100, 500, 0});
    Play();
    SwipeOn({100, 100}, 0);
    EXPECT_EQ(along->State, PinState::Open);
    SwipeOn({100, 500}, 90);
    EXPECT_EQ(across->State, PinState::Close);
    EXPECT_EQ(view->Uris(), std::vector<std::string>{"actionOnPullOnePin?id=along"});
}

TEST_F(PinsTest, TheGuideBlinksTwiceUpOverATwoTenthsAndDownOverThreeTenths) {
    auto* pin = Pin<RemovablePin>("1", {100, 100, 0});
    Play();
    auto* back = pin->pinGuide->back.Get();
    EXPECT_FLOAT_EQ(back->Size().x, 2.2f);
    EXPECT_FLOAT_EQ(pin->pinGuide->front->Size().x, 2.1f);
    // Gives the first rise a known start. The samples then fall at the turning points: 0.2, 0.5,
    // 0.7 and 1.0 s after ShowGuide, and 1.5 s to see that no third blink follows.
    back->SetAlpha(0);
    pin->ShowGuide();
    const std::pair<double, float> samples[] = {{0.2, 1}, {0.3, 0}, {0.2, 1}, {0.3, 0}, {0.5, 0}};
    for (auto [seconds, alpha] : samples) {
        // Steps of 1/600 s keep the samples close to the turning points. A 1/60 s step is a
        // twelfth of the 0.2 s rise, about 0.08 of alpha if the rise is even, which is more than
        // the 0.05 allowed.
        engine.RunFrames(static_cast<int>(seconds * 600 + 0.5), 1 / 600.0);
        EXPECT_NEAR(back->Alpha(), alpha, 0.05f) << engine::Time::GameTime();
    }
}

class GuidesTest : public PinsTest {
protected:
    // The base SetUp goes first because Pin and the guides need its root.
    void SetUp() override {
        PinsTest::SetUp();
        pin = Pin<RemovablePin>("1", {100, 100, 0});
        auto* go = engine::GameObject::Create("guides", root);
        arrow = go->AddComponent<ArrowGuide>();
        arrow->root = root;
        auto* icon = engine::GameObject::Create("arrow", go);
        icon->AddComponent<engine::ui::SpriteRenderer>();
        arrow->iconArrow = icon;
        animator = icon->AddComponent<engine::anim::Animator>();
        // Switched off here so that a later Enabled() can only mean that the arrow guide turned it
        // on.
        animator->SetEnabled(false);
        arrow->animator = animator;
        highlight = go->AddComponent<HighlightGuide>();
        highlight->root = root;
    }
    RemovablePin* pin = nullptr;
    ArrowGuide* arrow = nullptr;
    HighlightGuide* highlight = nullptr;
    engine::anim::Animator* animator = nullptr;
};

// Play's frame plus 51 and 126 more make 178 frames, about 2.97 s, with the arrow still waiting.
// Six more reach about 3.07 s, and by then it is showing.
TEST_F(GuidesTest, TheArrowShowsAfterTheDelayWhenNothingWasTouched) {
    Play();
    EXPECT_EQ(arrow->iconArrow->GetComponent<engine::ui::SpriteRenderer>()->Alpha(), 0);
    Seconds(0.85);
    EXPECT_GT(pin->pinGuide->back->Alpha(), 0);  // the highlight started at 0.8 s
    Seconds(2.1);
    EXPECT_FALSE(animator->Enabled());
    Seconds(0.1);
    EXPECT_TRUE(animator->Enabled());
}

TEST_F(GuidesTest, AnEarlyTouchEvenARefusedOneKeepsTheArrowAwayForGood) {
    auto* gate = Pin<RemovablePin>("gate", {100, 400, 0});
    pin->dependencyPin = gate;
    Play();
    // Later than the highlight at 0.8 s but before the arrow is due at about 3 s. The 3 s waited
    // after the tap pass that moment.
    Seconds(1);
    Tap(100, 100);  // refused: the gate is in
    EXPECT_EQ(pin->State, PinState::Close);
    EXPECT_FALSE(arrow->iconArrow->ActiveSelf());
    Seconds(3);
    EXPECT_FALSE(animator->Enabled());
}

}  // namespace
}  // namespace ArtPullPins::Raw
