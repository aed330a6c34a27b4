#include "engine/ui/window/window_lifecycle.h"

#include <SDL.h>

#include "engine/lifecycle.h"

namespace engine {

void ReportWindowLifecycle(std::uint8_t windowEvent) {
    switch (windowEvent) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            Lifecycle::Focus(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            Lifecycle::Focus(false);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            Lifecycle::Pause();
            break;
        // Restored also ends a maximised state; Resume in the foreground is ignored.
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            Lifecycle::Resume();
            break;
        default:
            break;
    }
}

}  // namespace engine
