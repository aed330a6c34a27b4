/*
 * Runs routines on a hidden host object on the main thread and offers combinators that wrap one
 * routine in another. Starting a routine creates the host when needed; routines posted from other
 * threads wait in a locked queue until the host's pump starts them. The combinators drive their
 * inner routine through a RoutineStack and the shared MoveNext, which enters and leaves nested
 * routines without spending a frame. A process-wide flag switches MoveNext into blocking mode for
 * WaitBlockForSeconds, and a context stack holds entries only while a wrapped step is running.
 */
#include "core/routines/ruvel_coroutine.h"

#include <atomic>
#include <chrono>
#include <deque>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

#include "engine/log.h"
#include "engine/main_thread.h"
#include "engine/object.h"
#include "engine/time.h"

namespace {

// Routines posted from other threads, waiting for the pump.
struct Posted {
    std::mutex lock;
    std::deque<engine::Routine> routines;
};

Posted& Queue() {
    static Posted posted;
    return posted;
}

// Both are weak in effect: g_host can stay filled after the object is destroyed, so users of these
// references must check for null.
struct HostState {
    engine::Ref<engine::GameObject> object;
    engine::Ref<RuvelCoroutineScript> script;
};

// Main thread only, except g_mainThread, which PostCoroutine reads on any thread.
std::optional<HostState> g_host;
// A default id means that no host exists yet. Host sets it and ResetForTests clears it.
std::atomic<std::thread::id> g_mainThread{};
bool g_isWaitBlock = false;

bool OnMainThread() {
    std::thread::id main = g_mainThread.load();
    // Before the host exists, the main thread is the running engine's.
    return main == std::thread::id() ? engine::MainThread::IsCurrent() : main == std::this_thread::get_id();
}

// Takes one routine per lock, so the lock is free again before Pump starts it. An empty result can
// mean "queue drained" because PostCoroutine refuses empty routines.
engine::Routine TakePosted() {
    Posted& q = Queue();
    std::lock_guard guard(q.lock);
    if (q.routines.empty()) return {};
    engine::Routine next = std::move(q.routines.front());
    q.routines.pop_front();
    return next;
}

// Restores the flag on the way out, so a failing step cannot leave the process "blocking",
// and a nested block does not end the outer one's.
class WaitBlockScope {
public:
    WaitBlockScope() : previous_(std::exchange(g_isWaitBlock, true)) {}
    ~WaitBlockScope() { g_isWaitBlock = previous_; }
    WaitBlockScope(const WaitBlockScope&) = delete;
    WaitBlockScope& operator=(const WaitBlockScope&) = delete;

private:
    bool previous_;
};

}  // namespace

// Puts a context on the stack for one step; takes it off again however the step ends.
struct RuvelCoroutine::ContextScope {
    // Remembers the size before the push, so the destructor also removes anything left above its
    // own entry. With two entries on the stack depth is 2, and the stack is cut back to 2 however
    // far it grew.
    explicit ContextScope(const ContextEntry& entry) : depth(ContextStack().size()) {
        ContextStack().push_back(entry);
    }
    ~ContextScope() {
        auto& stack = ContextStack();
        // The stack may already be shorter if ResetForTests cleared it during the step, and
        // erasing from depth would then be invalid.
        if (stack.size() > depth)
            stack.erase(stack.begin() + static_cast<std::ptrdiff_t>(depth), stack.end());
    }
    ContextScope(const ContextScope&) = delete;
    ContextScope& operator=(const ContextScope&) = delete;

    std::size_t depth;
};

// --- routine stack ---------------------------------------------------------------------------

RuvelCoroutine::RoutineStack::RoutineStack(engine::Routine root)
    : root_(std::make_unique<engine::Routine>(std::move(root))) {
    // The root lives behind a unique_ptr so that this raw pointer stays valid when the stack is
    // moved, as happens in All and when a stack is handed to Continue.
    routines_.push_back(root_.get());
}

engine::Routine& RuvelCoroutine::RoutineStack::Top() const {
    if (routines_.empty()) throw std::logic_error("RuvelCoroutine::RoutineStack::Top: the stack is empty");
    return *routines_.back();
}

// Goes one level deeper when the top routine has just yielded another routine. The pushed pointer
// is borrowed, not owned by the stack.
bool RuvelCoroutine::RoutineStack::PushNested() {
    engine::Routine* nested = Top().CurrentRoutine();
    if (!nested) return false;
    routines_.push_back(nested);
    return true;
}

void RuvelCoroutine::RoutineStack::Pop() {
    if (routines_.empty()) throw std::logic_error("RuvelCoroutine::RoutineStack::Pop: the stack is empty");
    routines_.pop_back();
}

