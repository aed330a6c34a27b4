#pragma once
// Builds the theme periods from the client theme table and starts the theme manager; keeps the
// loading theme for the splash screen of the next start.
//
//   ThemeConfigManager::Init();   // by the launch manager, after the launch modules
//
// Main thread only.
#include <optional>
#include <string>
#include <string_view>

#include "core/platform/date_time_utils.h"
#include "ui_kit/theme/theme_data.h"

namespace Infrastructure::Theme {

class ThemeConfigManager {
public:
    ThemeConfigManager() = delete;

    // Rows are walked from the last to the first, so a later row has the higher priority. A
    // switched-off row whose theme is the stored loading theme clears it. A switched-on row
    // with a date that does not read is reported and left out.
    static void Init();
    // The stored loading theme's register path; true when there is one.
    static bool TryGetLoadingTheme(std::string& name);
    // The stored loading theme's periods by id; none when nothing (or an empty list) is stored.
    static std::optional<ThemeDataDic> GetThemeDataDic();
    // Stores the register path of the loading theme in force now, when the catalogs know it
    // (an empty one when no loading theme is in force).
    static void LoadingInit();
    // A table date "yyyy/MM/dd" as a local time; none when it does not read.
    static std::optional<QxFramework::DateTime> GetDateTime(std::string_view text);
};

}  // namespace Infrastructure::Theme
