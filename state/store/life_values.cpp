/*
 * Reads each life value from the server table on every call, without caching, so a changed table
 * takes effect at the next call. The three getters share ValueOr, which falls back to the default
 * and logs that once per key, remembering the reported keys in a process-wide set.
 */
#include "state/store/life_values.h"

#include <mutex>
#include <set>
#include <string>

#include "core/log/fatal_level.h"
#include "core/log/log_manager.h"
#include "core/log/log_modules.h"
#include "state/config/server_config.h"

namespace Corvane::ServerData {

namespace {

// No table value is negative, so this tells a missing one apart.
constexpr std::int32_t kMissing = -1;

std::set<std::string>& Reported() {
    static std::set<std::string> reported;
    return reported;
}

std::int32_t ValueOr(const char* key, std::int32_t fallback) {
    const std::int32_t value = Config::ServerConfig::GameIntValue(key, kMissing);
    // Zero passes as a real value; any negative one counts as missing.
    if (value >= 0) return value;
    // `second` is true only when the key was new to the set, so repeated reads log nothing more.
    if (Reported().insert(key).second) {
        std::string msg = "server game value missing: ";
        msg += key;
        msg += ", using ";
        msg += std::to_string(fallback);
        Basic::Log::LogManager::LogFatal(msg, nullptr, Basic::Log::Interface::LogModules::Durnel,
                                         Basic::Log::Interface::FatalLevel::P0);
    }
    return fallback;
}

}  // namespace

std::int32_t LifeValues::MaxLife() {
    return ValueOr("life_max_count", DefaultMaxLife);
}

std::int32_t LifeValues::RecoverMinute() {
    return ValueOr("life_recover_minute", DefaultRecoverMinute);
}

std::int32_t LifeValues::RefillCoinCount() {
    return ValueOr("life_refill_coin_count", DefaultRefillCoinCount);
}

void LifeValues::ResetReportsForTests() {
    Reported().clear();
}

}  // namespace Corvane::ServerData