// Steps the innermost routine until something has to wait, and returns false only once the whole
// stack has ended. If the root yields A and A yields a frame, one call steps the root, pushes A,
// steps A and returns true. When A ends in a later call, it is popped and the root resumes within
// that same call.
bool RuvelCoroutine::MoveNext(RoutineStack& stack) {
    for (;;) {
        if (stack.Empty()) return false;
        engine::Routine& top = stack.Top();
        if (!top.MoveNext()) {
            stack.Pop();
            continue;
        }
        if (stack.PushNested()) continue;
        if (g_isWaitBlock) {
            // Only waits that implement IBlockingWait are finished on the spot. Other waits return
            // to the caller, which sleeps and steps again.
            if (auto* blocking = dynamic_cast<IBlockingWait*>(top.WaitingOn())) {
                blocking->WaitForCompletion();
                continue;
            }
        }
        return true;
    }
}

// --- host ------------------------------------------------------------------------------------

RuvelCoroutineScript* RuvelCoroutine::Host(const char* caller) {
    if (!OnMainThread())
        throw std::logic_error(std::string("RuvelCoroutine::") + caller +
                               ": only on the main thread of the running engine");
    // Tests whether a host was ever made, not whether it is still alive. After its object is
    // destroyed no new one is built until ResetForTests, and callers have to handle a null script.
    if (!g_host) {
        // Throws std::logic_error when no engine is running.
        engine::GameObject* object = engine::GameObject::Create("RuvelCoroutine");
        auto* script = object->AddComponent<RuvelCoroutineScript>();
        object->DontDestroyOnLoad();
        // Must be filled before Pump starts, because Pump reaches Host again through Start and
        // would otherwise create a second host.
        g_host = HostState{object, script};
        g_mainThread = std::this_thread::get_id();
        script->StartRoutine(Pump());
    }
    return g_host->script.Get();
}

// On the main thread the routine starts within this call. From any other thread it is only queued,
// and no handle is returned with which to stop it.
void RuvelCoroutine::PostCoroutine(engine::Routine routine) {
    if (!routine) throw std::invalid_argument("RuvelCoroutine::PostCoroutine: empty routine");
    if (OnMainThread()) {
        Start(std::move(routine));
        return;
    }
    {
        Posted& q = Queue();
        std::lock_guard guard(q.lock);
        q.routines.push_back(std::move(routine));
    }
    // Without a host there is no pump: have the main thread build one in the next frame.
    if (g_mainThread.load() == std::thread::id())
        engine::MainThread::Post([] {
            // Several threads may each post this task before a host exists, and all but the first
            // to run then find nothing to do.
            if (!g_host) Host("PostCoroutine");
        });
}

engine::RoutineHandle RuvelCoroutine::StartCoroutine(engine::Routine routine) {
    if (!routine) throw std::invalid_argument("RuvelCoroutine::StartCoroutine: empty routine");
    return Start(std::move(routine));
}

// The routine is tied to the behaviour through IsBehaviour, so it ends by itself once the
// behaviour is destroyed or disabled.
engine::RoutineHandle RuvelCoroutine::StartCoroutine(engine::Routine routine, engine::Behaviour* behaviour) {
    if (!routine) throw std::invalid_argument("RuvelCoroutine::StartCoroutine: empty routine");
    if (!behaviour) throw std::invalid_argument("RuvelCoroutine::StartCoroutine: null behaviour");
    return Start(IsBehaviour(std::move(routine), behaviour));
}

void RuvelCoroutine::StopCoroutine(const engine::RoutineHandle& handle) {
    if (RuvelCoroutineScript* script = Host("StopCoroutine")) script->StopRoutine(handle);
}

engine::GameObject* RuvelCoroutine::HostObject() {
    // Called for its thread check and to create the host if there is none; its result is not
    // needed.
    Host("HostObject");
    return g_host->object.Get();
}

RuvelCoroutineScript* RuvelCoroutine::HostBehaviour() {
    return Host("HostBehaviour");
}

engine::RoutineHandle RuvelCoroutine::Start(engine::Routine routine) {
    RuvelCoroutineScript* script = Host("StartCoroutine");
    if (!script) {
        engine::Debug::LogError("[RuvelCoroutine] the host behaviour is gone; the routine does not start");
        return {};
    }
    return script->StartRoutine(std::move(routine));
}

engine::Routine RuvelCoroutine::Pump() {
    for (;;) {
        // Routines posted while this drains start in this frame too.
        while (engine::Routine next = TakePosted()) Start(std::move(next));
        co_yield engine::NextFrame;
    }
}

