// One frame of a busy screen: 500 images and 100 texts in a grid layout, moved every frame so
// the layout and the draw data are rebuilt. The headless backend measures the canvas work alone;
// the window backend adds drawing into a real window (run it under a display, e.g. xvfb-run).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/font.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_grid_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "engine/ui/text.h"
#include "engine/ui/window/window_renderer.h"

namespace {

using namespace engine;
using namespace engine::ui;

// The scene under a full-screen canvas; returns the grid's rect, which the frames move.
RectTransform* BuildScene() {
    auto* root = RectTransform::Create("canvas");
    root->GetGameObject()->AddComponent<Canvas>();
    auto* grid = RectTransform::Create("grid", root->GetGameObject());
    grid->SetAnchorMin({0, 0});
    grid->SetAnchorMax({1, 1});
    grid->SetSizeDelta({0, 0});
    auto* layout = grid->GetGameObject()->AddComponent<GridLayoutGroup>();
    layout->SetCellSize({24, 24});
    for (int i = 0; i < 500; ++i) {
        auto* cell = RectTransform::Create("image" + std::to_string(i), grid->GetGameObject());
        cell->GetGameObject()->AddComponent<Image>()->SetColor(
            {static_cast<float>(i % 7) / 7.0f, static_cast<float>(i % 5) / 5.0f, 0.5f, 1});
    }
    for (int i = 0; i < 100; ++i) {
        auto* label = RectTransform::Create("text" + std::to_string(i), root->GetGameObject());
        label->SetAnchorMin({0, 0});
        label->SetAnchorMax({0, 0});
        label->SetPivot({0, 0});
        label->SetAnchoredPosition({static_cast<float>(i % 5) * 140.0f, static_cast<float>(i / 5) * 60.0f});
        label->SetSizeDelta({140, 60});
        auto* text = label->GetGameObject()->AddComponent<Text>();
        text->SetFont(Font::Default());
        text->SetFontSize(20);
        text->SetText("Level " + std::to_string(i + 1) + " <color=#ffcc00>gold</color>");
    }
    return grid;
}

void RunFrames(benchmark::State& state, Engine& engine, RectTransform* grid) {
    float shift = 0;
    for (auto _ : state) {
        shift = shift > 10 ? 0 : shift + 1;
        grid->SetAnchoredPosition({shift, 0});
        engine.Tick(1.0 / 60.0);
    }
}

void BM_FrameHeadless(benchmark::State& state) {
    Engine engine;
    Screen::SetSize(720, 1280);
    auto* grid = BuildScene();
    engine.RunFrames(2);
    RunFrames(state, engine, grid);
    Screen::Reset();
}
BENCHMARK(BM_FrameHeadless)->Unit(benchmark::kMicrosecond);

void BM_FrameWindow(benchmark::State& state) {
    Engine engine;
    std::string why;
    auto window = WindowRenderer::TryOpen({}, &why);
    if (!window) {
        state.SkipWithError(("no window: " + why).c_str());
        return;
    }
    engine.SetRenderer(std::move(window));
    auto* grid = BuildScene();
    engine.RunFrames(2);
    RunFrames(state, engine, grid);
    Screen::Reset();
}
BENCHMARK(BM_FrameWindow)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
