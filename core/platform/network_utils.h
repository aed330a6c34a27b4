#pragma once
// Whether the network is usable, and a watch that reports changes once a second.
//
//   NetworkUtils::AddNetworkAvailableHandle({this, &Banner::OnNetwork});  // called with the new answer
//
// Here the answer is the engine's: true unless it reports the internet as not reachable.
// Main thread (the watch runs on the one-second tick, on the game clock).
#include "core/delegate.h"
#include "core/timer/local_date_time.h"

namespace QxFramework {

class NetworkUtils {
public:
    using StateChange = core::Delegate<void(bool)>;

    NetworkUtils() = delete;

    static constexpr float NetWorkCheckInterval = 10.0f;

    // Never throws; any failure answers false.
    static bool IsNetworkAvailable();
    // Appends a callback taking the new availability; the first call also starts the watch.
    static void AddNetworkAvailableHandle(StateChange onStateChange);
    // Removes it; the watch goes on.
    static void RemoveNetworkAvailableHandle(const StateChange& onStateChange);
    // The watch's step: calls every callback when the answer changed since the last step.
    static void TimerTick(core::LocalDateTime time);

    // Tests only: stops watching and forgets the callbacks (the tick itself is reset with the
    // singletons).
    static void ResetForTests();
};

}  // namespace QxFramework
