/*
 * Loads one register object per theme, links it to the theme's periods and answers keys from the
 * periods in force. Init replaces the priorities and empties the periods, then starts the loads;
 * OnSetSrc brings in each register, and Attach files its periods and refreshes the controls. Until
 * a theme has arrived its periods are absent, so Lookup passes over them. The load routines can
 * outlive the manager, so they hold a reference to it and check that again after they resume.
 */
#include "ui_kit/theme/theme_manager.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "core/logic/pb/boot.h"
#include "core/logic/pb/route_context.h"
#include "core/platform/coroutine_util.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/platform/preferences.h"
#include "launch/framework/assets/snap_addressable.h"
#include "ui_binding/assets/i_art_assets_service.h"
#include "ui_kit/theme/remote_package_wait.h"
#include "ui_kit/theme/theme_nodes.h"

namespace Infrastructure::Theme {

namespace {

constexpr engine::Vector3 kFarAway{9999, 9999, 9999};
constexpr const char* kModule = "Theme";

bool IsLoadingName(const std::string& name) {
    return name.starts_with("Loading_");
}

}  // namespace

// ThemeConfigManager compares the stored loading theme with this path, so a new format would stop
// matching values stored earlier.
std::string ThemeManager::RegisterPath(const std::string& themeName) {
    return "Packages/art.theme/Assets/Theme/" + themeName + "/register.prefab";
}

void ThemeManager::OnCreate() {
    GetTransform()->localPosition = kFarAway;
}

// The loaded registers are kept, so a second Init reattaches them to the new periods without
// loading again.
void ThemeManager::Init(ThemeConfigList themeDataDic, std::vector<std::int32_t> priorityList) {
    _priorityList = std::move(priorityList);
    _themeDataDic.clear();
    DownloadTheme(themeDataDic);
}

void ThemeManager::SetLoadingThemeData(std::vector<std::int32_t> priorityList, ThemeDataDic themeDataDic) {
    _priorityList = std::move(priorityList);
    _themeDataDic = std::move(themeDataDic);
}

void ThemeManager::ResetLoadingTheme() {
    auto& prefs = engine::Preferences::EngineStore();
    prefs.SetString(LoadingTheme, "");
    prefs.Save();
}

void ThemeManager::DownloadTheme(const ThemeConfigList& themes) {
    engine::Ref<ThemeManager> self(this);
    ThemeConfigList remote;
    for (const auto& [name, periods] : themes) {
        // The first period decides for the whole theme: if it is local, later periods follow it
        // even when they are not. A theme without periods goes with the remote ones.
        if (!periods.empty() && periods.front().IsLocal) {
            StartRoutine(OnSetSrc(self, name, periods));
        } else {
            remote.emplace_back(name, periods);
        }
    }
    if (!remote.empty())
        QxFramework::CoroutineUtil::StartCoroutine(DownloadRemoteThemes(self, std::move(remote)));
}

// Static, with arguments held by value, because it is not started on the manager and may still be
// running when the manager is gone.
engine::Routine ThemeManager::DownloadRemoteThemes(engine::Ref<ThemeManager> self, ThemeConfigList themes) {
    auto state = std::make_shared<RemotePackageState>();
    engine::Routine locator = RemotePackageWait::Run(
        ThemePackage, kModule, [state](RemotePackageState arrived) { *state = arrived; });
    co_yield std::move(locator);
    // This early pass needs the remote package; the one at the end runs regardless. Themes loaded
    // by then only have their periods attached again, so running both passes makes no second copy.
    if (*state == RemotePackageState::Registered)
        for (const auto& [name, periods] : themes)
            if (auto* manager = self.Get()) manager->StartRoutine(OnSetSrc(self, name, periods));
    // After the catalogs have loaded, once more: a locator that failed may have come back, and
    // without a remote location the themes the game carries load here.
    engine::Routine catalogs = Corvane::Assets::SnapAddressable::WaitForLoadContentCatalog();
    co_yield std::move(catalogs);
    for (const auto& [name, periods] : themes)
        if (auto* manager = self.Get()) manager->StartRoutine(OnSetSrc(self, name, periods));
}

// The name and periods are copies because references could dangle while the routine is suspended.
engine::Routine ThemeManager::OnSetSrc(engine::Ref<ThemeManager> self, std::string name,
                                       std::vector<ThemeData> periods) {
    auto service = ArtCore::IArtAssetsService::Instance();
    if (name.empty() || !service || !self) co_return;
    // A theme already loaded keeps its register: its periods point to it again, nothing new is made.
    if (auto found = self->loaded_.find(name); found != self->loaded_.end() && found->second) {
        self->Attach(periods, *found->second);
        co_return;
    }

    std::shared_ptr<Logic::Pb::IContext> ctx;
    if (auto boot = Logic::Pb::IBoot::GetInstance()) ctx = boot->NewContext("ThemeManager.OnSetSrc");
    // The first loading theme to get here claims the slot. If "Loading_A" comes before
    // "Loading_B", B still loads but is not written to the preferences.
    if (self->loadingThemeName.empty() && IsLoadingName(name)) {
        self->loadingThemeName = name;
        engine::Debug::Log("Loading主题下载-开始：" + name);
    }
    engine::Debug::Log("主题下载-开始：" + name);

    const std::string path = RegisterPath(name);
    // The error is ignored here; a failed load shows later as an empty instance.
    engine::Routine preload = service->Load<engine::GameObject>(ctx, path, {}, [](std::exception_ptr) {});
    co_yield std::move(preload);
    // The manager's object is passed to the next call, so it must still exist after the wait.
    if (!self) co_return;
    // The holder is shared so the callback can fill it, and the reference inside turns null if the
    // object is destroyed before the routine resumes.
    auto instance = std::make_shared<engine::Ref<engine::GameObject>>();
    engine::Routine get = service->Get<engine::GameObject>(
        ctx, path, [instance](engine::GameObject* made, std::exception_ptr) { *instance = made; },
        self->GetGameObject());
    co_yield std::move(get);
    engine::GameObject* made = instance->Get();
    ThemeManager* manager = self.Get();
    if (!made || !manager) co_return;
    // Two loads in flight at once: the one that arrives second is not kept.
    if (auto found = manager->loaded_.find(name); found != manager->loaded_.end() && found->second) {
        engine::Object::Destroy(made);
        manager->Attach(periods, *found->second);
        co_return;
    }
    engine::Debug::Log("主题下载-完成：" + name);
    made->GetTransform()->localPosition = kFarAway;
    auto* themeRegister = made->GetComponent<ThemeRegister>();
    if (!themeRegister) {
        engine::Debug::LogError("ThemeManager: " + path + " carries no ThemeRegister");
        // The object is removed and nothing is recorded as loaded, so a later pass can try this
        // theme again.
        engine::Object::Destroy(made);
        co_return;
    }
    manager->OnThemeArrived(name, periods, *themeRegister);
}

void ThemeManager::OnThemeArrived(const std::string& name, const std::vector<ThemeData>& periods,
                                  ThemeRegister& themeRegister) {
    loaded_.insert_or_assign(name, engine::Ref<ThemeRegister>(&themeRegister));
    // The claimed loading theme stores its path and periods together. Another theme arriving while
    // none is claimed clears the stored path; once one is claimed, other arrivals leave the store
    // alone.
    if (name == loadingThemeName) {
        engine::Debug::Log("Loading主题下载-完成：" + name);
        auto& prefs = engine::Preferences::EngineStore();
        prefs.SetString(LoadingTheme, RegisterPath(name));
        prefs.SetString(LoadingThemeData, ThemeDataListToJson(periods));
        prefs.Save();
    } else if (loadingThemeName.empty()) {
        engine::Debug::Log("Loading主题下载-重置：" + loadingThemeName);
        ResetLoadingTheme();
    }
    Attach(periods, themeRegister);
}

// Each period is copied, pointed at the register and filed by id, replacing an earlier one with
// that id. The refresh comes last so that controls see all of them.
void ThemeManager::Attach(const std::vector<ThemeData>& periods, ThemeRegister& themeRegister) {
    for (const auto& period : periods) {
        ThemeData data = period.Clone();
        data.ThemeRegister = &themeRegister;
        _themeDataDic.insert_or_assign(data.Id, std::move(data));
    }
    RefreshThemeUiControl();
}

// Tries the periods in priority order until one yields a result. With priorities 7, 5 and both in
// force, a key missing from 7's register is answered by 5's. Periods that are not loaded, not in
// force or without a live register are skipped, and null means that no theme has the key.
template <class Find>
auto ThemeManager::Lookup(Find find) const -> decltype(find(std::declval<const ThemeRegister&>())) {
    if (_priorityList.empty() || _themeDataDic.empty()) return nullptr;
    const auto now = QxFramework::DateTime::Now();
    for (std::int32_t id : _priorityList) {
        auto found = _themeDataDic.find(id);
        if (found == _themeDataDic.end() || !found->second.InForce(now)) continue;
        const ThemeRegister* themeRegister = found->second.ThemeRegister.Get();
        if (!themeRegister) continue;
        if (auto hit = find(*themeRegister)) return hit;
    }
    return nullptr;
}

ThemeSpritePtr ThemeManager::GetThemeSprite(const std::string& key) const {
    return Lookup([&key](const ThemeRegister& r) { return r.GetSprite(key); });
}

ThemeObjectPtr ThemeManager::GetThemeGameObject(const std::string& key) const {
    return Lookup([&key](const ThemeRegister& r) { return r.GetGameObject(key); });
}

void ThemeManager::RegisterThemeUiControl(ThemeUiControl* control) {
    if (control) refreshThemeUiControls.emplace_back(control);
}

// Drops controls that have been destroyed, then refreshes the rest. Each is checked again in the
// loop, because an earlier refresh may have destroyed it.
void ThemeManager::RefreshThemeUiControl() {
    std::erase_if(refreshThemeUiControls, [](const auto& control) { return !control; });
    // A control's refresh may register another; go over a copy.
    const auto controls = refreshThemeUiControls;
    for (const auto& control : controls)
        if (auto* live = control.Get()) live->OnInit();
}

}  // namespace Infrastructure::Theme
