#pragma once
// Themes: time-limited reskins of the marked places of the screens. The manager loads the
// register of every configured theme (local ones at once, remote ones once their package is
// there) and answers a key with the sprite or object of the first theme in priority order whose
// period holds the current local time. Each arrival refreshes the registered controls, so marked
// places change while the player looks at them. A theme whose name begins "Loading_" is kept in
// the engine preferences for the next start's splash screen.
//
// Main thread only; the loads run as routines on the manager.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/pattern/mono_singleton.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "ui_kit/theme/theme_data.h"
#include "ui_kit/theme/theme_register.h"

namespace Infrastructure::Theme {

class ThemeUiControl;

class ThemeManager : public QxLib::Basic::Pattern::MonoSingleton<ThemeManager> {
public:
    // Preference keys of the stored loading theme.
    static constexpr const char* LoadingTheme = "Loading_Theme";
    static constexpr const char* LoadingThemeData = "Loading_Theme_Data";
    static constexpr const char* ThemePackage = "art.theme";

    // "Packages/art.theme/Assets/Theme/<name>/register.prefab"
    static std::string RegisterPath(const std::string& themeName);

    void Init(ThemeConfigList themeDataDic, std::vector<std::int32_t> priorityList);
    ThemeSpritePtr GetThemeSprite(const std::string& key) const;
    ThemeObjectPtr GetThemeGameObject(const std::string& key) const;
    void RegisterThemeUiControl(ThemeUiControl* control);
    void RefreshThemeUiControl();
    void SetLoadingThemeData(std::vector<std::int32_t> priorityList, ThemeDataDic themeDataDic);
    void ResetLoadingTheme();

    const std::string& LoadingThemeName() const { return loadingThemeName; }

protected:
    void OnCreate() override;

private:
    void DownloadTheme(const ThemeConfigList& themes);
    static engine::Routine DownloadRemoteThemes(engine::Ref<ThemeManager> self, ThemeConfigList themes);
    static engine::Routine OnSetSrc(engine::Ref<ThemeManager> self, std::string name,
                                    std::vector<ThemeData> periods);
    void OnThemeArrived(const std::string& name, const std::vector<ThemeData>& periods,
                        ThemeRegister& themeRegister);
    void Attach(const std::vector<ThemeData>& periods, ThemeRegister& themeRegister);
    template <class Find>
    auto Lookup(Find find) const -> decltype(find(std::declval<const ThemeRegister&>()));

    std::vector<std::int32_t> _priorityList;
    ThemeDataDic _themeDataDic;
    std::vector<engine::Ref<ThemeUiControl>> refreshThemeUiControls;
    std::string loadingThemeName;
    // The register of each loaded theme, so a second load reuses it.
    std::map<std::string, engine::Ref<ThemeRegister>> loaded_;
};

}  // namespace Infrastructure::Theme
