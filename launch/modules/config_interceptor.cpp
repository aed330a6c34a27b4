/*
 * Overrides one key with false; nullopt means no override, which differs from false.
 */
#include "launch/modules/config_interceptor.h"

namespace Corvane::Launch {

std::optional<Config::GameValue> ConfigInterceptor::GetConfigValue(std::string_view key) {
    if (key == PreGamePopupSwitch) return Config::GameValue(false);
    return std::nullopt;
}

}  // namespace Corvane::Launch
