/*
 * Steps the world one frame at a time: Tick advances the clock, then runs posted calls, scene
 * loads, Starts, updates, routines, fixed steps, drawing and destruction in that order.
 * RunRealtime measures each delta and ends with Quit, while RunFrames and RunUntil pass a given
 * one. Callbacks may add or remove behaviours and routines during a walk, so the walks go by
 * index, removals only null or flag an entry, and compaction comes after the walk. g_current ties
 * the static Time and MainThread calls to the running engine.
 */
#include "engine/engine.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "engine/frame_pacer.h"
#include "engine/game_object.h"
#include "engine/lifecycle.h"
#include "engine/log.h"
#include "engine/main_thread.h"
#include "engine/time.h"
#include "engine/waits.h"
#include "engine/woken_wait.h"

namespace engine {

namespace detail {
// One started routine with the nested routines it is waiting for. The first stack entry points at
// this task's own root, so the task must stay at one address; Engine::Start makes it on the heap
// and handles refer to it weakly.
struct RoutineTask {
    Behaviour* host;
    Routine root;
    std::vector<Routine*> stack;  // root first, innermost nested routine last
    std::int64_t lastFrame = -1;
    bool finished = false;
};
}  // namespace detail

namespace {
std::mutex g_currentMutex;  // guards g_current against posts from other threads
Engine* g_current = nullptr;
// Static, so that a signal handler needs no engine pointer. The constructor clears it, or a quit
// meant for the last engine would stop the next one.
std::atomic<bool> g_signalQuit = false;
constexpr double kFixedDelta = 0.02;
// Rounding can leave the accumulated time a hair under 0.02; without this tolerance a step that is
// due would slip to a later frame.
constexpr double kSlack = 1e-9;
// Rounds of same-frame wakes at one point of the frame: routines that wake each other without end
// go on in the next frame.
constexpr int kWakeRounds = 16;

// A local static is built on first use, so a setup may be added while other source files' globals
// are still being initialised.
std::vector<std::function<void(Engine&)>>& Setups() {
    static std::vector<std::function<void(Engine&)>> setups;
    return setups;
}

std::int64_t NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// An exception from one behaviour is logged and goes no further, so the rest of the frame still
// runs. `b` must still exist after the throw, because its name goes into the log.
template <class F>
void Guarded(F&& f, const char* what, Behaviour* b) {
    try {
        f();
    } catch (...) {
        Debug::LogException(std::current_exception(), std::string(what) + " of " + b->Name());
    }
}
}  // namespace

bool RoutineHandle::Running() const {
    auto t = task_.lock();
    return t && !t->finished;
}

// The check comes first, so a second engine throws before it resets the pacing of the running one.
// The mutex stays locked while the setups run, which is why they must not call MainThread.
// g_current is set before them, so Instance already works there.
Engine::Engine() {
    std::lock_guard lock(g_currentMutex);
    if (g_current) throw std::logic_error("an engine is already running");
    mainThread_ = std::this_thread::get_id();
    scenes_.reset(new SceneManager());
    renderer_ = std::make_unique<HeadlessRenderer>();
    g_current = this;
    g_signalQuit = false;
    FramePacing::Reset();
    WaitUntilWoken::TakeWake();
    for (auto& setup : Setups()) setup(*this);
}

// Works after Quit as well as without it. Routines are flagged finished before the objects go, so
// none is resumed or counted down on the way, and g_current is cleared last because destruction
// callbacks may still ask for the engine.
Engine::~Engine() {
    quitting_ = true;
    for (auto& t : routines_) t->finished = true;
    scenes_->DestroyAll();
    routines_.clear();
    FramePacing::Reset();
    std::lock_guard lock(g_currentMutex);
    g_current = nullptr;
}

Engine* Engine::Current() {
    return g_current;
}

Engine& Engine::Instance() {
    if (!g_current) throw std::logic_error("no engine is running");
    return *g_current;
}

void Engine::AddEngineSetup(std::function<void(Engine&)> setup) {
    if (setup) Setups().push_back(std::move(setup));
}

void Engine::AddFrameStep(FrameStage stage, std::function<void()> step) {
    if (step) stages_[static_cast<std::size_t>(stage)].push_back(std::move(step));
}

void Engine::RunStage(FrameStage stage) {
    auto& steps = stages_[static_cast<std::size_t>(stage)];
    for (std::size_t i = 0, n = steps.size(); i < n; ++i) steps[i]();
}

// On the real clock this is computed at each call and so moves within a frame; on the manual clock
// it changes only through Tick and AdvanceRealtime.
double Engine::Realtime() const {
    return clock_.realClock ? (NowNs() - clock_.realStartNs) / 1e9 : clock_.realtime;
}

template <class F>
void Engine::ForEachStarted(F&& call) {
    // Behaviours enabled during the walk join from the next frame; disabled ones leave a hole.
    for (std::size_t i = 0, n = live_.size(); i < n; ++i)
        if (Behaviour* b = live_[i]; b && b->started_) call(b);
}

void Engine::Tick(double dt) {
    if (quitting_) return;
    if (dt < 0) dt = 0;
    auto& c = clock_;
    ++c.frameCount;
    c.unscaledDeltaTime = dt;
    c.unscaledTime += dt;
    if (!c.realClock) c.realtime += dt;
    // The cap comes before the scale: a frame of 2 s at scale 0.5 gives 1/3 * 0.5 = 1/6 s of game
    // time, while unscaledTime grows by the full 2 s. The cap also bounds the fixed steps that a
    // long frame can cause.
    c.deltaTime = std::min(dt, c.maximumDeltaTime) * c.timeScale;
    c.gameTime += c.deltaTime;

    RunPosted();
    Lifecycle::DispatchPending();  // moves raised by signal handlers
    scenes_->ProcessPending();
    RunStage(FrameStage::Input);

    // Behaviours queued by these Starts land in the emptied startQueue_ and start in the next
    // frame.
    startBatch_.swap(startQueue_);
    for (Behaviour* b : startBatch_) {
        if (!b) continue;
        // Cleared even when the behaviour is inactive now: it leaves the queue unstarted and needs
        // another QueueStart.
        b->startQueued_ = false;
        if (b->IsActiveAndEnabled() && !b->started_) {
            // Set before the call, so a Start that throws is not tried again and the behaviour
            // still gets its updates.
            b->started_ = true;
            Guarded([b] { b->Start(); }, "Start", b);
        }
    }
    startBatch_.clear();

    // The routines waiting on a WaitUntilWoken that was woken after their turn resume here, in
    // the same frame. Only those: every other wait is asked once a frame.
    auto stepWoken = [this] {
        // The round is checked before the wake is taken, so a wake that comes in the last round
        // stays pending for the next call of stepWoken.
        for (int round = 0; round < kWakeRounds && WaitUntilWoken::TakeWake(); ++round) {
            for (std::size_t i = 0, n = routines_.size(); i < n; ++i) {
                detail::RoutineTask* t = routines_[i].get();
                if (t->finished) continue;
                auto* wait = dynamic_cast<WaitUntilWoken*>(t->stack.back()->WaitingOn());
                if (wait && !wait->KeepWaiting()) Step(*t);
            }
        }
    };

    ForEachStarted([](Behaviour* b) { Guarded([b] { b->Update(); }, "Update", b); });
    StepRoutines();
    stepWoken();
    ForEachStarted([](Behaviour* b) { Guarded([b] { b->LateUpdate(); }, "LateUpdate", b); });
    stepWoken();

    c.fixedAccumulator += c.deltaTime;
    // With 0.05 s accumulated this runs two steps and keeps 0.01 s; another 0.01 s in the next
    // frame then makes one more step due.
    while (c.fixedAccumulator + kSlack >= kFixedDelta) {
        c.fixedAccumulator -= kFixedDelta;
        c.fixedTime += kFixedDelta;
        ForEachStarted([](Behaviour* b) { Guarded([b] { b->FixedUpdate(); }, "FixedUpdate", b); });
        RunStage(FrameStage::FixedStep);
    }

    RunStage(FrameStage::BeforeDraw);
    stepWoken();
    renderer_->Draw(*this);
    // Destruction follows drawing and the end-of-frame routines, so objects marked during the
    // frame are still there for both. The compactions come last and also clear what the
    // destructions left behind.
    StepEndOfFrame();
    DestroyQueued();
    CompactRoutines();
    CompactLive();
}

void Engine::RunFrames(int frames, double dt) {
    for (int i = 0; i < frames && !quitting_; ++i) Tick(dt);
}

// `done` is asked once more after the last frame, so a condition met by that frame counts. With
// maxFrames 0 it is asked once and no frame runs.
bool Engine::RunUntil(const std::function<bool()>& done, int maxFrames, double dt) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        Tick(dt);
    }
    return done();
}

