#pragma once
// The engine's wait objects for routines.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/routine.h"

namespace engine {

// Seconds of game time from the moment it is made (the co_yield).
class WaitSeconds final : public Wait {
public:
    explicit WaitSeconds(double seconds);
    bool KeepWaiting() override;

private:
    double until_;
};

// Seconds of real time, unaffected by the time scale.
class WaitRealtime final : public Wait {
public:
    explicit WaitRealtime(double seconds);
    bool KeepWaiting() override;

private:
    double until_;
};

// Until the end of the frame it is made in: after drawing, before the frame's destructions. One
// made while the end of a frame is being run waits for the end of the next frame.
class WaitForEndOfFrame final : public Wait {
public:
    WaitForEndOfFrame();
    bool KeepWaiting() override;

private:
    std::int64_t frame_;
};

// Until the predicate holds; it is asked once a frame.
class WaitUntil final : public Wait {
public:
    explicit WaitUntil(std::function<bool()> predicate) : predicate_(std::move(predicate)) {}
    bool KeepWaiting() override { return !predicate_(); }

private:
    std::function<bool()> predicate_;
};

// While the predicate holds.
class WaitWhile final : public Wait {
public:
    explicit WaitWhile(std::function<bool()> predicate) : predicate_(std::move(predicate)) {}
    bool KeepWaiting() override { return predicate_(); }

private:
    std::function<bool()> predicate_;
};

// Work that completes later on the main thread (a scene or asset load, a web request).
// Yield it as a shared_ptr; it is done once Complete or Fail has been called.
class AsyncOperation : public Wait {
public:
    bool KeepWaiting() override { return !done_; }
    bool IsDone() const { return done_; }
    float Progress() const { return progress_; }
    const std::string& Error() const { return error_; }
    bool Failed() const { return done_ && !error_.empty(); }

    void SetProgress(float p) { progress_ = p; }
    void Complete();
    void Fail(std::string error);
    // Called once when the operation completes, or at once if it already has.
    void OnCompleted(std::function<void(AsyncOperation&)> callback);

private:
    bool done_ = false;
    float progress_ = 0;
    std::string error_;
    std::function<void(AsyncOperation&)> completed_;
};

}  // namespace engine
