#pragma once
// Timed and repeating callbacks on the game clock (scaled, standing still in the background),
// run from the frame loop on the main thread.
//
//   GameTimer::Handle blink;
//   GameTimer::Schedule(0.5, [this] { Blink(); }, 0, 0.5, &blink);  // every 0.5 s, unlimited
//   blink.SetPaused(true);
//   blink.Cancel();
//
// All state is class-wide. The one live GameTimer behaviour sits on the object "GameTimers",
// made by the first Schedule and kept across scene loads. Each frame it visits at most
// MaxEventsPerFrame events, newest first, and carries on in the next frame where it stopped,
// so the work per frame is bounded however many events exist. An event runs at most once per
// visit: after a long frame or a pause it runs once, not once per missed interval, and its
// next run is one interval after that visit. Events are pooled: scheduling after warm-up
// allocates nothing.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/logic/object.h"
#include "core/timer/timer_callback.h"
#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/ref.h"

class GameTimer final : public engine::Behaviour {
public:
    using Callback = TimerCallback<void()>;
    using ArgCallback = TimerCallback<void(const Logic::Object&)>;
    using FinalCallback = TimerCallback<void()>;

    class Event;
    class Handle;

    struct Stats {
        int Created = 0;   // scheduled plus pooled
        int Inactive = 0;  // pooled
        int Active = 0;    // scheduled
    };

    static constexpr int MaxEventsPerFrame = 500;
    // The default life time of an event: 365 days.
    static constexpr double mMaxTime = 31536000;

    // Times are seconds of game time. A delay of 0 or less is due at the first visit. An
    // interval of -1 (within 0.01) repeats at the delay; 0 or less otherwise repeats at every
    // visit. Iterations of 0 or less are unlimited. A given handle is bound to the new event,
    // cancelling the event it was bound to. Neither callback given: an error line, nothing is
    // scheduled and the handle is untouched. Main thread, with an engine running.
    static void Schedule(double delay, Callback callback, Handle* handle = nullptr);
    static void Schedule(double delay, Callback callback, int iterations, Handle* handle = nullptr);
    static void Schedule(double delay, Callback callback, int iterations, double interval,
                         Handle* handle = nullptr);
    static void Schedule(double delay, ArgCallback argCallback, Logic::Object arguments,
                         Handle* handle = nullptr);
    static void Schedule(double delay, ArgCallback argCallback, Logic::Object arguments, int iterations,
                         Handle* handle = nullptr);
    static void Schedule(double delay, ArgCallback argCallback, Logic::Object arguments, int iterations,
                         double interval, Handle* handle = nullptr);
    // Unlimited runs at `interval` for `lifeTime` seconds, then the final callback once.
    static void Schedule(double delay, Callback callback, FinalCallback finalCallback, double lifeTime,
                         double interval, Handle* handle = nullptr);
    // Binds the handle to a placeholder that ends at its first visit.
    static void Schedule(Handle& handle);
    // The general form behind all of the above.
    static void Schedule(double delay, Callback callback, ArgCallback argCallback, Logic::Object arguments,
                         FinalCallback finalCallback, Handle* handle, int iterations, double interval,
                         double lifeTime);

    // Cancelled events leave at their next visit without running.
    static void Cancel(Handle& handle);
    // The newest scheduled, not yet cancelled event with this callback; false when there is none.
    static bool Cancel(const Callback& callback);
    static bool Cancel(const ArgCallback& argCallback);
    static void CancelAll();
    // Every event whose MethodName is the name ("delegate": every anonymous function).
    static bool CancelAll(std::string_view methodName);
    // Drops every scheduled and pooled event at once; handles bound to them turn inactive.
    static void DestroyAll();

    // Inspection. Indexes count scheduled events in order of scheduling.
    static Stats EditorGetStats();
    static std::string EditorGetMethodInfo(int index);  // "Argument out of range." outside the list
    static int EditorGetMethodId(int index);            // 0 outside the list