void Engine::AdvanceRealtime(double seconds) {
    if (!clock_.realClock && seconds > 0) clock_.realtime += seconds;
}

void Engine::RunRealtime(std::int64_t maxFrames) {
    using namespace std::chrono;
    clock_.realClock = true;
    // Moves the start back by the time already counted, so Realtime goes on without a jump: after
    // 2.5 s on the manual clock the start lies 2.5 s before now.
    clock_.realStartNs = NowNs() - static_cast<std::int64_t>(clock_.realtime * 1e9);
    auto running = [&](std::int64_t frames) {
        return !quitRequested_ && !g_signalQuit && (maxFrames == 0 || frames < maxFrames);
    };
    auto last = steady_clock::now();
    // The first frame, and the first after the background, count as one frame at the target rate.
    bool fresh = clock_.frameCount == 0;
    for (std::int64_t frames = 0; running(frames);) {
        // Passes through the background are not added to `frames`, so maxFrames counts only frames
        // that were ticked.
        if (!Lifecycle::IsApplicationInForeground()) {
            WaitInBackground();
            fresh = true;
            continue;
        }
        auto frameStart = steady_clock::now();
        // Without `fresh` the first frame after the background would get the whole absence as its
        // delta. The max keeps a target rate of 0 from dividing by zero.
        double dt =
            fresh ? 1.0 / std::max(1, clock_.targetFrameRate) : duration<double>(frameStart - last).count();
        fresh = false;
        last = frameStart;
        Tick(dt);
        ++frames;
        // No wait after the last frame: the run ends as soon as its work does.
        if (running(frames) && clock_.targetFrameRate > 0)
            FramePacing::WaitForNextFrame(frameStart + duration_cast<steady_clock::duration>(
                                                           duration<double>(1.0 / clock_.targetFrameRate)));
    }
    Lifecycle::DispatchPending();  // a quit raised by a signal tells its listeners first
    Quit();
}

