// The input relay and the full-screen click mask, driven through the canvas.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/platform/coroutine_util.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/raycaster.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "ui_kit/layout/canvas_controller.h"
#include "ui_kit/layout/full_screen_click_mask.h"
#include "ui_kit/layout/go_enhance.h"
#include "ui_kit/layout/mgr_input.h"
#include "ui_kit/layout/screen_click_mask.h"

namespace {

using engine::ui::RectTransform;
using engine::ui::Vector2;
using Infrastructure::Layout::FullScreenClickMask;
using Infrastructure::Layout::GOEnhance;
using Infrastructure::Layout::MgrInput;

// Tap ticks one frame of this length itself, so waits before a tap are written as the wanted gap
// minus Frame: 0.099 - Frame, then Tap, puts two presses 99 ms apart.
constexpr double Frame = 1 / 60.0;

// A root canvas over the 1080 x 1920 screen with an event system and one relay-carrying image
// in the middle.
class LayoutInput : public ::testing::Test {
protected:
    // The relay, mask and coroutine state outlives a single test, so it is cleared before the
    // scene objects are built. The engine member is already constructed when this body runs, which
    // the Create calls rely on.
    LayoutInput() {
        MgrInput::ResetForTests();
        FullScreenClickMask::ResetForTests();
        QxFramework::CoroutineUtil::ResetForTests();
        canvas = RectTransform::Create("Canvas");
        canvas->GetGameObject()->AddComponent<engine::ui::Canvas>();
        canvas->GetGameObject()->AddComponent<engine::ui::GraphicRaycaster>();
        events = engine::GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
        target = MakeTarget("target", canvas->GetGameObject());
    }
    // This body runs before the members are destroyed, so the resets happen while the engine still
    // exists.
    ~LayoutInput() override {
        MgrInput::ResetForTests();
        FullScreenClickMask::ResetForTests();
        QxFramework::CoroutineUtil::ResetForTests();
    }

    // Both anchors sit at the parent's (0, 0) corner, so the anchored position counts from there
    // and the 300 x 300 image is centred on At, where Tap presses. The callbacks copy the name but
    // hold a plain pointer to the fixture, so they must not run after it is gone.
    MgrInput* MakeTarget(const std::string& name, engine::GameObject* parent) {
        auto* rt = RectTransform::Create(name, parent);
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({0, 0});
        rt->SetAnchoredPosition(At);
        rt->SetSizeDelta({300, 300});
        rt->GetGameObject()->AddComponent<engine::ui::Image>();
        auto* relay = MgrInput::Get(rt->GetGameObject());
        relay->onClick = [this, name](engine::GameObject*) { trace.push_back("click " + name); };
        relay->onDown = [this, name](engine::GameObject*) { trace.push_back("down " + name); };
        return relay;
    }

    // Press and release are queued first and handled together by the one tick. The press therefore
    // carries the time at the end of that frame, and frameSeconds moves the moment of the press.
    void Tap(double frameSeconds = Frame) {
        events->InjectPointerDown(At);
        events->InjectPointerUp(At);
        engine.Tick(frameSeconds);
    }

