#include "core/platform/network_utils.h"

#include <vector>

#include "core/timer/grand_tick_timer.h"
#include "engine/platform/connectivity.h"

namespace QxFramework {
namespace {

// Main thread only.
bool g_isInit = false;
bool g_lastState = false;
std::vector<NetworkUtils::StateChange> g_allCallbacks;

}  // namespace

bool NetworkUtils::IsNetworkAvailable() {
    try {
        return engine::Connectivity::Reachability() != engine::NetworkReachability::NotReachable;
    } catch (...) {
        return false;
    }
}

void NetworkUtils::AddNetworkAvailableHandle(StateChange onStateChange) {
    if (!g_isInit) {
        g_isInit = true;
        g_lastState = IsNetworkAvailable();
        GrandTickTimer::Instance().AddCallback(TimerCallbackType::UI,
                                               GrandTickTimer::TickCallback(&NetworkUtils::TimerTick));
    }
    if (onStateChange) g_allCallbacks.push_back(std::move(onStateChange));
}

void NetworkUtils::RemoveNetworkAvailableHandle(const StateChange& onStateChange) {
    // The most recently added copy goes, as with a combined callback list.
    for (auto it = g_allCallbacks.rbegin(); it != g_allCallbacks.rend(); ++it) {
        if (*it == onStateChange) {
            g_allCallbacks.erase(std::next(it).base());
            return;
        }
    }
}

void NetworkUtils::TimerTick(core::LocalDateTime /*time*/) {
    bool state = IsNetworkAvailable();
    if (state == g_lastState) return;
    // Stored first: a throwing callback must not have the change reported again every second.
    g_lastState = state;
    std::vector<StateChange> calling = g_allCallbacks;  // callbacks may add or remove others
    for (const auto& callback : calling) callback(state);
}

void NetworkUtils::ResetForTests() {
    g_isInit = false;
    g_lastState = false;
    g_allCallbacks.clear();
}

}  // namespace QxFramework