    // True while an engine runs and this behaviour sits on "GameTimers". Any other GameTimer
    // removes itself at once.
    bool WasAddedCorrectly() const;

protected:
    void Awake() override;
    void Update() override;

private:
    static void EnsureMainObject();
    static std::shared_ptr<Event> TakeEvent();
    // Moves a recycled event from its slot in MActive to the back of MPool.
    static void Release(Event* event);
    static void Remove(Event* event);
    // Closes the holes that released events leave in MActive, keeping the sweep's place.
    static void Compact();
    static std::shared_ptr<Event> FindActive(int id);
    static int ActiveCount() { return static_cast<int>(MActive.size() - mHoles_); }

    static engine::Ref<engine::GameObject> _mMainObject;
    // Scheduled events in order of scheduling; a released event leaves a null hole until the
    // end of the frame, so that releasing costs nothing however long the list is.
    static std::vector<std::shared_ptr<Event>> MActive;
    static std::size_t mHoles_;
    // Pooled events from mPoolFront_ on: taken from the front, returned at the back.
    static std::vector<std::shared_ptr<Event>> MPool;
    static std::size_t mPoolFront_;
    static int _mEventCount;
    static int _mEventBatch;
    static int _mEventIterator;
};

class GameTimer::Event {
public:
    int Id = 0;  // 0: cancelled
    Callback Function;
    ArgCallback ArgFunction;
    Logic::Object Arguments;
    FinalCallback FinalFunction;
    int Iterations = 1;  // runs left; 0: unlimited
    double Interval = -1;
    double DueTime = -1;  // -1: none
    double StartTime = 0;
    double WillLifeTime = 0;  // life left
    double LifeTime = 0;      // life used
    bool Paused = false;

    // One run (see GameTimer). A callback that throws is reported and counts as having run.
    void Execute();
    // Clears the event and returns it to the pool.
    void Recycle();
    void Error(std::string_view message);
    // Removes the event from both lists.
    void Destroy();
    // The callback's name ("delegate" for an anonymous function); empty without a callback.
    std::string_view MethodName() const;
    // MethodName, then the arguments in parentheses; "(function = null)" without a callback.
    std::string MethodInfo() const;

private:
    // Runs a callback; false when it threw (reported).
    template <class F>
    bool Guarded(F&& run);
};

// Refers to one scheduled event. Active while that event is still scheduled under the id the
// handle was bound to: a recycled event reused under a new id no longer answers to it. Each
// reading is 0 when the handle is not active, except Id, IterationsTotal, Delay, MethodName
// and MethodInfo.
class GameTimer::Handle {
public:
    bool Active() const;
    bool Paused() const;
    // No effect unless active. A paused event's due time moves on with each visited frame.
    void SetPaused(bool paused);
    int Id() const { return _mId; }
    // Binds the handle to the scheduled event with this id (an error line when there is none:
    // the handle keeps the id and no event); 0 cancels the bound event.
    void SetId(int id);

    double TimeOfInitiation() const;
    double TimeOfFirstIteration() const;
    double TimeOfNextIteration() const;
    double TimeUntilNextIteration() const;
    double DurationLeft() const;
    double TimeOfLastIteration() const;
    // Seconds from scheduling to the first due time, to the millisecond.
    double Delay() const;
    double Interval() const;
    double DurationTotal() const;
    int IterationsTotal() const { return _mStartIterations; }
    int IterationsLeft() const;
    std::string MethodName() const;
    std::string MethodInfo() const;

    // Makes the event due now: it runs at its next visit.
    void Execute();
    void Cancel() { GameTimer::Cancel(*this); }

private:
    std::shared_ptr<Event> Bound() const;

    std::weak_ptr<Event> _mEvent;  // weak: the lists own events, a handle only refers to one
    int _mId = 0;
    int _mStartIterations = 1;
    double _mFirstDueTime = 0;
};
