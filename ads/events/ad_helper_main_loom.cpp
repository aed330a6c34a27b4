/*
 * Moves work onto the engine's main thread through two queues, one for undelayed actions and one
 * for actions with a due time. Callers put items in under a lock, and the pump's Update takes them
 * out and runs them. Awake records the thread it runs on, and later calls are compared with that.
 * Until then no thread counts as main, so even undelayed actions from the main thread are queued.
 */
#include "ads/events/ad_helper_main_loom.h"

#include <atomic>
#include <sstream>
#include <stdexcept>

#include "ads/events/ad_helper_log.h"
#include "engine/engine.h"
#include "engine/exception_text.h"
#include "engine/game_object.h"
#include "engine/main_thread.h"
#include "engine/ref.h"
#include "engine/time.h"

namespace com::plovra::helper {

namespace {

struct Item {
    AdHelperMainLoom::Action action;
    std::any param;
};
struct Delayed {
    float time = 0;
    AdHelperMainLoom::Action action;
    std::any param;
};

struct LoomState {
    std::mutex actionsLock;
    std::vector<Item> actions;
    std::mutex delayedLock;
    std::vector<Delayed> delayed;
    std::atomic<bool> initialized{false};
    std::atomic<std::thread::id> threadId{};
    engine::Ref<AdHelperMainLoom> current;
    engine::Engine* engine = nullptr;  // the engine the pump lives in
};

LoomState& State() {
    static auto* state = new LoomState();
    return *state;
}

}  // namespace

float AdHelperMainLoom::FrameClock() {
    return static_cast<float>(engine::Time::RealtimeSinceStartup());
}

void AdHelperMainLoom::Initialize() {
    auto& s = State();
    auto* running = engine::Engine::Current();
    // A new engine (tests make one per case) needs a pump of its own.
    if (s.initialized && s.engine == running && s.current) return;
    // Nothing is recorded on this way out, so a later call on the main thread can still make the
    // pump. The pump's pointer is stored by its Awake and OnEnable, not here.
    if (!running || !engine::MainThread::IsCurrent()) return;
    s.initialized = true;
    s.engine = running;
    auto* host = engine::GameObject::Create("AdHelperMainLoom");
    host->DontDestroyOnLoad();
    host->AddComponent<AdHelperMainLoom>();
}

AdHelperMainLoom* AdHelperMainLoom::Current() {
    Initialize();
    return State().current.Get();
}

void AdHelperMainLoom::Awake() {
    auto& s = State();
    s.current = this;
    s.initialized = true;
    s.threadId = std::this_thread::get_id();
}

void AdHelperMainLoom::OnEnable() {
    State().current = this;
    State().initialized = true;
}

bool AdHelperMainLoom::IsOnMainThread() {
    return State().threadId.load() == std::this_thread::get_id();
}

void AdHelperMainLoom::AssertMainThread() {
#ifndef NDEBUG
    if (!IsOnMainThread())
        throw std::logic_error("AdHelperMainLoom: this must run on the engine's main thread");
#endif
}

void AdHelperMainLoom::QueueOnMainThread(Action taction, std::any tparam, float time) {
    auto& s = State();
    // A delayed action is queued even from the main thread: at clock 10 with time 2.5 it is due at
    // 12.5. A negative time is already due and runs at the next pump.
    if (time != 0) {
        const float due = FrameClock() + time;
        std::lock_guard guard(s.delayedLock);
        s.delayed.push_back({due, std::move(taction), std::move(tparam)});
        return;
    }
    if (IsOnMainThread()) {
        if (AdHelperLog::CanDebugLog()) AdHelperLog::D("AdHelperMainLoom QueueOnMainThread directly");
        // This runs ahead of items still waiting from other threads, and an exception goes to the
        // caller.
        taction(std::move(tparam));
        return;
    }
    if (AdHelperLog::CanDebugLog()) {
        std::ostringstream id;
        id << std::this_thread::get_id();
        AdHelperLog::D("AdHelperMainLoom QueueOnMainThread from thread : " + id.str());
    }
    std::lock_guard guard(s.actionsLock);
    s.actions.push_back({std::move(taction), std::move(tparam)});
}

void AdHelperMainLoom::Update() {
    Pump();
}

void AdHelperMainLoom::Pump() {
    auto& s = State();
    std::vector<Item> current;
    {
        std::lock_guard guard(s.actionsLock);
        // Swapping under the lock and running outside it lets an action queue more work without
        // deadlock. What other threads add meanwhile lands in the emptied list for the next pump.
        current.swap(s.actions);
    }
    for (auto& item : current) {
        try {
            item.action(std::move(item.param));
        } catch (...) {
            AdHelperLog::W("AdHelperMainLoom Update error: " +
                           engine::ExceptionMessage(std::current_exception()));
        }
    }
    std::vector<Delayed> due;
    {
        const float now = FrameClock();
        std::lock_guard guard(s.delayedLock);
        // Due items keep the order they were queued in, not that of their times: at clock 13, one
        // due at 12.5 that was queued first runs before one due at 11. Running them after the lock
        // is released lets a delayed action queue another.
        for (auto it = s.delayed.begin(); it != s.delayed.end();) {
            if (it->time <= now) {
                due.push_back(std::move(*it));
                it = s.delayed.erase(it);
            } else {
                ++it;
            }
        }
    }
    // Unguarded, as the frame loop reports what a behaviour throws.
    for (auto& item : due) item.action(std::move(item.param));
}

void AdHelperMainLoom::ResetForTests() {
    auto& s = State();
    {
        std::lock_guard guard(s.actionsLock);
        s.actions.clear();
    }
    {
        std::lock_guard guard(s.delayedLock);
        s.delayed.clear();
    }
    // Clearing the engine and the pump makes the next Initialize build a new one; the old scene
    // object is not destroyed here.
    s.initialized = false;
    s.threadId = std::thread::id{};
    s.current = engine::Ref<AdHelperMainLoom>{};
    s.engine = nullptr;
}

}  // namespace com::plovra::helper
