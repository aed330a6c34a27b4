/*
 * Runs routines and delayed calls on one hidden behaviour, for code that has none of its own.
 * Host() makes that behaviour when it is missing, while LiveHost() only looks, so stopping and
 * cancelling never create it. A delayed call is a routine plus a record in g_dispatchList; the
 * record lets a later dispatch or cancel find the routine by its action. All this state is
 * unlocked and belongs to the main thread, which the public entry points check once they have real
 * work to do.
 */
#include "core/platform/coroutine_util.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/main_thread.h"
#include "engine/ref.h"
#include "engine/waits.h"

namespace QxFramework {
namespace {

// Main thread only.
struct HostState {
    engine::Ref<engine::GameObject> gameObject;  // _gameObject
    engine::Ref<CoroutineUtilMono> mono;         // _mono
};
HostState g_host;

// DispatchList: the pending delayed call of each action.
struct Dispatch {
    CoroutineUtil::Action action;
    std::uint64_t id;
    engine::RoutineHandle routine;
};
std::vector<Dispatch> g_dispatchList;
// Never set back, not even by ResetForTests, so an old routine's id cannot match a newer record.
std::uint64_t g_nextDispatchId = 0;

void RequireMainThread(const char* caller) {
    if (!engine::MainThread::IsCurrent())
        throw std::logic_error(std::string("CoroutineUtil::") + caller +
                               ": only on the main thread of the running engine");
}

CoroutineUtilMono* LiveHost() {
    engine::GameObject* object = g_host.gameObject.Get();
    CoroutineUtilMono* mono = g_host.mono.Get();
    // Destruction waits for the end of the frame, so an object can still be reachable while
    // already doomed. Routines started on it would be lost, hence it counts as missing.
    if (!object || !mono || object->DestroyPending() || mono->DestroyPending()) return nullptr;
    return mono;
}

CoroutineUtilMono* Host() {
    if (CoroutineUtilMono* mono = LiveHost()) return mono;
    // The routines of a lost host went with it, and so did their pending calls.
    g_dispatchList.clear();
    engine::GameObject* object = engine::GameObject::Create("CoroutineUtil");
    object->DontDestroyOnLoad();
    auto* mono = object->AddComponent<CoroutineUtilMono>();
    g_host = HostState{object, mono};
    return mono;
}

// Searches by id and not by action, because the same action may have been dispatched again under a
// new id.
void Forget(std::uint64_t id) {
    for (auto it = g_dispatchList.begin(); it != g_dispatchList.end(); ++it) {
        if (it->id == id) {
            g_dispatchList.erase(it);
            return;
        }
    }
}

// The recorded delayed call: drops its own record before calling, so that the action may
// dispatch itself again and a spent call holds nothing.
engine::Routine Delayed(float seconds, CoroutineUtil::Action action, std::uint64_t id) {
    co_yield engine::WaitSeconds(seconds);
    Forget(id);
    action();
}

}  // namespace

engine::RoutineHandle CoroutineUtil::StartCoroutine(engine::Routine routine) {
    if (!routine) return {};
    RequireMainThread("StartCoroutine");
    return Host()->StartRoutine(std::move(routine));
}

void CoroutineUtil::StopCoroutine(const engine::RoutineHandle& routine) {
    RequireMainThread("StopCoroutine");
    if (CoroutineUtilMono* mono = LiveHost()) mono->StopRoutine(routine);
}

void CoroutineUtil::DispatchAfter(float seconds, Action action) {
    if (!action) return;
    RequireMainThread("DispatchAfter");
    // Keeps at most one record per action. Dispatching with 0.5 s and again 0.3 s later stops the
    // first routine, and the call comes about 0.8 s after the start.
    CancelDispatch(action);
    CoroutineUtilMono* mono = Host();
    std::uint64_t id = ++g_nextDispatchId;
    g_dispatchList.push_back(Dispatch{action, id, {}});
    // The first step only starts the wait, so the record is still there afterwards.
    engine::RoutineHandle routine = mono->StartRoutine(Delayed(seconds, std::move(action), id));
    // Finds the record again by id to store the handle, which did not exist when the record was
    // added; without it CancelDispatch would have nothing to stop.
    for (auto& d : g_dispatchList)
        if (d.id == id) d.routine = routine;
}

void CoroutineUtil::CancelDispatch(const Action& action) {
    RequireMainThread("CancelDispatch");
    for (auto it = g_dispatchList.begin(); it != g_dispatchList.end(); ++it) {
        if (it->action == action) {
            // Copied out first, because erasing the record destroys the handle inside it.
            engine::RoutineHandle routine = it->routine;
            g_dispatchList.erase(it);
            if (CoroutineUtilMono* mono = LiveHost()) mono->StopRoutine(routine);
            return;
        }
    }
}

// Leaves no record in g_dispatchList, so CancelDispatch does not reach it; it is stopped through
// the handle of whoever started it.
engine::Routine CoroutineUtil::DispatchAction(float seconds, Action action) {
    co_yield engine::WaitSeconds(seconds);
    if (action) action();
}

engine::Routine CoroutineUtil::CoroutineWithCallback(engine::Routine routine, std::function<void()> cb) {
    if (routine) co_yield std::move(routine);
    if (cb) cb();
}

engine::GameObject* CoroutineUtil::HostObject() {
    RequireMainThread("HostObject");
    // Called for its effect: it refreshes g_host, from which the object is then read.
    Host();
    return g_host.gameObject.Get();
}

CoroutineUtilMono* CoroutineUtil::HostBehaviour() {
    RequireMainThread("HostBehaviour");
    return Host();
}

void CoroutineUtil::ResetForTests() {
    // Stops the routines at once, since the destruction below takes effect only later.
    if (CoroutineUtilMono* mono = LiveHost()) mono->StopAllRoutines();
    if (engine::GameObject* object = g_host.gameObject.Get()) engine::Object::Destroy(object);
    g_host = HostState{};
    g_dispatchList.clear();
}

}  // namespace QxFramework
