/*
 * Builds the loading screen with a splash on top, then runs the routine that decides whether a
 * loading theme replaces the plain look. AddLaunchSplash has to come first, since it sets the
 * splash and theme control pointers the script works on. Splash() then goes through asset
 * initialisation, the stored theme path, the remote catalog and a lookup of the theme asset. A
 * theme that is already loaded is instantiated and passed to OnThemeInstance, which gives its data
 * to the theme manager; the exits without a usable theme just hide the splash.
 */
#include "launch/game/launch_splash_script.h"

#include <cstdint>
#include <exception>
#include <fstream>
#include <memory>
#include <sstream>
#include <utility>
#include <vector>

#include "core/config/csv_reader.h"
#include "core/routines/ruvel_coroutine.h"
#include "engine/app_paths.h"
#include "engine/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/raycaster.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/view/view_asset.h"
#include "launch/framework/assets/snap.h"
#include "launch/framework/assets/snap_addressable.h"
#include "launch/framework/assets/snap_asset_info.h"
#include "launch/game/corvane_launch_manager.h"
#include "launch/language/language_manager.h"
#include "ui_kit/theme/theme_config_manager.h"
#include "ui_kit/theme/theme_manager.h"
#include "ui_kit/theme/theme_nodes.h"
#include "ui_kit/theme/theme_register.h"

