#pragma once
// The launch scene's splash: shown while the game starts, replaced by the stored loading theme
// when an earlier run left one on the device, hidden once that is settled.
//
//   AddLaunchSplash(manager);   // by the launch scene; the manager's splash step runs Splash()
//
// Main thread only.
#include <string>

#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/routine.h"
#include "launch/framework/bootstrap/environment.h"

namespace Infrastructure::Theme {
class ThemeUiControl;
}

namespace Corvane::Launch {

class CorvaneLaunchManager;

class LaunchSplashScript : public engine::Behaviour {
public:
    // Text id of the game's title on the splash.
    static constexpr int TitleTextId = 107000;
    // Where the catalogs are delivered from: a stored theme that cannot be fetched from the
    // default address shows the plain splash.
    static constexpr const char* DefaultCatalogBaseURL = Assets::Environment::DefaultBaseURL;

    // The splash object, hidden at the end.
    engine::GameObject* splash = nullptr;
    // The theme control of the loading screen.
    Infrastructure::Theme::ThemeUiControl* loadingThemeUiControl = nullptr;
    // The catalogs' delivery base address.
    std::string baseURL = DefaultCatalogBaseURL;

    // Ends when the splash work is done.
    engine::Routine Splash();

    // base + "/" + packageType + "/art.theme/1/" + platform + "/catalog_1.json"; logs the address.
    static std::string ThemeCatalogURL(const Assets::Environment& environment);
    // The environment the theme catalog address is built from.
    Assets::Environment ThemeEnvironment() const;

private:
    void HideSplash();
    void OnThemeInstance(engine::GameObject* instance);
};

class SplashCache {
public:
    static void ClearSplashCache() {}
};

// The splash's title: the text table's row when the tables are loaded, else the packaged
// table's English text.
std::string SplashTitle();

// Builds the launch scene's canvas (the loading screen, with its theme control) and the splash
// on it, puts the splash script on the launch object and hands it to the manager.
void AddLaunchSplash(CorvaneLaunchManager& manager);

}  // namespace Corvane::Launch
