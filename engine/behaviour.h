#pragma once
// Behaviours: components with a lifecycle that the frame loop drives, and hosts of routines.
#include <cstddef>
#include <memory>

#include "engine/component.h"
#include "engine/routine.h"

namespace engine {

namespace detail {
struct RoutineTask;
}

// Refers to a started routine; reads as not running once it has ended or been stopped.
class RoutineHandle {
public:
    RoutineHandle() = default;
    bool Running() const;

private:
    friend class Behaviour;
    friend class Engine;
    explicit RoutineHandle(std::weak_ptr<detail::RoutineTask> t) : task_(std::move(t)) {}
    std::weak_ptr<detail::RoutineTask> task_;
};

class Behaviour : public Component {
public:
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy: the state in which the
    // frame loop calls it.
    bool IsActiveAndEnabled() const { return liveIndex_ != kNotLive; }

    // Starts a routine on this behaviour; its first step runs inside this call. The routine
    // stops when this behaviour is disabled or destroyed. On an inactive behaviour nothing
    // starts and an error is logged.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

protected:
    Behaviour() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class Engine;
    void HandleAwake() override;
    void HandleActiveChanged(bool activeInHierarchy) override;
    void HandleDestroy() override;
    void GoLive();
    void GoDormant();

    static constexpr std::size_t kNotLive = static_cast<std::size_t>(-1);
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    std::size_t liveIndex_ = kNotLive;
    std::size_t routineCount_ = 0;
};

}  // namespace engine
