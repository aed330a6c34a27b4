/*
 * Keeps timed callbacks in a list that the frame loop sweeps. The Schedule overloads funnel into
 * the general one, which takes an event from the pool, fills it, appends it to MActive and binds
 * the handle by id. Update walks MActive from the back, a bounded number of events per frame, and
 * executes those that are due, cancelled or out of life. Cancelling therefore only zeroes an id
 * and leaves the removal to the sweep. Released events leave null slots, so indexes stay stable
 * while callbacks run, and Compact closes the slots afterwards. The state is static and unlocked.
 */
#include "core/timer/game_timer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/time.h"

engine::Ref<engine::GameObject> GameTimer::_mMainObject;
std::vector<std::shared_ptr<GameTimer::Event>> GameTimer::MActive;
// Number of null slots in MActive. Code that empties a slot must add to it: ActiveCount subtracts
// it from the size, and Compact does nothing while it is 0.
std::size_t GameTimer::mHoles_ = 0;
std::vector<std::shared_ptr<GameTimer::Event>> GameTimer::MPool;
std::size_t GameTimer::mPoolFront_ = 0;
int GameTimer::_mEventCount = 0;
int GameTimer::_mEventBatch = 0;
int GameTimer::_mEventIterator = -1;  // below 0: the next sweep starts at the newest event

// --- scheduling ------------------------------------------------------------------------------

void GameTimer::Schedule(double delay, Callback callback, Handle* handle) {
    Schedule(delay, std::move(callback), nullptr, nullptr, nullptr, handle, 1, -1, mMaxTime);
}
void GameTimer::Schedule(double delay, Callback callback, int iterations, Handle* handle) {
    Schedule(delay, std::move(callback), nullptr, nullptr, nullptr, handle, iterations, -1, mMaxTime);
}
void GameTimer::Schedule(double delay, Callback callback, int iterations, double interval, Handle* handle) {
    Schedule(delay, std::move(callback), nullptr, nullptr, nullptr, handle, iterations, interval, mMaxTime);
}
void GameTimer::Schedule(double delay, ArgCallback argCallback, Logic::Object arguments, Handle* handle) {
    Schedule(delay, nullptr, std::move(argCallback), std::move(arguments), nullptr, handle, 1, -1, mMaxTime);
}
void GameTimer::Schedule(double delay, ArgCallback argCallback, Logic::Object arguments, int iterations,
                         Handle* handle) {
    Schedule(delay, nullptr, std::move(argCallback), std::move(arguments), nullptr, handle, iterations, -1,
             mMaxTime);
}
void GameTimer::Schedule(double delay, ArgCallback argCallback, Logic::Object arguments, int iterations,
                         double interval, Handle* handle) {
    Schedule(delay, nullptr, std::move(argCallback), std::move(arguments), nullptr, handle, iterations,
             interval, mMaxTime);
}
void GameTimer::Schedule(double delay, Callback callback, FinalCallback finalCallback, double lifeTime,
                         double interval, Handle* handle) {
    Schedule(delay, std::move(callback), nullptr, nullptr, std::move(finalCallback), handle, 0, interval,
             lifeTime);
}
void GameTimer::Schedule(Handle& handle) {
    // The empty function only gets the event past the null check. With a life time of 0, the first
    // visit with a positive delta takes it below 0, long before the delay runs out.
    Schedule(
        315360000, [] {}, nullptr, nullptr, nullptr, &handle, 1, -1, 0);
}

void GameTimer::Schedule(double delay, Callback callback, ArgCallback argCallback, Logic::Object arguments,
                         FinalCallback finalCallback, Handle* handle, int iterations, double interval,
                         double lifeTime) {
    if (!callback && !argCallback) {
        engine::Debug::LogError("Error: (GameTimer) Aborted event because function is null.");
        return;
    }
    EnsureMainObject();
    std::shared_ptr<Event> event = TakeEvent();
    int id = ++_mEventCount;
    event->Id = id;
    if (callback) {
        event->Function = std::move(callback);
    } else {
        event->ArgFunction = std::move(argCallback);
        event->Arguments = std::move(arguments);
    }
    if (finalCallback) event->FinalFunction = std::move(finalCallback);
    delay = std::max(0.0, delay);
    double now = engine::Time::GameTime();
    event->StartTime = now;
    event->DueTime = now + delay;
    // Uses the delay already clamped above. With a delay of 2, an interval of -1 becomes 2, while
    // -5 becomes 0 and is due at every visit.
    event->Interval = std::abs(interval + 1) < 0.01 ? delay : std::max(0.0, interval);
    event->LifeTime = 0;
    event->WillLifeTime = lifeTime;
    event->Iterations = std::max(0, iterations);
    event->Paused = false;
    // Must come before the handle is bound, because SetId looks for the id among the scheduled
    // events. The event pointer is empty from here on, hence the local copy of the id.
    MActive.push_back(std::move(event));
    if (handle) {
        // SetId(0) cancels the event the handle still refers to; without it that event would go on
        // running with no handle.
        if (handle->Active()) handle->SetId(0);
        handle->SetId(id);
    }
}