void RuvelCoroutine::ResetForTests() {
    if (g_host) {
        // Routines are stopped before their object is destroyed. Either reference may already be
        // null if the host went away earlier.
        if (RuvelCoroutineScript* script = g_host->script.Get()) script->StopAllRoutines();
        if (engine::GameObject* object = g_host->object.Get()) engine::Object::Destroy(object);
    }
    g_host.reset();
    g_mainThread = std::thread::id();
    g_isWaitBlock = false;
    ContextStack().clear();
    std::deque<engine::Routine> dropped;  // ended outside the lock: their frames may post
    {
        Posted& q = Queue();
        std::lock_guard guard(q.lock);
        dropped.swap(q.routines);
    }
}

// --- combinators -----------------------------------------------------------------------------

engine::Routine RuvelCoroutine::WaitForSeconds(float seconds) {
    // Time is added after each frame, so the wait rounds up to whole frames: 0.05 s at 0.02 s per
    // frame reaches 0.06 after three. Zero, a negative number or NaN ends without waiting.
    double t = 0;
    while (t < seconds) {
        co_yield engine::NextFrame;
        t += engine::Time::DeltaTime();
    }
}

// Not a coroutine itself, so an empty predicate throws directly at the call. IsAvailable and
// IsBehaviour check their arguments in the same way.
engine::Routine RuvelCoroutine::IsActive(engine::Routine routine, Predicate predicate) {
    if (!predicate) throw std::invalid_argument("RuvelCoroutine::IsActive: empty predicate");
    return StepWhileActive(std::move(routine), std::move(predicate));
}

// A false predicate delays the routine but does not hold it: if it stays false, the routine steps
// every second frame.
engine::Routine RuvelCoroutine::StepWhileActive(engine::Routine routine, Predicate predicate) {
    RoutineStack stack(std::move(routine));
    for (;;) {
        // After an idle frame the routine steps without asking again.
        if (!predicate()) co_yield engine::NextFrame;
        if (!MoveNext(stack)) co_return;
        co_yield engine::NextFrame;
    }
}

engine::Routine RuvelCoroutine::IsAvailable(engine::Routine routine, Predicate predicate) {
    if (!predicate) throw std::invalid_argument("RuvelCoroutine::IsAvailable: empty predicate");
    return StepWhileAvailable(std::move(routine), std::move(predicate));
}

// Asks before each step and ends for good at the first false, dropping the rest of the routine. It
// does not pause and resume.
engine::Routine RuvelCoroutine::StepWhileAvailable(engine::Routine routine, Predicate predicate) {
    RoutineStack stack(std::move(routine));
    while (predicate() && MoveNext(stack)) co_yield engine::NextFrame;
}

engine::Routine RuvelCoroutine::IsBehaviour(engine::Routine routine, engine::Behaviour* behaviour) {
    if (!behaviour) throw std::invalid_argument("RuvelCoroutine::IsBehaviour: null behaviour");
    engine::Ref<engine::Behaviour> ref(behaviour);
    // Captures a Ref instead of the raw pointer so that destruction is noticed. The outer
    // predicate tests the Ref before using it, and a behaviour found disabled at a check ends the
    // routine permanently.
    return IsAvailable(IsActive(std::move(routine), [ref] { return static_cast<bool>(ref); }),
                       [ref] { return ref && ref->IsActiveAndEnabled(); });
}

// Takes at least the given time, whatever the routine does. With 2 seconds and a routine that ends
// at 0.5, the remaining 1.5 are waited out; a routine still running when time is up is dropped.
// With zero seconds it is not stepped at all.
engine::Routine RuvelCoroutine::Duration(engine::Routine routine, float seconds) {
    RoutineStack stack(std::move(routine));
    double t = 0;
    while (seconds > t) {
        if (stack.Empty()) {
            co_yield WaitForSeconds(static_cast<float>(seconds - t));
            co_return;
        }
        if (MoveNext(stack)) {
            co_yield engine::NextFrame;
            t += engine::Time::DeltaTime();
        }
    }
}

// Steps the routines in list order and ends when all have ended. An exception from one leaves this
// routine too, and the others are dropped with it.
engine::Routine RuvelCoroutine::All(std::vector<engine::Routine> routines) {
    std::vector<RoutineStack> stacks;
    stacks.reserve(routines.size());
    for (auto& routine : routines) stacks.emplace_back(std::move(routine));
    std::size_t running = stacks.size();
    while (running > 0) {
        // Set when a routine yielded Continue. The next pass then follows without a frame in
        // between, and it steps all the unfinished routines, not just the one that asked.
        bool again = false;
        for (auto& stack : stacks) {
            if (stack.Empty()) continue;  // a finished slot
            if (MoveNext(stack))
                again = again || stack.Top().CurrentKind() == engine::Routine::YieldKind::Continue;
            else
                --running;
        }
        if (running > 0 && !again) co_yield engine::NextFrame;
    }
}

