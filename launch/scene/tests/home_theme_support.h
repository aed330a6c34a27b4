#pragma once
// The home screen under the packaged themes: the shipped catalog as the theme's asset source,
// the player's clock on a chosen local day, and the themes started as the launch starts them
// (before the home scene opens).
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "core/platform/date_time_utils.h"
#include "engine/app_paths.h"
#include "engine/engine.h"
#include "engine/platform/preferences.h"
#include "testing/temp_dir.h"
#include "ui_binding/assets/art_addressable_assets_service.h"
#include "ui_binding/assets/i_art_assets_service.h"
#include "ui_kit/theme/theme_config_manager.h"

namespace hometheme {

class HomeTheme {
public:
    HomeTheme() {
        engine::AppPaths::SetDataPath(dir_.Path());
        engine::Preferences::ResetForTests();
        QxFramework::DateTimeUtils::SetLocalOffsetForTests(std::chrono::hours(0));
    }
    ~HomeTheme() {
        ArtCore::ArtAddressableAssetsService::ResetForTests();
        engine::Preferences::ResetForTests();
        engine::AppPaths::SetDataPath({});
    }

    // Local midnight of the day.
    static void Today(int year, int month, int day) {
        const QxFramework::DateTime day0(year, month, day);
        const QxFramework::DateTime epoch(1970, 1, 1);
        QxFramework::DateTimeUtils::SetUtcNowForTests((day0.Ticks() - epoch.Ticks()) /
                                                      QxFramework::DateTime::TicksPerMillisecond);
    }
    // The themes of the packaged table, loaded from the catalog (call after it is initialised).
    static void StartThemes() {
        ArtCore::IArtAssetsService::Instance(std::make_shared<ArtCore::ArtAddressableAssetsService>());
        Infrastructure::Theme::ThemeConfigManager::Init();
    }

private:
    corvane::testing::TempDir dir_{"home-theme"};
};

}  // namespace hometheme