void GameTimer::EnsureMainObject() {
    if (_mMainObject) return;
    engine::GameObject* host = engine::GameObject::Create("GameTimers");
    // Stored before the add: the behaviour checks at once that it sits on this object.
    _mMainObject = host;
    host->AddComponent<GameTimer>();
    host->DontDestroyOnLoad();
}

// The pool is a queue read through an index, so taking an event shifts nothing. Slots before
// mPoolFront_ are moved-from nulls. With 3 slots and the front at 2, the last event is taken, the
// front reaches 3, and both list and index start again from empty.
std::shared_ptr<GameTimer::Event> GameTimer::TakeEvent() {
    if (mPoolFront_ == MPool.size()) return std::make_shared<Event>();
    std::shared_ptr<Event> event = std::move(MPool[mPoolFront_++]);
    if (mPoolFront_ == MPool.size()) {
        MPool.clear();
        mPoolFront_ = 0;
    }
    return event;
}

// --- cancelling ------------------------------------------------------------------------------

void GameTimer::Cancel(Handle& handle) {
    if (handle.Active()) handle.SetId(0);
}

namespace {
// A cancelled event stays in MActive until its visit; skipping it lets a repeated Cancel reach the
// next older event with the same callback.
bool StillScheduled(const GameTimer::Event& e) {
    return e.Id != 0 && e.DueTime != -1;
}
}  // namespace

bool GameTimer::Cancel(const Callback& callback) {
    for (auto it = MActive.rbegin(); it != MActive.rend(); ++it) {
        Event* e = it->get();
        if (e && StillScheduled(*e) && e->Function && e->Function == callback) {
            e->Id = 0;
            return true;
        }
    }
    return false;
}

bool GameTimer::Cancel(const ArgCallback& argCallback) {
    for (auto it = MActive.rbegin(); it != MActive.rend(); ++it) {
        Event* e = it->get();
        if (e && StillScheduled(*e) && e->ArgFunction && e->ArgFunction == argCallback) {
            e->Id = 0;
            return true;
        }
    }
    return false;
}

void GameTimer::CancelAll() {
    for (auto& e : MActive)
        if (e) e->Id = 0;
}

bool GameTimer::CancelAll(std::string_view methodName) {
    bool any = false;
    for (auto& e : MActive) {
        if (e && e->MethodName() == methodName) {
            e->Id = 0;
            any = true;
        }
    }
    return any;
}

void GameTimer::DestroyAll() {
    MActive.clear();
    mHoles_ = 0;
    MPool.clear();
    mPoolFront_ = 0;
    // If a callback calls this during a sweep, Update still lowers the index once more. It stays
    // below 0, so events scheduled afterwards wait for the next frame.
    _mEventIterator = -1;
}

// --- inspection ------------------------------------------------------------------------------

GameTimer::Stats GameTimer::EditorGetStats() {
    Stats s;
    s.Active = ActiveCount();
    s.Inactive = static_cast<int>(MPool.size() - mPoolFront_);
    s.Created = s.Active + s.Inactive;
    return s;
}

std::string GameTimer::EditorGetMethodInfo(int index) {
    // Closing the holes first makes the index count events only and rules out a null slot below.
    Compact();
    if (index < 0 || index >= static_cast<int>(MActive.size())) return "Argument out of range.";
    return MActive[index]->MethodInfo();
}

int GameTimer::EditorGetMethodId(int index) {
    Compact();
    if (index < 0 || index >= static_cast<int>(MActive.size())) return 0;
    return MActive[index]->Id;
}

// --- the behaviour ---------------------------------------------------------------------------

bool GameTimer::WasAddedCorrectly() const {
    return engine::Engine::Current() && _mMainObject && GetGameObject() == _mMainObject.Get();
}

void GameTimer::Awake() {
    if (!WasAddedCorrectly()) engine::Object::Destroy(this);
}

