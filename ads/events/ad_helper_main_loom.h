#pragma once
// Hands the helper's engine work back to the main thread: undelayed actions queued from other
// threads run at the next frame, delayed ones on the first frame whose clock (seconds since the
// engine started) has reached their time. The pump lives on a scene object named
// "AdHelperMainLoom" that survives scene changes, made by the first use on the main thread while
// an engine runs.
#include <any>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/behaviour.h"

namespace com::plovra::helper {

class AdHelperMainLoom final : public engine::Behaviour {
public:
    using Action = std::function<void(std::any)>;

    // The pump; null while no engine runs.
    static AdHelperMainLoom* Current();
    static void Initialize();
    static void QueueOnMainThread(Action taction, std::any tparam) {
        QueueOnMainThread(std::move(taction), std::move(tparam), 0);
    }
    // `time`: seconds from now; 0 runs at once when on the main thread.
    static void QueueOnMainThread(Action taction, std::any tparam, float time);
    static bool IsOnMainThread();
    // Debug builds: throws unless on the main thread.
    static void AssertMainThread();

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    // Tests only: the pump and its queues forgotten.
    static void ResetForTests();

private:
    struct NoDelayedQueueItem {
        Action action;
        std::any param;
    };
    struct DelayedQueueItem {
        float time = 0;
        Action action;
        std::any param;
    };

    static float FrameClock();
    void Pump();
};

}  // namespace com::plovra::helper
