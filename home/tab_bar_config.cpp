/*
 * Asks the client configuration on each call and keeps no result itself.
 */
#include "home/tab_bar_config.h"

#include "state/config/client_config.h"

namespace Corvane::Home {

bool TabBarConfig::IsTabBar() {
    return Config::ClientConfig::GameIntValue(HomeUiStyleKey, 1) == 1;
}

}  // namespace Corvane::Home
