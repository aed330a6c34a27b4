#pragma once
// How the real-time loop keeps to the target frame rate: after each frame it asks its pacer to
// wait until the next one is due. The app's loop sleeps; tests put in a pacer that only records.
//
// Work that wants its frames back to back (the launch, which needs a dozen frames before the
// player sees anything) holds `UnpacedFrames` from FramePacing::HoldUnpacedFrames: while any is
// held the loop asks the pacer for no wait and the window presents without waiting for the
// display. Each new engine starts paced, with the sleeping pacer; holds of an earlier engine
// count no more.
#include <chrono>
#include <memory>

namespace engine {

class IFramePacer {
public:
    using Clock = std::chrono::steady_clock;
    virtual ~IFramePacer() = default;
    // Returns once `next` (when the next frame is due) has come.
    virtual void WaitUntil(Clock::time_point next) = 0;
};

class SleepingFramePacer final : public IFramePacer {
public:
    void WaitUntil(Clock::time_point next) override;
};

class UnpacedFrames;

// The running engine's pacing. Main thread only.
class FramePacing {
public:
    FramePacing() = delete;

    // Null puts the sleeping pacer back.
    static void SetPacer(std::unique_ptr<IFramePacer> pacer);
    static UnpacedFrames HoldUnpacedFrames();
    static bool Unpaced();
    // The real-time loop, after a frame: waits for `next` unless frames are unpaced.
    static void WaitForNextFrame(IFramePacer::Clock::time_point next);
    // A new engine: paced, with the sleeping pacer, and no hold of an earlier engine counts.
    static void Reset();
};

// A hold on unpaced frames; the pace comes back when the last hold is released (or dropped).
// Outliving its engine is harmless. Main thread only.
class UnpacedFrames {
public:
    UnpacedFrames() = default;
    ~UnpacedFrames() { Release(); }
    UnpacedFrames(UnpacedFrames&& other) noexcept : holds_(std::move(other.holds_)) { other.holds_.reset(); }
    UnpacedFrames& operator=(UnpacedFrames&& other) noexcept;
    UnpacedFrames(const UnpacedFrames&) = delete;
    UnpacedFrames& operator=(const UnpacedFrames&) = delete;

    bool Held() const { return !holds_.expired(); }
    void Release();

private:
    friend class FramePacing;
    explicit UnpacedFrames(const std::shared_ptr<int>& holds);

    std::weak_ptr<int> holds_;
};

}  // namespace engine
