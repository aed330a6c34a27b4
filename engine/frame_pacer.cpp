/*
 * Holds the current pacer and a count of holds; WaitForNextFrame asks the pacer to wait only while
 * that count is zero. Each UnpacedFrames adds one when made and takes it off when released.
 */
#include "engine/frame_pacer.h"

#include <thread>

namespace engine {
namespace {

struct Pacing {
    std::unique_ptr<IFramePacer> pacer = std::make_unique<SleepingFramePacer>();
    // Replaced for each engine, so the holds of the last one expire with it.
    std::shared_ptr<int> holds = std::make_shared<int>(0);
};

Pacing& State() {
    static Pacing pacing;
    return pacing;
}

}  // namespace

void FramePacing::SetPacer(std::unique_ptr<IFramePacer> pacer) {
    State().pacer = pacer ? std::move(pacer) : std::make_unique<SleepingFramePacer>();
}

UnpacedFrames FramePacing::HoldUnpacedFrames() {
    return UnpacedFrames(State().holds);
}

bool FramePacing::Unpaced() {
    return *State().holds > 0;
}

void FramePacing::WaitForNextFrame(IFramePacer::Clock::time_point next) {
    if (!Unpaced()) State().pacer->WaitUntil(next);
}

void FramePacing::Reset() {
    State().pacer = std::make_unique<SleepingFramePacer>();
    State().holds = std::make_shared<int>(0);
}

void SleepingFramePacer::WaitUntil(Clock::time_point next) {
    std::this_thread::sleep_until(next);
}

UnpacedFrames::UnpacedFrames(const std::shared_ptr<int>& holds) : holds_(holds) {
    ++*holds;
}

UnpacedFrames& UnpacedFrames::operator=(UnpacedFrames&& other) noexcept {
    if (this != &other) {
        // The hold already kept here is given back first; overwriting it would leave the count too
        // high.
        Release();
        holds_ = std::move(other.holds_);
        other.holds_.reset();
    }
    return *this;
}

void UnpacedFrames::Release() {
    // After Reset the old counter is gone, so lock gives null and the new engine's count is left
    // alone.
    if (auto holds = holds_.lock()) --*holds;
    holds_.reset();
}

}  // namespace engine
