/*
 * Timed waits fix a deadline at construction and compare the clock with it; an AsyncOperation ends
 * at its first Complete or Fail.
 */
#include "engine/waits.h"

#include "engine/engine.h"
#include "engine/time.h"

namespace engine {

// Frame times are sums of doubles: a hair of slack keeps 60 frames of 1/60 s equal to 1 s.
static constexpr double kSlack = 1e-9;

WaitSeconds::WaitSeconds(double seconds) : until_(Time::GameTime() + seconds) {}
bool WaitSeconds::KeepWaiting() {
    return Time::GameTime() + kSlack < until_;
}

WaitRealtime::WaitRealtime(double seconds) : until_(Time::RealtimeSinceStartup() + seconds) {}
bool WaitRealtime::KeepWaiting() {
    return Time::RealtimeSinceStartup() + kSlack < until_;
}

namespace {
bool AtEndOfFrame() {
    Engine* engine = Engine::Current();
    return engine && engine->AtEndOfFrame();
}
}  // namespace

// Made in frame 7 it stores 7, or 8 while that frame's end is running, which would otherwise
// satisfy it at once.
WaitForEndOfFrame::WaitForEndOfFrame() : frame_(Time::FrameCount() + (AtEndOfFrame() ? 1 : 0)) {}
bool WaitForEndOfFrame::KeepWaiting() {
    return !AtEndOfFrame() || Time::FrameCount() < frame_;
}

void AsyncOperation::Complete() {
    if (done_) return;
    // Set before the callback runs, so a Complete or Fail inside it returns at once.
    done_ = true;
    progress_ = 1;
    if (auto cb = std::move(completed_)) cb(*this);
}

void AsyncOperation::Fail(std::string error) {
    if (done_) return;
    // Failed() needs a non-empty error, so an empty message becomes "failed".
    error_ = error.empty() ? "failed" : std::move(error);
    Complete();
}

void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> callback) {
    if (done_)
        callback(*this);
    else
        completed_ = std::move(callback);
}

}  // namespace engine
