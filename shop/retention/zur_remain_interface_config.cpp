/*
 * Answers the retention switches and the progress limit straight from client game values, holding
 * no state; with no value for a key, both steps stay off and the limit is 0.
 */
#include "shop/retention/zur_remain_interface_config.h"

#include "state/config/client_config.h"

namespace Corvane::Launch::Modules::Zur {

bool ZurRemainInterfaceConfig::FirstStepSwitch() const {
    return Config::ClientConfig::GameBoolValue("retain_popup_resource_switch", false);
}

bool ZurRemainInterfaceConfig::SecondStepSwitch() const {
    return Config::ClientConfig::GameBoolValue("retain_popup_reward_switch", false);
}

std::int32_t ZurRemainInterfaceConfig::ProgressLimit() const {
    return Config::ClientConfig::GameIntValue("retain_popup_level_progress", 0);
}

}  // namespace Corvane::Launch::Modules::Zur
