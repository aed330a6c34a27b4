#pragma once
// The home screen's layout values from the client game values, read on every access: whether it
// is the tab-bar home ("home_ui_style" 1, the default), the bar's style and the order of the tabs
// with and without the bar.
#include <string>
#include <vector>

namespace Corvane::Home {

class TabBarConfig {
public:
    TabBarConfig() = delete;

    static constexpr const char* HomeUiStyleKey = "home_ui_style";
    static constexpr const char* TabStyleKey = "tab_style";
    static constexpr const char* TabEntranceLocationKey = "tab_entrance_location";
    static constexpr const char* NoTabEntranceLocationKey = "no_tab_entrance_location";
    static constexpr const char* LeaderboardTabName = "leaderboard";
    static constexpr const char* TeamTabName = "teams";
    static constexpr const char* CardTabName = "card";

    static bool IsTabBar();
    // 1-based.
    static int TabBarStyle();
    static std::vector<std::string> TabEntranceLocation();
    static std::vector<std::string> NoTabEntranceLocation();
    static const std::vector<std::string>& DefaultTabEntranceLocation();
};

}  // namespace Corvane::Home
