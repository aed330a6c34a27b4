/*
 * Passes the feature modules' preference calls straight to QxPreferences and keeps nothing itself.
 * Keys get no prefix, so they share one key space with the game's other QxPreferences keys.
 */
#include "modules/host/tile_prefs.h"

#include "core/platform/qx_preferences.h"

namespace Corvane::Launch::Modules {

using QxFramework::QxPreferences;

void TilePrefs::SetString(const std::string& key, const std::string& value) {
    QxPreferences::SetString(key, value);
}
// The default is handed down too, so QxPreferences alone decides when it applies.
std::string TilePrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return QxPreferences::GetString(key, defaultValue);
}
void TilePrefs::SetInt(const std::string& key, std::int32_t value) {
    QxPreferences::SetInt(key, value);
}
std::int32_t TilePrefs::GetInt(const std::string& key, std::int32_t defaultValue) {
    return QxPreferences::GetInt(key, defaultValue);
}
void TilePrefs::SetFloat(const std::string& key, float value) {
    QxPreferences::SetFloat(key, value);
}
float TilePrefs::GetFloat(const std::string& key, float defaultValue) {
    return QxPreferences::GetFloat(key, defaultValue);
}

}  // namespace Corvane::Launch::Modules