    static constexpr Vector2 At{540, 960};
    engine::Engine engine;
    RectTransform* canvas = nullptr;
    engine::ui::EventSystem* events = nullptr;
    MgrInput* target = nullptr;
    std::vector<std::string> trace;
};

// A press too close to the last one still reports its down; only the click is dropped. The third
// press comes 200 ms after the accepted one and 101 ms after the dropped one, so it passes by
// either measure.
TEST_F(LayoutInput, ClicksCloserThanAHundredMillisecondsCountOnce) {
    engine.Tick(1.0);
    Tap();  // pressed at 1.0 + 1/60
    engine.Tick(0.099 - Frame);
    Tap();  // 99 ms after the first press
    EXPECT_EQ(trace, (std::vector<std::string>{"down target", "click target", "down target"}));
    trace.clear();
    engine.Tick(0.101 - Frame);
    Tap();  // 200 ms after the first accepted one
    EXPECT_EQ(trace, (std::vector<std::string>{"down target", "click target"}));
}

// The limit itself counts as far enough apart. In binary doubles 0.7 - 0.6 comes out slightly
// under 0.1, so a change to how the gap is compared can break this case.
TEST_F(LayoutInput, AClickExactlyAHundredMillisecondsLaterIsAccepted) {
    engine.Tick(0.5);
    Tap(0.1);  // handled in a frame of 100 ms: pressed at 0.6
    Tap(0.1);  // pressed at 0.7
    EXPECT_EQ(trace,
              (std::vector<std::string>{"down target", "click target", "down target", "click target"}));
}

TEST_F(LayoutInput, ATapAfterASlowFrameIsNotDropped) {
    engine.Tick(1.0);
    engine.Tick(0.5);  // a hitch: the frame took half a second
    Tap();
    EXPECT_EQ(trace, (std::vector<std::string>{"down target", "click target"}));
}

// The target is a child of the canvas that carries the list, so the relay has to heed a moving
// list above it. The first tap uses up the speed of 500, and the second finds the list at rest and
// goes through.
TEST_F(LayoutInput, ThePressThatStopsAMovingListIsNeitherADownNorAClick) {
    auto* list = canvas->GetGameObject()->AddComponent<engine::ui::ScrollRect>();
    list->SetVelocity({0, 500});
    Tap();
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(list->Velocity(), (Vector2{0, 0}));
    engine.Tick(0.5);
    Tap();
    EXPECT_EQ(trace, (std::vector<std::string>{"down target", "click target"}));
}

// Shows are counted rather than switched: two of them give 2, the first Hide leaves 1 and still
// blocks both down and click, and the second gives 0. Without the floor at zero the extra Hide
// would leave -1, and a later Show would not block.
TEST_F(LayoutInput, TheClickMaskBlocksTapsUntilEveryShowIsHidden) {
    auto* mask = FullScreenClickMask::Instance();
    mask->Show();
    mask->Show();
    engine.Tick(1);
    Tap();
    EXPECT_TRUE(trace.empty());
    mask->Hide();
    Tap();
    EXPECT_TRUE(trace.empty());
    mask->Hide();
    mask->Hide();  // never below zero
    EXPECT_EQ(mask->Count(), 0);
    Tap();
    EXPECT_EQ(trace, (std::vector<std::string>{"down target", "click target"}));
}

// The first mask is due at 0.5 s and the second at 0.7 s, while the frames run on to 1.2 s. Each
// call adds its own block and needs its own timer; if the second replaced the first, the count
// would stay at 1.
TEST_F(LayoutInput, TwoAutoHidingMasksWithinHalfASecondBothFreeTheScreen) {
    Infrastructure::Layout::ScreenClickMask views;
    views.ShowAutoHideMask(0.5f);
    engine.Tick(0.2);
    views.ShowAutoHideMask(0.5f);
    EXPECT_TRUE(FullScreenClickMask::Instance()->IsShown());
    engine.RunFrames(60, Frame);  // one second: both timers have run
    EXPECT_EQ(FullScreenClickMask::Instance()->Count(), 0);
    EXPECT_FALSE(FullScreenClickMask::Instance()->IsShown());
    engine.Tick(0.5);
    Tap();
    EXPECT_EQ(trace, (std::vector<std::string>{"down target", "click target"}));
}

// The returned action releases its block once, however often it is called, and the timer due at
// 0.5 s must then do nothing.
TEST_F(LayoutInput, AMaskHiddenByItsActionIsNotHiddenAgainByItsTimer) {
    Infrastructure::Layout::ScreenClickMask views;
    auto hide = views.ShowAutoHideMask(0.5f);
    hide();
    hide();
    // Shown after the hides so that a stray release would be seen: it would take the count from 1
    // to 0 instead of being swallowed by the floor at zero.
    FullScreenClickMask::Instance()->Show();  // someone else's block
    engine.RunFrames(60, Frame);
    EXPECT_EQ(FullScreenClickMask::Instance()->Count(), 1);
    EXPECT_TRUE(FullScreenClickMask::Instance()->IsShown());
}

TEST_F(LayoutInput, FullNamesRunFromTheRoot) {
    auto* root = engine::GameObject::Create("Root");
    auto* child = engine::GameObject::Create("Panel", root);
    auto* leaf = engine::GameObject::Create("Button", child);
    EXPECT_EQ(GOEnhance::GetFullName(root), "/Root");
    EXPECT_EQ(GOEnhance::GetFullName(leaf), "/Root/Panel/Button");
    // The casts give the null a GameObject type so that the call can be resolved. A null object is
    // answered with false, not with a crash.
    EXPECT_FALSE(GOEnhance::SetActive(static_cast<engine::GameObject*>(nullptr), true));
    EXPECT_FALSE(GOEnhance::SetParent(static_cast<engine::GameObject*>(nullptr), root));
}

TEST_F(LayoutInput, TypedObjectsArePersistentAndComponentsAreAddedOnce) {
    struct Marker : engine::Behaviour {};
    auto* marker = GOEnhance::CreateMono<Marker>("Persistent");
    // An assertion that ends the test, because the following lines dereference the marker.
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->GetGameObject()->Name(), "Persistent");
    EXPECT_EQ(marker->GetGameObject()->GetScene(), engine.Scenes().PersistentScene());
    auto* other = GOEnhance::CreateDontDestroy<Marker>("Other");
    EXPECT_NE(other->GetComponent<Marker>(), nullptr);
    // Through the object or its transform: the one already there.
    EXPECT_EQ(GOEnhance::GetOrAddComponent<Marker>(marker->GetTransform()), marker);
    auto* plain = engine::GameObject::Create("Plain");
    auto* added = GOEnhance::GetOrAddComponent<Marker>(plain->GetTransform());
    EXPECT_EQ(GOEnhance::GetOrAddComponent<Marker>(plain), added);
    EXPECT_EQ(plain->GetComponents<Marker>().size(), 1u);
}

