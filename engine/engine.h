#pragma once
// The frame loop. One Engine runs at a time; it owns the scenes and steps the world:
//   posted main-thread calls and pending scene loads, input, Start and Update of live
//   behaviours, routine steps, LateUpdate, fixed steps (0.02 s) as game time accumulates,
//   drawing, and the destruction of objects marked during the frame. Layers above add their
//   part of the frame at named stages (the UI its input dispatch and canvas update), so the
//   loop names none of their types.
// Tests drive it with the manual clock (Tick, RunFrames, RunUntil); the app runs it in real
// time at the target frame rate (RunRealtime).
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/behaviour.h"
#include "engine/renderer.h"
#include "engine/scene.h"

namespace engine {

namespace detail {
struct RoutineTask;
}

// Points of the frame where a layer above the frame loop runs its steps.
enum class FrameStage {
    Input,       // after the pending scene loads, before the queued Starts
    BeforeDraw,  // after the fixed steps, right before drawing
    FixedStep,   // in each fixed step, after the behaviours' FixedUpdate (so none, one or more a frame)
};
inline constexpr std::size_t kFrameStageCount = 3;

class Engine {
public:
    Engine();
    ~Engine();  // destroys every object, routine and scene
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The running engine; Instance() throws std::logic_error when there is none.
    static Engine* Current();
    static Engine& Instance();

    SceneManager& Scenes() { return *scenes_; }

    // One frame whose unscaled delta is `dt` seconds.
    void Tick(double dt);
    void RunFrames(int frames, double dt = 1.0 / 60.0);
    // Runs frames until `done` holds (checked before each frame); false if maxFrames ran out.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 100000, double dt = 1.0 / 60.0);
    // Manual clock: real time passes with no frame (the app in the background).
    void AdvanceRealtime(double seconds);

    // Real clock: frames at the target frame rate until RequestQuit (or `maxFrames` frames,
    // when not 0), then Quit. While the app is in the background (engine::Lifecycle) no frame
    // runs: the loop only takes the renderer's events and the signals' moves until it returns.
    void RunRealtime(std::int64_t maxFrames = 0);
    // Any thread (a signal handler may use RequestQuitFromSignal).
    void RequestQuit() { quitRequested_ = true; }
    static void RequestQuitFromSignal();
    bool QuitRequested() const { return quitRequested_; }
    // Application-quit callbacks of every live behaviour, then every object is destroyed.
    void Quit();

    void SetApplicationPaused(bool paused);
    void SetApplicationFocus(bool focused);

    void SetRenderer(std::unique_ptr<IRenderer> renderer) { renderer_ = std::move(renderer); }
    IRenderer& Renderer() { return *renderer_; }

    // True while the routines that wait for the end of the frame (WaitForEndOfFrame) resume: after
    // drawing, before the frame's destructions.
    bool AtEndOfFrame() const { return endOfFrame_; }

    // Adds `step` to every frame of this engine at `stage`. The steps of a stage run in the
    // order they were added; one added while its stage runs first runs in the next frame.
    void AddFrameStep(FrameStage stage, std::function<void()> step);
    // Runs at the end of the construction of every engine made afterwards, in the order added: a
    // layer above forgets what it kept for the last engine and adds its frame steps. Added once,
    // when the program starts; the engine's main-thread posts are not open to it yet.
    static void AddEngineSetup(std::function<void(Engine&)> setup);

    // Counts live behaviours and running routines (diagnostics and tests).
    std::size_t LiveBehaviourCount() const;
    std::size_t RoutineCount() const;

private:
    friend class Behaviour;
    friend class GameObject;
    friend class Object;
    friend class Time;
    friend class MainThread;
    friend class SceneManager;

    struct Clock {
        std::int64_t frameCount = 0;
        double gameTime = 0, deltaTime = 0;
        double unscaledTime = 0, unscaledDeltaTime = 0;
        double realtime = 0;
        double fixedTime = 0, fixedAccumulator = 0;
        double timeScale = 1;
        double maximumDeltaTime = 1.0 / 3.0;
        int targetFrameRate = 60;
        bool realClock = false;
        std::int64_t realStartNs = 0;
    };
    double Realtime() const;

    void AddLive(Behaviour* b);
    void RemoveLive(Behaviour* b);
    void QueueStart(Behaviour* b);
    void ForgetStart(Behaviour* b);
    void QueueDestroy(Object* o);
    RoutineHandle Start(Behaviour* host, Routine routine);
    void StopRoutines(Behaviour* host);
    void StopRoutine(Behaviour* host, const RoutineHandle& handle);
    void Finish(detail::RoutineTask& task);
    void Step(detail::RoutineTask& task);
    void StepRoutines();
    void CompactRoutines();
    template <class F>
    void ForEachStarted(F&& call);
    void RunPosted();
    void WaitInBackground();
    void RunStage(FrameStage stage);
    void StepEndOfFrame();
    void DestroyQueued();
    void CompactLive();

    Clock clock_;
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<IRenderer> renderer_;
    // Deques: a step added while its stage runs leaves the running one where it is.
    std::array<std::deque<std::function<void()>>, kFrameStageCount> stages_;
    std::vector<Behaviour*> live_;
    std::size_t liveHoles_ = 0;
    std::vector<Behaviour*> startQueue_, startBatch_;
    std::vector<Ref<Object>> destroyQueue_, destroyBatch_;
    std::vector<std::shared_ptr<detail::RoutineTask>> routines_;
    bool routinesDead_ = false;
    std::mutex postedMutex_;
    std::vector<std::function<void()>> posted_, postedBatch_;
    std::thread::id mainThread_;
    std::atomic<bool> quitRequested_ = false;
    bool quitting_ = false;
    bool endOfFrame_ = false;
};

}  // namespace engine
