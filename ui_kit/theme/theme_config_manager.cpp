/*
 * Feeds the theme table to ThemeManager and maintains the stored loading theme. Init groups the
 * usable rows into periods by theme name, collects their keys in priority order and hands both
 * over, which starts the loads. LoadingInit works apart from it: it picks the first loading row in
 * force and stores its path once the asset lookup succeeds. Both use the preference keys declared
 * in ThemeManager, which the two getters read back.
 */
#include "ui_kit/theme/theme_config_manager.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "core/log/log_manager.h"
#include "core/platform/coroutine_util.h"
#include "engine/platform/preferences.h"
#include "engine/ui/view/view_asset.h"
#include "launch/framework/assets/snap_addressable.h"
#include "launch/framework/assets/snap_asset_info.h"
#include "state/config/client_config.h"
#include "state/config/client_tables.h"
#include "state/config/value_utils.h"
#include "ui_kit/theme/theme_manager.h"

namespace Infrastructure::Theme {

namespace {

using Corvane::Config::ConfigClientThemeRawMeta;

constexpr const char* kModule = "Theme";

// A missing table counts as an empty one, so Init still hands over empty lists and LoadingInit
// stores an empty path.
std::vector<std::shared_ptr<const ConfigClientThemeRawMeta>> Rows() {
    auto rows = Corvane::Config::ClientConfig::GetRawMetas<ConfigClientThemeRawMeta>();
    if (!rows) return {};
    return {rows->begin(), rows->end()};
}

void StoreLoadingTheme(const std::string& path) {
    auto& prefs = engine::Preferences::EngineStore();
    prefs.SetString(ThemeManager::LoadingTheme, path);
    prefs.Save();
}

// The path is taken by value because the routine outlives the call that made it. The flag is
// shared between the callback and the resumed routine; if the lookup fails, the stored path stays
// as it was.
engine::Routine LookUpLoadingTheme(std::string path) {
    auto found = std::make_shared<bool>(false);
    engine::Routine lookup = Corvane::Assets::SnapAddressable::GetAssetInfo<engine::view::ViewAsset>(
        path, [found](std::shared_ptr<Corvane::Assets::SnapAssetInfo<engine::view::ViewAsset>> info,
                      std::exception_ptr error) { *found = info && !error; });
    co_yield std::move(lookup);
    if (*found) StoreLoadingTheme(path);
}

}  // namespace

// The parsed ticks are kept and only marked as local, with no shift between zones, so they compare
// directly with the local clock.
std::optional<QxFramework::DateTime> ThemeConfigManager::GetDateTime(std::string_view text) {
    QxFramework::DateTime time;
    if (!Corvane::Config::ValueUtils::StringToDateTime(text, time, "yyyy/MM/dd")) return std::nullopt;
    return QxFramework::DateTime::FromTicks(time.Ticks(), QxFramework::DateTimeKind::Local);
}

bool ThemeConfigManager::TryGetLoadingTheme(std::string& name) {
    name = engine::Preferences::EngineStore().GetString(ThemeManager::LoadingTheme, "");
    return !name.empty();
}

std::optional<ThemeDataDic> ThemeConfigManager::GetThemeDataDic() {
    const std::string json = engine::Preferences::EngineStore().GetString(ThemeManager::LoadingThemeData, "");
    if (json.empty()) return std::nullopt;
    auto periods = ThemeDataListFromJson(json);
    if (!periods || periods->empty()) return std::nullopt;
    ThemeDataDic out;
    for (auto& period : *periods) out.insert_or_assign(period.Id, std::move(period));
    return out;
}

void ThemeConfigManager::Init() {
    auto* manager = ThemeManager::Instance();
    if (!manager) return;  // the application is quitting
    std::string loadingTheme;
    // The result is not needed: an empty string already means that no loading theme is stored.
    TryGetLoadingTheme(loadingTheme);
    ThemeConfigList themes;
    std::vector<std::int32_t> priorityList;
    const auto rows = Rows();
    // Walking backwards sets the priority: rows with keys 5, 6, 7 give the list 7, 6, 5.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        const ConfigClientThemeRawMeta& row = **it;
        if (!row.ThemeSwitch) {
            // Only the stored theme itself: "Loading_A" must not clear "Loading_AB".
            if (!loadingTheme.empty() && loadingTheme == ThemeManager::RegisterPath(row.ThemeName)) {
                manager->ResetLoadingTheme();
                // The local copy is emptied too, so another switched-off row of the same theme
                // does not reset the store again.
                loadingTheme.clear();
            }
            continue;
        }
        const auto start = GetDateTime(row.ThemeStartTime);
        const auto end = GetDateTime(row.ThemeEndTime);
        // This check comes before the key is added, so the priority list gets no id without a
        // period.
        if (!start || !end) {
            Basic::Log::LogManager::LogFatal("ThemeConfigManager bad period of theme row " +
                                                 std::to_string(row.Key) + ": \"" + row.ThemeStartTime +
                                                 "\" to \"" + row.ThemeEndTime + "\"",
                                             nullptr, kModule, "P2");
            continue;
        }
        priorityList.push_back(row.Key);
        // A linear search keeps the themes in the order first met. Keys 7 (Winter), 6 (Spring), 5
        // (Winter) become Winter with periods 7 and 5, then Spring with 6.
        auto theme = std::find_if(themes.begin(), themes.end(),
                                  [&row](const auto& entry) { return entry.first == row.ThemeName; });
        if (theme == themes.end()) theme = themes.insert(themes.end(), {row.ThemeName, {}});
        ThemeData data;
        // The id must equal the key put in the priority list, since the manager finds periods by
        // it.
        data.Id = row.Key;
        data.StartTime = *start;
        data.EndTime = *end;
        data.IsLocal = row.ThemeLocal;
        theme->second.push_back(std::move(data));
    }
    manager->Init(std::move(themes), std::move(priorityList));
}

void ThemeConfigManager::LoadingInit() {
    const auto now = QxFramework::DateTime::Now();
    const auto rows = Rows();
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        const ConfigClientThemeRawMeta& row = **it;
        if (!row.ThemeSwitch || !row.ThemeName.starts_with("Loading_")) continue;
        const auto start = GetDateTime(row.ThemeStartTime);
        const auto end = GetDateTime(row.ThemeEndTime);
        // The start belongs to the period and the end does not. An unreadable date just skips the
        // row here; Init is the one that logs it.
        if (!start || !end || now < *start || now >= *end) continue;
        QxFramework::CoroutineUtil::StartCoroutine(
            LookUpLoadingTheme(ThemeManager::RegisterPath(row.ThemeName)));
        // Only the first match counts, and returning here also keeps the empty path below from
        // being stored.
        return;
    }
    StoreLoadingTheme("");
}

}  // namespace Infrastructure::Theme
