#pragma once
// The process-wide host of routines that belong to no screen, and the routine combinators.
//
//   RuvelCoroutine::StartCoroutine(RuvelCoroutine::All(std::move(loads)));
//   RuvelCoroutine::WaitBlockForSeconds(ReadConfig(&config), 0.05f, nullptr);
//
// The combinators step routines by hand with the step rule (MoveNext over a RoutineStack).
// There an engine wait object only counts where it is handed on to the frame loop (Wait,
// WaitForException, WaitForContext, a blocked routine's hand-over); elsewhere it is a frame wait.
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/routine.h"

// Yielded (`co_yield WaitForContinue();`) to be stepped again in the same frame by Wait, All,
// WaitForException, WaitForContext and a blocked routine's hand-over; elsewhere a frame wait.
using WaitForContinue = engine::ContinueT;

// Hosts every routine of RuvelCoroutine; nothing of its own.
class RuvelCoroutineScript final : public engine::Behaviour {};

class RuvelCoroutine {
public:
    class TaskQueue;  // the serial background queue: core/routines/ruvel_task_queue.h

    // A routine and the routines nested in it: the root at the bottom, above each routine the
    // one it yielded. Owns the root; the nested ones belong to the routines that yielded them.
    class RoutineStack {
    public:
        RoutineStack() = default;
        explicit RoutineStack(engine::Routine root);

        bool Empty() const { return routines_.empty(); }
        std::size_t Count() const { return routines_.size(); }
        // The innermost routine; what it yielded is what the stack waits on.
        // std::logic_error on an empty stack.
        engine::Routine& Top() const;
        // Pushes what the top routine yielded when that is a routine; false otherwise.
        bool PushNested();
        // std::logic_error on an empty stack.
        void Pop();

    private:
        std::unique_ptr<engine::Routine> root_;  // on the heap: the stack moves, pointers stay
        std::vector<engine::Routine*> routines_;
    };

    // An engine wait that can be finished synchronously on the main thread (an asset load).
    // While WaitBlockForSeconds blocks, the step rule finishes it at once instead of waiting.
    class IBlockingWait {
    public:
        virtual ~IBlockingWait() = default;
        // Blocks until the operation has completed.
        virtual void WaitForCompletion() = 0;
    };

    using Predicate = std::function<bool()>;
    using ExceptionHandler = std::function<void(RoutineStack& stack, std::exception_ptr exception)>;

    RuvelCoroutine() = delete;

    // Any thread. On the main thread the routine starts at once (its first step runs inside
    // this call); from other threads it starts in the next frame, in posting order.
    // An empty routine throws std::invalid_argument.
    static void PostCoroutine(engine::Routine routine);

    // Everything below: main thread only (std::logic_error elsewhere). The first use builds the
    // host on the running engine.
    // Starts the routine on the host; its first step runs inside the call. An empty routine
    // throws std::invalid_argument.
    static engine::RoutineHandle StartCoroutine(engine::Routine routine);
    // Starts IsBehaviour(routine, behaviour) on the host. A null behaviour throws
    // std::invalid_argument.
    static engine::RoutineHandle StartCoroutine(engine::Routine routine, engine::Behaviour* behaviour);
    static void StopCoroutine(const engine::RoutineHandle& handle);
    // The object "RuvelCoroutine", kept across scene loads, and its behaviour.
    static engine::GameObject* HostObject();
    static RuvelCoroutineScript* HostBehaviour();

    // The step rule: steps the top routine, pushing nested routines and popping ended ones in
    // the same step. True: the stack waits on what its top yielded; false: it is empty.
    // An exception escaping a routine leaves that routine on top and is rethrown here.
    static bool MoveNext(RoutineStack& stack);

    // Combinators. An empty routine given to one counts as a routine that has ended.
    // Waits the given seconds of frame time (the sum of the frames' delta times).
    static engine::Routine WaitForSeconds(float seconds);
    // Steps the routine once a frame, idling a frame first whenever the predicate is false.
    static engine::Routine IsActive(engine::Routine routine, Predicate predicate);
    // Steps the routine once a frame while the predicate, asked before every step, holds.
    static engine::Routine IsAvailable(engine::Routine routine, Predicate predicate);
    // Ends in the first step after the behaviour is disabled, deactivated or destroyed.
    static engine::Routine IsBehaviour(engine::Routine routine, engine::Behaviour* behaviour);
    // Takes exactly `seconds` of frame time: pads a routine that ends early, drops one that
    // has not ended by then.
    static engine::Routine Duration(engine::Routine routine, float seconds);
    // Runs the routines side by side until all have ended; while any asks to continue, every
    // running one is stepped again in the same frame.
    static engine::Routine All(std::vector<engine::Routine> routines);
    // Flattens the routine and its nested ones into one routine whose waits reach the frame loop.
    static engine::Routine Wait(engine::Routine routine);
    // Like Wait, but a failing routine is reported to the handler (when given) and dropped; the
    // routine that yielded it goes on at once.
    static engine::Routine WaitForException(engine::Routine routine, ExceptionHandler handler);
    // Like Wait, with the context on top of the context stack during each step.
    template <class T>
    static engine::Routine WaitForContext(engine::Routine routine, std::shared_ptr<T> context) {
        return WithContext(std::move(routine), ContextEntry{typeid(T), std::move(context)});
    }
    // The top of the context stack when it was pushed as a T; null otherwise (and between steps).
    template <class T>
    static std::shared_ptr<T> GetContext() {
        return std::static_pointer_cast<T>(PeekContext(typeid(T)));
    }

    // Steps the routine synchronously, a step every millisecond, for at most `seconds` of wall
    // time. Waits are not honoured meanwhile (each one just means: step again), and frame-time
    // waits gain a whole frame time per step. A routine that ends calls `done` before this
    // returns; one that does not goes on as a hosted routine that calls `done` when it ends.
    // An exception from a step escapes to the caller and `done` is not called.
    // An empty routine throws std::invalid_argument.
    static void WaitBlockForSeconds(engine::Routine routine, float seconds, std::function<void()> done);

    // Tests only: stops and forgets the host and drops queued routines and contexts, so that the
    // next use builds a fresh host on the running engine.
    static void ResetForTests();

private:
    struct ContextEntry {
        std::type_index type;
        std::shared_ptr<void> context;
    };
    struct ContextScope;

    // Builds the host on first use; std::logic_error off the main thread.
    static RuvelCoroutineScript* Host(const char* caller);
    static engine::RoutineHandle Start(engine::Routine routine);
    static engine::Routine Pump();
    // Wait over an existing stack, then `done`.
    static engine::Routine Continue(RoutineStack stack, std::function<void()> done);
    static engine::Routine StepWhileActive(engine::Routine routine, Predicate predicate);
    static engine::Routine StepWhileAvailable(engine::Routine routine, Predicate predicate);
    static engine::Routine WithContext(engine::Routine routine, ContextEntry context);
    static std::shared_ptr<void> PeekContext(std::type_index type);
    static std::vector<ContextEntry>& ContextStack();  // innermost last
};
