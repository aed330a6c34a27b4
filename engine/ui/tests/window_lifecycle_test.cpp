// The window's focus, minimise and restore events as the app's lifecycle moves: the listeners of
// engine::Lifecycle hear them, and so do the engine's behaviours.
#include "engine/ui/window/window_lifecycle.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/lifecycle.h"
#include "engine/ui/tests/window_fixture.h"

namespace engine::testing {
namespace {

using Trace = std::vector<std::string>;

// One row of the table: the state to start from, the window event to report, and what must hold
// afterwards. The heard list is compared whole, so an empty one means that no listener may be
// called.
struct MoveCase {
    const char* name;
    SDL_WindowEventID event;
    bool startInBackground;
    bool startUnfocused;
    Trace heard;
    bool foreground;
    bool focused;
};

// GoogleTest finds this overload through the argument's namespace and prints the row's name in
// failure messages rather than its raw bytes.
void PrintTo(const MoveCase& c, std::ostream* os) {
    *os << c.name;
}

class WindowLifecycleMoves : public ::testing::TestWithParam<MoveCase> {
protected:
    // Lifecycle is reached through static calls, so its state outlasts a test; resetting on both
    // sides keeps one row's moves out of the next.
    WindowLifecycleMoves() { Lifecycle::ResetForTests(); }
    ~WindowLifecycleMoves() override { Lifecycle::ResetForTests(); }
};

TEST_P(WindowLifecycleMoves, EachWindowEventRaisesItsMove) {
    const MoveCase& c = GetParam();
    // The starting moves come before the listeners are added, so heard records only what the event
    // itself raises.
    if (c.startInBackground) Lifecycle::Pause();
    if (c.startUnfocused) Lifecycle::Focus(false);
    Trace heard;
    Lifecycle::AddToBackgroundListener([&](bool) { heard.push_back("background"); });
    Lifecycle::AddToForegroundListener([&](bool) { heard.push_back("foreground"); });
    Lifecycle::AddFocusListener([&](bool focused) { heard.push_back(focused ? "focus" : "blur"); });

    ReportWindowLifecycle(c.event);

    EXPECT_EQ(heard, c.heard);
    EXPECT_EQ(Lifecycle::IsApplicationInForeground(), c.foreground);
    EXPECT_EQ(Lifecycle::IsFocused(), c.focused);
}

// Pause and focus move separately: Minimised ends in the background yet still focused. An event
// that matches the current state is silent, as in MinimisedTwice, which starts paused and expects
// an empty list. The last argument names each test after its row, so row names must be unique and
// hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Kinds, WindowLifecycleMoves,
    ::testing::Values(
        MoveCase{"FocusLost", SDL_WINDOWEVENT_FOCUS_LOST, false, false, {"blur"}, true, false},
        MoveCase{"FocusGained", SDL_WINDOWEVENT_FOCUS_GAINED, false, true, {"focus"}, true, true},
        MoveCase{"Minimised", SDL_WINDOWEVENT_MINIMIZED, false, false, {"background"}, false, true},
        MoveCase{"Restored", SDL_WINDOWEVENT_RESTORED, true, false, {"foreground"}, true, true},
        MoveCase{"ShownAgain", SDL_WINDOWEVENT_SHOWN, true, false, {"foreground"}, true, true},
        MoveCase{"RestoredFromMaximised", SDL_WINDOWEVENT_RESTORED, false, false, {}, true, true},
        MoveCase{"MinimisedTwice", SDL_WINDOWEVENT_MINIMIZED, true, false, {}, false, true},
        MoveCase{"Resized", SDL_WINDOWEVENT_SIZE_CHANGED, false, false, {}, true, true},
        MoveCase{"Exposed", SDL_WINDOWEVENT_EXPOSED, true, true, {}, false, false}),
    [](const ::testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

// The callbacks write through trace unchecked, so it must be set before an event reaches the
// behaviour.
struct PauseRecorder : Behaviour {
    Trace* trace = nullptr;
    void OnApplicationPause(bool paused) override { trace->push_back(paused ? "paused" : "resumed"); }
    void OnApplicationFocus(bool focused) override { trace->push_back(focused ? "focused" : "unfocused"); }
};

class WindowLifecycleTest : public WindowFixture {
protected:
    void SetUp() override {
        Lifecycle::ResetForTests();
        WindowFixture::SetUp();
    }
    void TearDown() override {
        WindowFixture::TearDown();
        Lifecycle::ResetForTests();
    }

    // The event only waits in SDL's queue until a tick handles it. SDL_PushEvent returns 1 when
    // queued, 0 when filtered and a negative number on error, so both failures are caught.
    static void Push(SDL_WindowEventID kind) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = static_cast<Uint8>(kind);
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
};

TEST_F(WindowLifecycleTest, TheOpenWindowsEventsReachTheListenersAndTheBehaviours) {
    if (IsSkipped() || HasFatalFailure()) return;
    engine_->RunFrames(5);  // the window's own first events
    // Drops whatever state the opening events left, so the checks below start from the defaults.
    Lifecycle::ResetForTests();
    Trace trace;
    GameObject::Create("recorder")->AddComponent<PauseRecorder>()->trace = &trace;
    int toBackground = 0;
    Lifecycle::AddToBackgroundListener([&](bool) { ++toBackground; });

    Push(SDL_WINDOWEVENT_FOCUS_LOST);
    Push(SDL_WINDOWEVENT_MINIMIZED);
    engine_->Tick(1 / 60.0);
    EXPECT_FALSE(Lifecycle::IsApplicationInForeground());
    EXPECT_FALSE(Lifecycle::IsFocused());
    // Losing focus does not count as going to the background; only the minimise does.
    EXPECT_EQ(toBackground, 1);

    Push(SDL_WINDOWEVENT_RESTORED);
    Push(SDL_WINDOWEVENT_FOCUS_GAINED);
    engine_->Tick(1 / 60.0);
    EXPECT_TRUE(Lifecycle::IsApplicationInForeground());
    EXPECT_TRUE(Lifecycle::IsFocused());
    // One trace spans both ticks, so it also fixes the order: behaviours hear the moves in the
    // order the events were pushed.
    EXPECT_EQ(trace, (Trace{"unfocused", "paused", "resumed", "focused"}));
}

}  // namespace
}  // namespace engine::testing
