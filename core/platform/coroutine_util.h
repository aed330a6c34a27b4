#pragma once
// Routines for code without a behaviour of its own, and the game's delayed call.
//
//   CoroutineUtil::StartCoroutine(LoadIcons());
//   CoroutineUtil::DispatchAfter(0.5f, {this, &Toast::Hide});  // again within 0.5 s: one call, later
//
// A delayed call is keyed by its action: the same function on the same object (or the same
// free function) is one key, so dispatching it again replaces the pending call. A lambda is a
// new key at each construction, so two dispatched lambdas both run. Delays are seconds of
// scaled game time: they stand still in the background and stretch with the time scale.
// Main thread only (std::logic_error elsewhere), with an engine running.
#include <functional>

#include "core/delegate.h"
#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/routine.h"

namespace QxFramework {

// Hosts the routines of CoroutineUtil; nothing of its own.
class CoroutineUtilMono final : public engine::Behaviour {};

class CoroutineUtil {
public:
    using Action = core::Delegate<void()>;

    CoroutineUtil() = delete;

    // Starts the routine on the host object "CoroutineUtil" (made when missing, kept across
    // scene loads); its first step runs inside this call. An empty routine starts nothing and
    // gives a handle that is not running.
    static engine::RoutineHandle StartCoroutine(engine::Routine routine);
    // Stops the routine when the host exists.
    static void StopCoroutine(const engine::RoutineHandle& routine);

    // Cancels a pending dispatch of the same action, then calls the action after `seconds`.
    // An empty action does nothing. The action runs in a later frame, never inside this call.
    static void DispatchAfter(float seconds, Action action);
    // The pending dispatch of the action, if any, never runs.
    static void CancelDispatch(const Action& action);
    // Waits `seconds` of game time, then calls the action (when not empty).
    static engine::Routine DispatchAction(float seconds, Action action);
    // Runs `routine` nested to its end, then calls `cb` (when given).
    static engine::Routine CoroutineWithCallback(engine::Routine routine, std::function<void()> cb);

    // The host, made when missing.
    static engine::GameObject* HostObject();
    static CoroutineUtilMono* HostBehaviour();

    // Tests only: forgets the host and every pending dispatch.
    static void ResetForTests();
};

}  // namespace QxFramework
