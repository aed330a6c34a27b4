/*
 * Answers from a forced value if one is set, and otherwise from the network interfaces, whose last
 * result is reused for half a second. The override and the cached result are atomics shared by all
 * threads, with no lock, so two threads that find the result stale may both read the interfaces.
 * Setting or clearing the override leaves the cache alone.
 */
#include "engine/platform/connectivity.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <string_view>

namespace engine {
namespace {

// Outside the enum's 0 to 2, so that NotReachable, which is 0, can be forced too.
constexpr int kNoOverride = -1;
std::atomic<int> g_override{kNoOverride};

// Mobile broadband links, which a phone would call carrier data.
bool IsCarrierLink(std::string_view name) {
    for (std::string_view prefix : {"wwan", "wwp", "ppp", "rmnet"})
        if (name.starts_with(prefix)) return true;
    return false;
}

NetworkReachability FromInterfaces() {
    ifaddrs* list = nullptr;
    // A failed read counts as not reachable, and there is no list to free.
    if (::getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
    bool local = false, carrier = false;
    for (ifaddrs* a = list; a; a = a->ifa_next) {
        // An interface may be listed without an address.
        if (!a->ifa_addr || !a->ifa_name) continue;
        int family = a->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6) continue;
        unsigned flags = a->ifa_flags;
        // Up means switched on, running means the link works; both are needed.
        if (!(flags & IFF_UP) || !(flags & IFF_RUNNING) || (flags & IFF_LOOPBACK)) continue;
        (IsCarrierLink(a->ifa_name) ? carrier : local) = true;
    }
    ::freeifaddrs(list);
    // Local network wins when both kinds are up.
    if (local) return NetworkReachability::ReachableViaLocalAreaNetwork;
    if (carrier) return NetworkReachability::ReachableViaCarrierDataNetwork;
    return NetworkReachability::NotReachable;
}

}  // namespace

NetworkReachability Connectivity::Reachability() {
    int forced = g_override.load();
    if (forced != kNoOverride) return static_cast<NetworkReachability>(forced);
    // Asked every frame by the network loop: the interface list (a netlink round trip) is read
    // again at most twice a second.
    using Clock = std::chrono::steady_clock;
    static std::atomic<Clock::rep> readAt{0};
    // -1 until the first read, which keeps readAt's initial 0 from passing as a real time.
    static std::atomic<int> last{-1};
    const Clock::rep now = Clock::now().time_since_epoch().count();
    const Clock::rep fresh =
        std::chrono::duration_cast<Clock::duration>(std::chrono::milliseconds(500)).count();
    if (int known = last.load(); known >= 0 && now - readAt.load() < fresh)
        return static_cast<NetworkReachability>(known);
    const NetworkReachability read = FromInterfaces();
    last = static_cast<int>(read);
    readAt = now;
    return read;
}

void Connectivity::SetOverride(NetworkReachability reachability) {
    g_override = static_cast<int>(reachability);
}
void Connectivity::ClearOverride() {
    g_override = kNoOverride;
}

std::optional<NetworkReachability> Connectivity::Override() {
    int forced = g_override.load();
    if (forced == kNoOverride) return std::nullopt;
    return static_cast<NetworkReachability>(forced);
}

}  // namespace engine
