/*
 * Checks what the UI does by itself in a frame and over an engine's life: queued input is handled
 * before Update, the canvases are refreshed before drawing, and static UI state starts afresh with
 * each engine. The tests create their engines themselves, as their number and lifetime are part of
 * what is checked.
 */
#include "engine/tests/test_support.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"

// The UI's part of the frame, which it adds to every engine by itself.
namespace engine::testing {
namespace {

struct Box : ui::Graphic {};

Box* MakeCanvasWithBox() {
    auto* canvas = GameObject::Create("canvas");
    canvas->AddComponent<ui::Canvas>();
    return ui::RectTransform::Create("box", canvas)->GetGameObject()->AddComponent<Box>();
}

// Sees whether the queued input was handled before any Update of the frame.
struct QueueWatcher : Behaviour {
    // Starts at a value other than the expected 0, so the test fails if Update never runs.
    std::size_t queuedAtUpdate = 99;
    void Update() override { queuedAtUpdate = ui::EventSystem::Current()->QueuedCount(); }
};

TEST(UiFrame, EveryNewEngineUpdatesTheCanvasesBeforeDrawing) {
    corvane::testing::LogCapture log;
    // The second run shows that the UI joins each new engine, not just the first.
    for (int run = 0; run < 2; ++run) {
        Engine engine;
        Box* box = MakeCanvasWithBox();
        EXPECT_EQ(box->Depth(), -1) << "run " << run;
        engine.Tick(1 / 60.0);
        ASSERT_EQ(ui::Canvas::DrawList().size(), 1u) << "run " << run;
        EXPECT_EQ(ui::Canvas::DrawList()[0].graphic, box);
    }
}

TEST(UiFrame, ANewEngineForgetsWhatTheUiKeptForTheLastOne) {
    corvane::testing::LogCapture log;
    {
        Engine engine;
        ui::Screen::SetSize(800, 600);
        ui::Canvas::SetSortingLayers({"Back", "Front"});
        // Front is second in the list and has value 2, which leaves 0 for the default layer.
        EXPECT_EQ(ui::Canvas::SortingLayerValue("Front"), 2);
    }
    // Set while no engine exists, so only the creation of the next one can undo it.
    ui::Screen::SetSize(640, 480);
    Engine engine;
    EXPECT_EQ(ui::Screen::Width(), 1080);
    EXPECT_EQ(ui::Screen::Height(), 1920);
    EXPECT_EQ(ui::Canvas::SortingLayerValue("Front"), 0);  // unknown again: sorts as "Default"
}

TEST(UiFrame, QueuedInputIsHandledBeforeAnyUpdate) {
    corvane::testing::LogCapture log;
    Engine engine;
    auto* watcher = GameObject::Create("watcher")->AddComponent<QueueWatcher>();
    auto* events = GameObject::Create("events")->AddComponent<ui::EventSystem>();
    events->InjectPointerDown({10, 10});
    events->InjectPointerUp({10, 10});
    ASSERT_EQ(events->QueuedCount(), 2u);
    engine.Tick(1 / 60.0);
    EXPECT_EQ(watcher->queuedAtUpdate, 0u);
}

}  // namespace
}  // namespace engine::testing
