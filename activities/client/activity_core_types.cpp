/*
 * Keeps one process-wide set of three game hosts and forwards the static TileProvider calls to
 * them. Initialize stores the set, Reset empties it, and in between each forwarded call goes
 * through Host, which checks the set and the wanted pointer before dereferencing it. The
 * state-name lookup is independent of the hosts.
 */
#include "activities/client/activity_core_types.h"

#include <stdexcept>

namespace ActivityCore {

namespace {

struct Hosts {
    std::shared_ptr<ITileProvider> provider;
    std::shared_ptr<ITileDurnel> durnel;
    std::shared_ptr<IActivityPvpBotDDA> dda;
    // Kept apart from the pointers: Initialize with a null dda still sets it, so IsInitialize
    // returns true and only GetDynamicParam throws.
    bool initialized = false;
};

Hosts& Current() {
    static Hosts hosts;
    return hosts;
}

// The reference does not keep the host alive; use it for one call, before Initialize or Reset
// replaces the pointer.
template <class T>
T& Host(const std::shared_ptr<T>& host) {
    if (!Current().initialized || !host) throw std::logic_error("TileProvider is used before Initialize");
    return *host;
}

}  // namespace

const char* Enum::ToString(ActivityStateV2 state) {
    switch (state) {
        case ActivityStateV2::Closing:
            return "Closing";
        case ActivityStateV2::Enrolling:
            return "Enrolling";
        case ActivityStateV2::Racing:
            return "Racing";
        case ActivityStateV2::Settling:
            return "Settling";
    }
    // Reached only by a number outside the four enumerators, such as 5 cast from a stored integer.
    return "Unknown";
}

void TileProvider::Initialize(std::shared_ptr<ITileProvider> tileProvider,
                              std::shared_ptr<ITileDurnel> tileDurnel,
                              std::shared_ptr<IActivityPvpBotDDA> pvpBotDDA) {
    Current() = Hosts{std::move(tileProvider), std::move(tileDurnel), std::move(pvpBotDDA), true};
}

bool TileProvider::IsInitialize() {
    return Current().initialized;
}
std::int32_t TileProvider::GetCurrentLevel() {
    return Host(Current().durnel).GetCurrentLevel();
}
std::int32_t TileProvider::GetLevelCost() {
    return Host(Current().durnel).GetLevelCost();
}
std::map<std::int32_t, std::int32_t> TileProvider::GetLevelCostDict() {
    return Host(Current().durnel).GetLevelCostDict();
}
void TileProvider::SaveBytes(const std::string& key, const std::string& bytes) {
    Host(Current().durnel).SaveBytes(key, bytes);
}
std::string TileProvider::LoadBytes(const std::string& key) {
    return Host(Current().durnel).LoadBytes(key);
}
const std::vector<std::string>& TileProvider::GetCmsNames() {
    return Host(Current().provider).GetCmsNames();
}
// Hands back the host's function without calling it; a caller that keeps it no longer passes the
// Host check.
std::function<void(const std::string&)> TileProvider::RequestBotFakeUsersFunc() {
    return Host(Current().provider).RequestBotFakeUsersFunc();
}
std::function<FakeUserList(const std::string&)> TileProvider::GetBotFakeUsersFunc() {
    return Host(Current().provider).GetBotFakeUsersFunc();
}
std::shared_ptr<const IFakeUserInfo> TileProvider::GetCurrentUserInfo() {
    return Host(Current().provider).GetCurrentUserInfo();
}
std::tuple<std::int32_t, float, float> TileProvider::GetDynamicParam(std::int32_t activityId) {
    return Host(Current().dda).GetDynamicParam(activityId);
}
void TileProvider::Reset() {
    Current() = Hosts{};
}

}  // namespace ActivityCore
