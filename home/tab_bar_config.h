#pragma once
// Whether the home screen is the tab-bar home: the client value "home_ui_style" (default 1) is 1.
namespace Corvane::Home {

class TabBarConfig {
public:
    TabBarConfig() = delete;

    static constexpr const char* HomeUiStyleKey = "home_ui_style";

    static bool IsTabBar();
};

}  // namespace Corvane::Home
