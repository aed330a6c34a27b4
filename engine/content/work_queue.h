#pragma once
// Internal to the catalog system: the main-thread work queue. Background work hands its results
// back through it; it is drained at the start of a frame (through MainThread::Post) and by
// WaitForCompletion, which may not wait for a frame. A reset starts a new generation, and calls
// queued for an older one are dropped.
#include <functional>

namespace engine::catalog::detail {

// The generation that work started now belongs to.
int Generation();
// Starts the next generation and drops every queued call.
void NextGeneration();

// Any thread: runs `call` on the main thread at the next frame (or the next blocking wait), unless
// `generation` has ended by then.
void ToMain(std::function<void()> call, int generation);
// Main thread: one step of blocking work; false when nothing more can happen without a frame.
bool PumpOnce();
// Runs `work` on a pool thread; it must queue its answer with ToMain.
void InBackground(std::function<void()> work);
// Work on another thread (a web request) that will still queue a call: blocking waits wait for it.
void JobStarted();
void JobEnded();

}  // namespace engine::catalog::detail
