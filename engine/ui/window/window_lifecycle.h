#pragma once
// The app's lifecycle as the window tells it: focus gained or lost, minimised (to the
// background), restored or shown again (back to the foreground). Reported through
// engine::Lifecycle, so its listeners and the engine's behaviours hear of it.
#include <cstdint>

namespace engine {

// `windowEvent` is the kind of a window event (SDL's window event id); a kind that means no
// move does nothing. Main thread.
void ReportWindowLifecycle(std::uint8_t windowEvent);

}  // namespace engine
