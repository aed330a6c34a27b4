/*
 * Compares and stores the whole version text, so any change of it, a downgrade included, makes the
 * stamp stale.
 */
#include "remote_config/brindex/app_version_stamp.h"

#include <exception>

#include "core/platform/qx_f_app_info.h"
#include "core/platform/qx_preferences.h"

namespace Infrastructure::Brindex::ArchCode::Brindex {

using QxFramework::QxFAppInfo;
using QxFramework::QxPreferences;

bool AppVersionStamp::IsCurrent(const std::string& key) {
    std::string stamp;
    try {
        // A key without a stored value falls back to the empty text, which matches no non-empty
        // version.
        stamp = QxPreferences::GetString(key, "");
    } catch (const std::exception&) {
        return false;
    }
    return stamp == QxFAppInfo::GetAppVersion();
}

void AppVersionStamp::Mark(const std::string& key) {
    QxPreferences::SetString(key, QxFAppInfo::GetAppVersion());
}

}  // namespace Infrastructure::Brindex::ArchCode::Brindex
