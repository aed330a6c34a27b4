#pragma once
// A wait that need not lose a frame: like WaitUntil its predicate is asked at the routine's turn
// in each frame, and after WakeWaiting it is asked again later in the same frame (after the
// routine steps, after LateUpdate and before drawing), so the routine resumes in the frame in
// which what it waits for happened, also when that came after its turn. The launch waits on it
// for its modules, which end from other routines and callbacks.
#include <atomic>
#include <functional>
#include <utility>

#include "engine/routine.h"

namespace engine {

class WaitUntilWoken final : public Wait {
public:
    explicit WaitUntilWoken(std::function<bool()> predicate) : predicate_(std::move(predicate)) {}
    bool KeepWaiting() override { return !predicate_(); }

    // Something that a WaitUntilWoken may wait for has happened. Any thread; from another thread
    // it is seen at the next look of the main thread.
    static void WakeWaiting() { Woken().store(true); }
    // The frame loop: answers whether a wake came since the last look, and forgets it.
    static bool TakeWake() { return Woken().exchange(false); }

private:
    static std::atomic<bool>& Woken() {
        static std::atomic<bool> woken = false;
        return woken;
    }

    std::function<bool()> predicate_;
};

}  // namespace engine
