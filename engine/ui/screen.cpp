/*
 * Keeps one shared record of the screen's size, safe area and dpi for the whole program. SetSize
 * and SetSafeArea store a value first and then raise the signal, so listeners read the new state;
 * SetDpi and Reset raise nothing.
 */
#include "engine/ui/screen.h"

#include <algorithm>

namespace engine::ui {

namespace {
constexpr int kStartWidth = 1080;
constexpr int kStartHeight = 1920;
constexpr float kStartDpi = 160;

struct State {
    int width = kStartWidth;
    int height = kStartHeight;
    Rect safeArea{0, 0, kStartWidth, kStartHeight};
    float dpi = kStartDpi;
    Signal<> changed;
};

// Built on first use, so it does not depend on the initialization order of other statics.
State& S() {
    static State state;
    return state;
}
}  // namespace

int Screen::Width() {
    return S().width;
}
int Screen::Height() {
    return S().height;
}
Rect Screen::SafeArea() {
    return S().safeArea;
}
float Screen::Dpi() {
    return S().dpi;
}
Signal<>& Screen::Changed() {
    return S().changed;
}

void Screen::SetSize(int width, int height) {
    auto& s = S();
    width = std::max(1, width);
    height = std::max(1, height);
    Rect whole{0, 0, static_cast<float>(width), static_cast<float>(height)};
    // The safe area is compared too: setting the same size again still clears a smaller safe area.
    if (s.width == width && s.height == height && s.safeArea == whole) return;
    s.width = width;
    s.height = height;
    s.safeArea = whole;
    s.changed();
}

void Screen::SetSafeArea(Rect area) {
    auto& s = S();
    Rect clamped = area.Intersect({0, 0, static_cast<float>(s.width), static_cast<float>(s.height)});
    if (clamped == s.safeArea) return;
    s.safeArea = clamped;
    s.changed();
}

void Screen::SetDpi(float dpi) {
    // NaN fails the comparison and also falls back to the default.
    S().dpi = dpi > 0 ? dpi : kStartDpi;
}

void Screen::Reset() {
    auto& s = S();
    s.width = kStartWidth;
    s.height = kStartHeight;
    s.safeArea = {0, 0, kStartWidth, kStartHeight};
    s.dpi = kStartDpi;
}

}  // namespace engine::ui