void Engine::WaitInBackground() {
    // No frame runs, so the game clock and every timer on it stand still; only the window's
    // events and the signals can bring the app back (or quit it).
    renderer_->PollEvents(*this);
    Lifecycle::DispatchPending();
    // Asked again after the events and signals, so a return or a quit that has just arrived does
    // not wait out the 50 ms.
    if (!Lifecycle::IsApplicationInForeground() && !quitRequested_ && !g_signalQuit)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

void Engine::RequestQuitFromSignal() {
    g_signalQuit = true;
}

// quitting_ is set only after the callbacks and flushes, which thus run with the world intact. The
// size is read again at each step, so a behaviour enabled by a quit callback gets its own call
// too. A later Quit does nothing.
void Engine::Quit() {
    if (quitting_) return;
    for (std::size_t i = 0; i < live_.size(); ++i)
        if (Behaviour* b = live_[i]) Guarded([b] { b->OnApplicationQuit(); }, "OnApplicationQuit", b);
    Lifecycle::RunFlushes();  // what the quit callbacks changed too
    quitting_ = true;
    quitRequested_ = true;
    for (auto& t : routines_) t->finished = true;
    scenes_->DestroyAll();
    routines_.clear();
}

// Reaches live behaviours whether or not they have started, including those enabled by a callback
// during the walk.
void Engine::SetApplicationPaused(bool paused) {
    for (std::size_t i = 0; i < live_.size(); ++i)
        if (Behaviour* b = live_[i])
            Guarded([b, paused] { b->OnApplicationPause(paused); }, "OnApplicationPause", b);
}

void Engine::SetApplicationFocus(bool focused) {
    for (std::size_t i = 0; i < live_.size(); ++i)
        if (Behaviour* b = live_[i])
            Guarded([b, focused] { b->OnApplicationFocus(focused); }, "OnApplicationFocus", b);
}

std::size_t Engine::LiveBehaviourCount() const {
    return live_.size() - liveHoles_;
}

std::size_t Engine::RoutineCount() const {
    return static_cast<std::size_t>(
        std::count_if(routines_.begin(), routines_.end(), [](auto& t) { return !t->finished; }));
}

// --- live behaviours -------------------------------------------------------------------------

void Engine::AddLive(Behaviour* b) {
    b->liveIndex_ = live_.size();
    live_.push_back(b);
}

// The stored index finds the slot without a search. The slot is nulled, not erased, because a walk
// over live_ may be in progress and would skip a neighbour. `b` must be live, as its index is used
// unchecked.
void Engine::RemoveLive(Behaviour* b) {
    live_[b->liveIndex_] = nullptr;
    b->liveIndex_ = Behaviour::kNotLive;
    ++liveHoles_;
}

// Moves entries, so it must not run during a walk: [A, null, C] becomes [A, C] and C's index drops
// from 2 to 1.
void Engine::CompactLive() {
    if (liveHoles_ == 0) return;
    std::erase(live_, nullptr);
    for (std::size_t i = 0; i < live_.size(); ++i) live_[i]->liveIndex_ = i;
    liveHoles_ = 0;
}

void Engine::QueueStart(Behaviour* b) {
    b->startQueued_ = true;
    startQueue_.push_back(b);
}

// Both lists are searched, because Tick may be in the middle of startBatch_ when a Start removes
// another behaviour that has yet to start.
void Engine::ForgetStart(Behaviour* b) {
    if (!b->startQueued_) return;
    std::replace(startQueue_.begin(), startQueue_.end(), b, static_cast<Behaviour*>(nullptr));
    std::replace(startBatch_.begin(), startBatch_.end(), b, static_cast<Behaviour*>(nullptr));
    b->startQueued_ = false;
}

// --- destruction -----------------------------------------------------------------------------

void Engine::QueueDestroy(Object* o) {
    destroyQueue_.emplace_back(o);
}

void Engine::DestroyQueued() {
    // OnDestroy callbacks may destroy more: go on until nothing is left.
    while (!destroyQueue_.empty()) {
        // Objects marked by callbacks go into the other vector, so the one being walked does not
        // grow or move.
        destroyBatch_.swap(destroyQueue_);
        for (auto& ref : destroyBatch_) {
            Object* o = ref.Get();
            if (!o) continue;  // gone with an object destroyed earlier in this batch
            if (auto* go = dynamic_cast<GameObject*>(o)) {
                go->DestroyNow();
            } else if (auto* c = dynamic_cast<Component*>(o)) {
                if (dynamic_cast<Transform*>(c)) {
                    Debug::LogError("a Transform goes only with its game object");
                    // The Transform stays alive, so it must not go on counting as marked for
                    // destruction.
                    c->destroyPending_ = false;
                    continue;
                }
                c->GetGameObject()->DestroyComponentNow(c);
            }
        }
        destroyBatch_.clear();
    }
}

// --- routines --------------------------------------------------------------------------------

RoutineHandle Engine::Start(Behaviour* host, Routine routine) {
    if (!routine) return {};
    auto task = std::make_shared<detail::RoutineTask>();
    task->host = host;
    task->root = std::move(routine);
    task->stack.push_back(&task->root);
    routines_.push_back(task);
    ++host->routineCount_;
    // The first part of the routine runs before Start returns. The task is listed and counted by
    // then, so the body can already stop it through its host.
    Step(*task);
    return RoutineHandle(task);
}

// Only flags the task; CompactRoutines drops the coroutine later, since a routine may be stopped
// from inside its own step. The early return keeps the host's count from going down twice.
void Engine::Finish(detail::RoutineTask& task) {
    if (task.finished) return;
    task.finished = true;
    --task.host->routineCount_;
    routinesDead_ = true;
}

void Engine::StopRoutines(Behaviour* host) {
    if (host->routineCount_ == 0) return;
    for (auto& t : routines_)
        if (t->host == host) Finish(*t);
}

void Engine::StopRoutine(Behaviour* host, const RoutineHandle& handle) {
    auto t = handle.task_.lock();
    if (t && t->host == host) Finish(*t);
}

// Resumes the innermost routine and goes on within the frame while routines start or end nested
// ones. If A yields B and B waits a frame, A and B both run now, leaving [A, B]; next frame B
// ends, is popped, and A goes on at once.
void Engine::Step(detail::RoutineTask& task) {
    task.lastFrame = clock_.frameCount;
    bool fresh = true;  // one resume per frame for a frame wait
    for (;;) {
        Routine* top = task.stack.back();
        switch (top->CurrentKind()) {
            case Routine::YieldKind::NextFrame:
            case Routine::YieldKind::Continue:
                if (!fresh) return;
                break;
            case Routine::YieldKind::Wait:
                if (top->WaitingOn()->KeepWaiting()) return;
                break;
            case Routine::YieldKind::None:    // not started yet
            case Routine::YieldKind::Nested:  // its nested routine has just ended
                break;
        }
        fresh = false;
        bool yielded;
        try {
            yielded = top->MoveNext();
        } catch (...) {
            auto ex = std::current_exception();
            if (task.finished) return;
            task.stack.pop_back();
            if (task.stack.empty()) {
                Debug::LogException(ex, "routine of " + task.host->Name());
                Finish(task);
                return;
            }
            // The parent receives the exception at the yield where it waited. If it does not catch
            // it, its own MoveNext throws in the next round and it is popped too, until the root's
            // failure is logged.
            task.stack.back()->ThrowAtYield(ex);
            continue;
        }
        if (task.finished) return;  // stopped from inside its own step
        if (!yielded) {
            task.stack.pop_back();
            if (task.stack.empty()) {
                Finish(task);
                return;
            }
            continue;
        }
        if (Routine* nested = top->CurrentRoutine()) {
            task.stack.push_back(nested);
            continue;
        }
        return;
    }
}

void Engine::StepRoutines() {
    auto frame = clock_.frameCount;
    for (std::size_t i = 0, n = routines_.size(); i < n; ++i) {
        // A raw pointer to the task, not a reference into routines_, because a step may start
        // routines and make the vector reallocate.
        detail::RoutineTask* t = routines_[i].get();
        // A routine started earlier in this frame, say in an Update, has had its first step from
        // Start and is not stepped twice.
        if (!t->finished && t->lastFrame != frame) Step(*t);
    }
    CompactRoutines();
}

// Only the routines waiting for it: everything else has had its step of the frame.
void Engine::StepEndOfFrame() {
    endOfFrame_ = true;
    for (std::size_t i = 0, n = routines_.size(); i < n; ++i) {
        detail::RoutineTask* t = routines_[i].get();
        if (!t->finished && dynamic_cast<WaitForEndOfFrame*>(t->stack.back()->WaitingOn())) Step(*t);
    }
    endOfFrame_ = false;
}

void Engine::CompactRoutines() {
    if (!routinesDead_) return;
    // Cleared before the tasks are dropped, so a routine finished by a destructor sets it again
    // for the next pass.
    routinesDead_ = false;
    std::vector<std::shared_ptr<detail::RoutineTask>> dead;
    for (auto& t : routines_)
        if (t->finished) dead.push_back(std::move(t));
    std::erase(routines_, nullptr);
    // Dropping `dead` ends the coroutine frames; their locals' destructors may start or stop
    // routines, which is safe now that the list is consistent.
}

// --- main thread -----------------------------------------------------------------------------

void Engine::RunPosted() {
    {
        // The lock covers only the swap. The calls run without it and may post again; what they
        // post runs in the next frame.
        std::lock_guard lock(postedMutex_);
        if (posted_.empty()) return;
        postedBatch_.swap(posted_);
    }
    for (auto& call : postedBatch_) {
        try {
            call();
        } catch (...) {
            Debug::LogException(std::current_exception(), "main-thread call");
        }
    }
    postedBatch_.clear();
}

bool MainThread::IsCurrent() {
    std::lock_guard lock(g_currentMutex);
    return g_current && g_current->mainThread_ == std::this_thread::get_id();
}

void MainThread::Post(std::function<void()> call) {
    // Held until the call is stored, so the engine cannot finish its destructor in between. The
    // order is this mutex, then postedMutex_; taking them the other way round elsewhere could
    // deadlock.
    std::lock_guard lock(g_currentMutex);
    if (!g_current) {
        Debug::LogError("MainThread::Post: no engine is running, the call is dropped");
        return;
    }
    std::lock_guard postLock(g_current->postedMutex_);
    g_current->posted_.push_back(std::move(call));
}

// --- time ------------------------------------------------------------------------------------

std::int64_t Time::FrameCount() {
    // With no engine running, the getters here fall back to the values a new Clock starts with.
    return g_current ? g_current->clock_.frameCount : 0;
}
double Time::GameTime() {
    return g_current ? g_current->clock_.gameTime : 0;
}
double Time::DeltaTime() {
    return g_current ? g_current->clock_.deltaTime : 0;
}
double Time::UnscaledTime() {
    return g_current ? g_current->clock_.unscaledTime : 0;
}
double Time::UnscaledDeltaTime() {
    return g_current ? g_current->clock_.unscaledDeltaTime : 0;
}
double Time::RealtimeSinceStartup() {
    return g_current ? g_current->Realtime() : 0;
}
bool Time::RealClock() {
    return g_current && g_current->clock_.realClock;
}
double Time::FixedTime() {
    return g_current ? g_current->clock_.fixedTime : 0;
}
double Time::FixedDeltaTime() {
    return kFixedDelta;
}
double Time::TimeScale() {
    return g_current ? g_current->clock_.timeScale : 1;
}
void Time::SetTimeScale(double scale) {
    // Negative scales become 0, which stops game time and fixed steps while unscaled time runs on.
    // deltaTime follows from the next Tick.
    if (g_current) g_current->clock_.timeScale = std::max(0.0, scale);
}
double Time::MaximumDeltaTime() {
    return g_current ? g_current->clock_.maximumDeltaTime : 1.0 / 3.0;
}
int Time::TargetFrameRate() {
    return g_current ? g_current->clock_.targetFrameRate : 60;
}
void Time::SetTargetFrameRate(int fps) {
    // With 0 or less, RunRealtime starts each frame without waiting.
    if (g_current) g_current->clock_.targetFrameRate = fps;
}

}  // namespace engine
