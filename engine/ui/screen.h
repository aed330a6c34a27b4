#pragma once
// The screen the canvases fill: its size in pixels and the safe area (the part no notch or
// rounded corner covers), both in pixels from the bottom-left. The window backend or a test sets
// them; the engine starts each run at 1080 x 1920 with the whole screen safe.
#include "engine/signal.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

class Screen {
public:
    static int Width();
    static int Height();
    static Rect SafeArea();
    static float Dpi();

    // A new size makes the whole screen safe again; set the safe area after it. Sizes below one
    // pixel are taken as one.
    static void SetSize(int width, int height);
    // Clamped to the screen.
    static void SetSafeArea(Rect area);
    static void SetDpi(float dpi);

    // Raised after the size or the safe area changed.
    static Signal<>& Changed();

    // Back to the start-up size, safe area and dpi (a new engine does this).
    static void Reset();
};

}  // namespace engine::ui