void GameTimer::Update() {
    if (!WasAddedCorrectly()) return;  // a stray one, until its removal at the end of the frame
    const double now = engine::Time::GameTime();
    const double delta = engine::Time::DeltaTime();
    _mEventBatch = 0;
    // With 1200 events, one frame visits indexes 1199 to 700, the next 699 to 200, and the third
    // 199 to 0 before it stops. Events that callbacks append lie above the index, so the running
    // sweep does not reach them.
    while (ActiveCount() > 0 && _mEventBatch < MaxEventsPerFrame) {
        const int last = static_cast<int>(MActive.size()) - 1;
        if (_mEventIterator < 0) {
            // A sweep that reached the front ends the frame's work; the next one starts at the
            // newest event of its own frame, so that an event scheduled in between (after this
            // behaviour's update, or between frames) is visited in the next frame, not later.
            if (_mEventBatch > 0) break;
            _mEventIterator = last;
        }
        // Callbacks can shorten the list between two visits, so the index is brought back into
        // range before it is used. ActiveCount above 0 guarantees that last is at least 0.
        if (_mEventIterator > last) _mEventIterator = last;
        Event* e = MActive[_mEventIterator].get();
        if (!e) {  // released earlier in this frame: nothing to visit
            --_mEventIterator;
            continue;
        }
        e->LifeTime += delta;
        e->WillLifeTime -= delta;
        // Cancelled and expired events go through Execute as well, whether or not they are due or
        // paused; that is how they leave the list.
        if (now >= e->DueTime || e->Id == 0 || e->WillLifeTime < 0) {
            // Kept alive for the call: a callback may empty the lists.
            std::shared_ptr<Event> running = MActive[_mEventIterator];
            running->Execute();
        } else if (e->Paused) {
            // Moving the due time by the frame's delta keeps the remaining wait constant: due at
            // 10.0 with the clock at 9.0 becomes 10.02 when the clock reaches 9.02. The life time
            // keeps running down during the pause.
            e->DueTime += delta;
        }
        // Only real visits count towards the limit; holes were skipped above without using it up.
        ++_mEventBatch;
        --_mEventIterator;
    }
    Compact();
}

// --- the lists -------------------------------------------------------------------------------

void GameTimer::Release(Event* event) {
    int slot = -1;
    if (_mEventIterator >= 0 && _mEventIterator < static_cast<int>(MActive.size()) &&
        MActive[_mEventIterator].get() == event) {
        slot = _mEventIterator;  // the event being visited: the usual case
    } else {
        for (int i = static_cast<int>(MActive.size()) - 1; i >= 0; --i) {
            if (MActive[i].get() == event) {
                slot = i;
                break;
            }
        }
    }
    if (slot < 0) return;  // not scheduled any more (the lists were emptied meanwhile)
    // The move leaves a null in the slot instead of erasing it, so the sweep's index and the other
    // events keep their places.
    MPool.push_back(std::move(MActive[slot]));
    ++mHoles_;
}

void GameTimer::Remove(Event* event) {
    for (auto& e : MActive) {
        if (e.get() == event) {
            e.reset();
            ++mHoles_;
        }
    }
    // The search starts at mPoolFront_ because earlier slots are already taken. Erasing at or
    // behind the front leaves that index valid, and if nothing remains, front equals size, which
    // TakeEvent reads as empty.
    auto pooled = std::find_if(MPool.begin() + static_cast<std::ptrdiff_t>(mPoolFront_), MPool.end(),
                               [event](const std::shared_ptr<Event>& e) { return e.get() == event; });
    if (pooled != MPool.end()) MPool.erase(pooled);
}

void GameTimer::Compact() {
    if (mHoles_ == 0) return;
    // The sweep goes on at the nearest event at or below its place; count what stays there.
    if (_mEventIterator >= 0) {
        // Counted before the erase, while the old positions still exist. For A, null, B, null, C
        // with the index at 3, two events are kept and the index becomes 1, which is B. If none
        // are kept it becomes -1, and the next sweep starts at the newest event.
        int upTo = std::min(_mEventIterator, static_cast<int>(MActive.size()) - 1);
        int kept = 0;
        for (int i = 0; i <= upTo; ++i) kept += MActive[i] != nullptr;
        _mEventIterator = kept - 1;
    }
    std::erase(MActive, nullptr);
    mHoles_ = 0;
}

// Searching from the back finds a freshly scheduled event at the first step. An id of 0 would
// match a cancelled event that is still listed, so callers need a nonzero id.
std::shared_ptr<GameTimer::Event> GameTimer::FindActive(int id) {
    for (auto it = MActive.rbegin(); it != MActive.rend(); ++it)
        if (*it && (*it)->Id == id) return *it;
    return nullptr;
}
