/*
 * Reads and writes attribution texts in the preferences under prefixed keys, giving a default for
 * keys not stored yet, and passes requests for the device id on to AppsFlyerHelper.
 */
#include "remote_config/analytics/apps_flyer_info.h"

#include "core/platform/qx_preferences.h"
#include "remote_config/analytics/apps_flyer_helper.h"

namespace QxLib::appsflyer {

std::string AppsFlyerInfo::flyerId() {
    return Infrastructure::Analytics::AppsFlyerHelper::AppsFlyerId();
}

std::string AppsFlyerInfo::GetValue(const std::string& key) {
    return QxFramework::QxPreferences::GetString(Key(key), kDefaultAfString);
}

void AppsFlyerInfo::SetValue(const std::string& key, const std::string& value) {
    if (value.empty()) return;
    QxFramework::QxPreferences::SetString(Key(key), value);
}

}  // namespace QxLib::appsflyer