// The page's order of 200 is added to low orders, also on canvases nested deeper: 5 becomes 205
// and 7 becomes 207. The 150 is high enough to be left alone.
TEST_F(LayoutInput, ReparentingIntoAPageShiftsOnlyLowCanvasOrders) {
    using Qx::Art::Game::CanvasController;
    // The fixture does not reset the canvas controller, so this test does it at both ends.
    CanvasController::ResetForTests();
    engine::ui::Canvas::SetSortingLayers({"Default", "Popup"});
    auto* page = RectTransform::Create("Page")->GetGameObject();
    auto* pageCanvas = page->AddComponent<engine::ui::Canvas>();
    pageCanvas->SetSortingOrder(200);
    pageCanvas->SetSortingLayerName("Popup");

    auto* low = RectTransform::Create("Low")->GetGameObject();
    low->AddComponent<engine::ui::Canvas>()->SetSortingOrder(5);
    auto* inner = RectTransform::Create("Inner", low)->GetGameObject();
    inner->AddComponent<engine::ui::Canvas>()->SetSortingOrder(7);
    auto* high = RectTransform::Create("High")->GetGameObject();
    high->AddComponent<engine::ui::Canvas>()->SetSortingOrder(150);
    // A scale other than one, so that the reset to one made by SetParent can be seen.
    low->GetTransform()->localScale = {2, 2, 1};

    ASSERT_TRUE(GOEnhance::SetParent(low, page));
    ASSERT_TRUE(GOEnhance::SetParent(high, page));
    EXPECT_EQ(low->GetComponent<engine::ui::Canvas>()->SortingOrder(), 205);
    EXPECT_EQ(low->GetComponent<engine::ui::Canvas>()->SortingLayerName(), "Popup");
    EXPECT_EQ(inner->GetComponent<engine::ui::Canvas>()->SortingOrder(), 207);
    EXPECT_EQ(high->GetComponent<engine::ui::Canvas>()->SortingOrder(), 150);
    EXPECT_EQ(low->GetTransform()->localScale, (engine::Vector3{1, 1, 1}));
    CanvasController::ResetForTests();
}

}  // namespace
