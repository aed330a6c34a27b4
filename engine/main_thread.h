#pragma once
// The main thread: the one that runs the frame loop.
#include <functional>

namespace engine {

class MainThread {
public:
    // True on the thread that created the running engine; false when no engine is running.
    static bool IsCurrent();
    // Runs `call` on the main thread at the start of the next frame. Any thread.
    static void Post(std::function<void()> call);
};

}  // namespace engine