namespace Corvane::Launch {
namespace {

using ThemeView = engine::view::ViewAsset;
using ThemeInfo = Assets::SnapAssetInfo<ThemeView>;

// Below every popup and the home's own canvases: the splash only covers the launch scene.
constexpr int kSplashSortingOrder = -100;

// Anchors on the parent's corners with a zero size delta make the rectangle follow the parent's
// size.
engine::ui::RectTransform* FullScreen(const std::string& name, engine::GameObject* parent) {
    auto* rect = engine::ui::RectTransform::Create(name, parent);
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
    return rect;
}

// The English column of the packaged text table's row `id`; empty when absent or unreadable.
std::string PackagedText(std::int32_t id) {
    std::ifstream in(engine::AppPaths::ContentPath() / "config_tables" / "cms_language.csv",
                     std::ios::binary);
    if (!in) return {};
    std::ostringstream text;
    text << in.rdbuf();
    const RuvelConfig::Impl::CsvReader reader(text.str());
    const std::string wanted = std::to_string(id);
    // Stays -1 until a row holding the cell "en" has been met; that row is taken as the header and
    // rows before it are skipped. With a header of id, cn, en the column is 2, and a row whose
    // first cell equals the id gives its third cell.
    int english = -1;
    for (const auto& row : reader) {
        if (english < 0) {
            for (std::size_t i = 0; i < row.size(); ++i)
                if (row[i] == "en") english = static_cast<int>(i);
            continue;
        }
        // A matching row too short to reach the English column is passed over and the search goes
        // on, so the index below stays in range.
        if (!row.empty() && row[0] == wanted && static_cast<std::size_t>(english) < row.size())
            return row[static_cast<std::size_t>(english)];
    }
    return {};
}

}  // namespace

std::string SplashTitle() {
    // The empty default lets a missing text be told apart from a found one, which is what sends
    // the lookup on to the packaged table.
    std::string title =
        Basic::Language::LanguageManager::Instance().GetTextWithId(LaunchSplashScript::TitleTextId, "");
    if (title.empty()) title = PackagedText(LaunchSplashScript::TitleTextId);
    return title;
}

// The separator is added here, so the base carries no trailing slash. Base "B", package type
// "release" and platform "Android" give "B/release/art.theme/1/Android/catalog_1.json"; with no
// base in the environment the address starts at the slash.
std::string LaunchSplashScript::ThemeCatalogURL(const Assets::Environment& environment) {
    auto base = environment.find(Assets::Environment::kBaseUrl);
    std::string address = base == environment.end() ? std::string() : base->second;
    address += "/";
    address += environment.PackageType();
    address += "/art.theme/1/";
    address += environment.Platform();
    address += "/catalog_1.json";
    engine::Debug::Log("Snap.AddRemoteURL: " + address + " ...");
    return address;
}

// Platform and package type are fixed here whatever the device, so baseURL is the one part that
// varies; a change to it counts only if made before Splash() builds the address.
Assets::Environment LaunchSplashScript::ThemeEnvironment() const {
    Assets::Environment environment;
    environment.emplace(Assets::Environment::kBaseUrl, baseURL);
    environment.emplace(Assets::Environment::kPlatform, "Android");
    environment.emplace(Assets::Environment::kPackageType, "release");
    return environment;
}

void LaunchSplashScript::HideSplash() {
    if (splash) splash->SetActive(false);
}

engine::Routine LaunchSplashScript::Splash() {
    engine::Routine initialising = Assets::SnapAddressable::InitializeAsync(nullptr);
    co_yield std::move(initialising);

    std::string themePath;
    // Without a stored loading theme the routine ends here, before any catalog or download work is
    // started.
    if (!Infrastructure::Theme::ThemeConfigManager::TryGetLoadingTheme(themePath)) {
        HideSplash();
        co_return;
    }

    // The catalog update runs beside the launch; its outcome shows only as the asset's state.
    auto startUpdate = [](engine::Routine update) { RuvelCoroutine::StartCoroutine(std::move(update)); };
    engine::Routine adding = Assets::Snap::AddRemoteURL(Infrastructure::Theme::ThemeManager::ThemePackage,
                                                        ThemeCatalogURL(ThemeEnvironment()), nullptr,
                                                        std::move(startUpdate), nullptr);
    co_yield std::move(adding);

    // The download serves a later start: this one shows the theme only when it is on the device.
    RuvelCoroutine::StartCoroutine(Assets::SnapAddressable::PreloadAssetAsync<ThemeView>(themePath, nullptr));
    // The callback and this routine share ownership of the result, so the callback can still write
    // to it if the routine's frame has gone.
    auto found = std::make_shared<std::pair<std::shared_ptr<ThemeInfo>, std::exception_ptr>>();
    auto keep = [found](std::shared_ptr<ThemeInfo> info, std::exception_ptr error) {
        found->first = std::move(info);
        found->second = std::move(error);
    };
    engine::Routine lookup = Assets::SnapAddressable::GetAssetInfo<ThemeView>(themePath, std::move(keep));
    co_yield std::move(lookup);

    // A lookup error, a missing entry and an asset not yet loaded all end the same way. If the
    // callback was never called, the first member is still null and this exit is taken too.
    if (found->second || !found->first || !found->first->IsLoaded()) {
        HideSplash();
        co_return;
    }
    engine::Ref<LaunchSplashScript> self(this);
    // The error is not looked at: a null instance alone tells OnThemeInstance to skip the theme
    // and only hide the splash. Nothing after the yield hides it, so on this path hiding depends
    // on this callback.
    auto made = [self](std::exception_ptr, engine::GameObject* instance) {
        if (LaunchSplashScript* script = self.Get()) script->OnThemeInstance(instance);
    };
    engine::Routine making = found->first->InstantiateAsync(std::move(made), GetGameObject());
    co_yield std::move(making);
}

// The order matters to what the player sees: the theme data is handed over, the control is
// initialised, and only then is the splash taken off the loading screen beneath it.
void LaunchSplashScript::OnThemeInstance(engine::GameObject* instance) {
    if (instance) {
        // Out of view: the instance is only the source of the theme's resources.
        instance->GetTransform()->localPosition = {9999, 9999, 9999};
        if (auto dic = Infrastructure::Theme::ThemeConfigManager::GetThemeDataDic()) {
            std::vector<std::int32_t> priorityList;
            auto* themeRegister = instance->GetComponent<Infrastructure::Theme::ThemeRegister>();
            // The ids are collected in the dictionary's own iteration order, and before the
            // dictionary is moved into the manager below.
            for (auto& [id, data] : *dic) {
                priorityList.push_back(id);
                data.ThemeRegister = engine::Ref<Infrastructure::Theme::ThemeRegister>(themeRegister);
            }
            if (auto* manager = Infrastructure::Theme::ThemeManager::Instance())
                manager->SetLoadingThemeData(std::move(priorityList), std::move(*dic));
        }
        if (loadingThemeUiControl) loadingThemeUiControl->OnInit();
    }
    HideSplash();
}

void AddLaunchSplash(CorvaneLaunchManager& manager) {
    // The script sits on the manager's object and not on the splash, so hiding the splash does not
    // deactivate the script that is running the routine.
    auto* script = manager.GetGameObject()->AddComponent<LaunchSplashScript>();
    manager.launchSplashScript = script;

    // The loading screen: what stays of the launch scene once the splash is hidden.
    auto* screen = FullScreen("LoadingScreen", nullptr)->GetGameObject();
    auto* canvas = screen->AddComponent<engine::ui::Canvas>();
    canvas->SetSortingOrder(kSplashSortingOrder);
    screen->AddComponent<engine::ui::GraphicRaycaster>();
    // On the screen and not on the splash, so the control stays active once the splash is hidden.
    script->loadingThemeUiControl = screen->AddComponent<Infrastructure::Theme::ThemeUiControl>();

    // Placeholder art: the title on the game's backdrop colour, readable at a glance.
    auto* splash = FullScreen("Splash", screen)->GetGameObject();
    auto* backdrop = splash->AddComponent<engine::ui::Image>();
    backdrop->SetColor({0.16f, 0.36f, 0.62f, 1});
    // The backdrop takes the touches that land on the splash while it is up; the title leaves them
    // to it.
    backdrop->SetRaycastTarget(true);
    auto* titleRect = engine::ui::RectTransform::Create("Title", splash);
    // The title is a band from 45% to 60% of the height with 5% margins at the sides: 900 by 300
    // on a splash of 1000 by 2000.
    titleRect->SetAnchorMin({0.05f, 0.45f});
    titleRect->SetAnchorMax({0.95f, 0.6f});
    titleRect->SetSizeDelta({0, 0});
    auto* title = titleRect->GetGameObject()->AddComponent<engine::ui::Text>();
    title->SetText(SplashTitle());
    title->SetFontSize(96);
    title->SetAlignment(engine::ui::TextAnchor::MiddleCenter);
    title->SetColor({1, 0.92f, 0.55f, 1});
    title->SetRaycastTarget(false);
    script->splash = splash;
}

}  // namespace Corvane::Launch
