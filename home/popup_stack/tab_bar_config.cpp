/*
 * Reads the home layout values through ClientConfig, handing each call its own fallback and
 * keeping no answer between calls.
 */
#include "home/popup_stack/tab_bar_config.h"

#include "state/config/client_config.h"

namespace Corvane::Home {

bool TabBarConfig::IsTabBar() {
    // Only 1 means the tab bar; 0, 2 or -1 answer false.
    return Config::ClientConfig::GameIntValue(HomeUiStyleKey, 1) == 1;
}

int TabBarConfig::TabBarStyle() {
    return Config::ClientConfig::GameIntValue(TabStyleKey, 1);
}

const std::vector<std::string>& TabBarConfig::DefaultTabEntranceLocation() {
    // Allocated once and never deleted, so the returned reference stays valid even while other
    // statics are destroyed at exit.
    static const auto* entries =
        new std::vector<std::string>{"shop", LeaderboardTabName, "home", TeamTabName, "settings"};
    return *entries;
}

std::vector<std::string> TabBarConfig::TabEntranceLocation() {
    return Config::ClientConfig::GameStringArrayValue(TabEntranceLocationKey, DefaultTabEntranceLocation());
}

std::vector<std::string> TabBarConfig::NoTabEntranceLocation() {
    return Config::ClientConfig::GameStringArrayValue(NoTabEntranceLocationKey,
                                                      {LeaderboardTabName, TeamTabName});
}

}  // namespace Corvane::Home
