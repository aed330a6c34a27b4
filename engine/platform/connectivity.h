#pragma once
// Whether the internet can be reached, as the phone reports it: by local network, by carrier
// data, or not at all. The default answer looks at the network interfaces (cheap, never
// blocks): a non-loopback interface that is up with an address counts as reachable. Tests
// override the answer. Any thread.
#include <optional>

namespace engine {

enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2,
};

class Connectivity {
public:
    static NetworkReachability Reachability();
    static bool IsReachable() { return Reachability() != NetworkReachability::NotReachable; }

    // Tests: every answer is `reachability` until ClearOverride.
    static void SetOverride(NetworkReachability reachability);
    static void ClearOverride();
    static std::optional<NetworkReachability> Override();
};

}  // namespace engine