engine::Routine RuvelCoroutine::Wait(engine::Routine routine) {
    return Continue(RoutineStack(std::move(routine)), nullptr);
}

// Owns the stack, so it can also take over one that has already been partly run, as
// WaitBlockForSeconds does. An exception from the routine skips done.
engine::Routine RuvelCoroutine::Continue(RoutineStack stack, std::function<void()> done) {
    while (MoveNext(stack)) {
        engine::Routine& top = stack.Top();
        if (top.CurrentKind() == engine::Routine::YieldKind::Continue) continue;
        // The wait goes on to whoever steps this routine, so the frame loop honours it.
        if (std::shared_ptr<engine::Wait> wait = top.CurrentWait())
            co_yield std::move(wait);
        else
            co_yield engine::NextFrame;
    }
    if (done) done();
}

engine::Routine RuvelCoroutine::WaitForException(engine::Routine routine, ExceptionHandler handler) {
    RoutineStack stack(std::move(routine));
    for (;;) {
        bool yielded = false;
        // The exception is kept and handled after the catch block because C++ does not allow
        // co_yield inside a handler.
        std::exception_ptr failure;
        try {
            yielded = MoveNext(stack);
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure) {
            // MoveNext leaves the failing routine on top when it throws. Its address is kept to
            // see whether the handler has already removed it.
            engine::Routine* failed = &stack.Top();
            if (handler) handler(stack, failure);
            // If B fails in the stack root, A, B and the handler leaves it alone, B is popped here
            // and A goes on. If the handler popped B itself, the top is A and nothing more is
            // removed. Without a handler the failure is dropped silently.
            if (!stack.Empty() && &stack.Top() == failed) stack.Pop();
            if (stack.Empty()) co_return;
            // The parent now waits on a routine that has ended: it goes on at once.
            continue;
        }
        if (!yielded) co_return;
        engine::Routine& top = stack.Top();
        if (top.CurrentKind() == engine::Routine::YieldKind::Continue) continue;
        if (std::shared_ptr<engine::Wait> wait = top.CurrentWait())
            co_yield std::move(wait);
        else
            co_yield engine::NextFrame;
    }
}

engine::Routine RuvelCoroutine::WithContext(engine::Routine routine, ContextEntry context) {
    RoutineStack stack(std::move(routine));
    for (;;) {
        // Declared outside the scope block so that the wait survives until after the context has
        // been removed.
        std::shared_ptr<engine::Wait> wait;
        {
            ContextScope scope(context);
            bool yielded = MoveNext(stack);
            // Continue steps are taken inside the same scope, so they see the context and cost no
            // frame.
            while (yielded && stack.Top().CurrentKind() == engine::Routine::YieldKind::Continue)
                yielded = MoveNext(stack);
            if (!yielded) co_return;
            wait = stack.Top().CurrentWait();
        }
        // Off the stack before yielding: between steps the context is not there.
        if (wait)
            co_yield std::move(wait);
        else
            co_yield engine::NextFrame;
    }
}

std::vector<RuvelCoroutine::ContextEntry>& RuvelCoroutine::ContextStack() {
    static std::vector<ContextEntry> stack;
    return stack;
}

// Looks only at the innermost entry. If an entry of the wanted type lies below one of another
// type, the result is null.
std::shared_ptr<void> RuvelCoroutine::PeekContext(std::type_index type) {
    const auto& stack = ContextStack();
    if (stack.empty() || stack.back().type != type) return nullptr;
    return stack.back().context;
}

// Steps the routine in a loop on the calling thread, at least once even with a budget of zero. The
// budget is checked only between steps, so a long step or a blocking wait can overrun it.
void RuvelCoroutine::WaitBlockForSeconds(engine::Routine routine, float seconds, std::function<void()> done) {
    if (!routine) throw std::invalid_argument("RuvelCoroutine::WaitBlockForSeconds: empty routine");
    if (!OnMainThread())
        throw std::logic_error(
            "RuvelCoroutine::WaitBlockForSeconds: only on the main thread of the running engine");
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    RoutineStack stack(std::move(routine));
    bool ended;
    {
        // Ends with the loop, so neither done nor the remainder posted below starts in blocking
        // mode because of this call.
        WaitBlockScope block;
        for (;;) {
            if (!MoveNext(stack)) {
                ended = true;
                break;
            }
            // Written as "no longer less than", so a NaN budget stops at once.
            if (!(std::chrono::duration<double>(Clock::now() - start).count() < seconds)) {
                ended = false;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    if (ended) {
        if (done) done();
        return;
    }
    // Out of time: the partly run stack moves on to the host and continues over frames, and done
    // is called when it ends there.
    PostCoroutine(Continue(std::move(stack), std::move(done)));
}
