/*
 * Checks and normalises a developer's address suffix and stores it as a preference, one key for
 * each address type.
 */
#include "remote_config/brindex/qx_remote_config_debug_tool.h"

#include "core/platform/qx_preferences.h"

namespace Infrastructure::Brindex::ArchCode::Brindex {

void QxRemoteConfigDebugTool::SetTestRemoteUrl(TestUrlType type, const std::string& suffix,
                                               const std::function<void(bool)>& callback) {
    if (suffix.empty()) {
        if (callback) callback(false);
        return;
    }
    std::string lower = suffix;
    // Changes ASCII letters only, whatever the locale: "Test-A" becomes "test-a", and bytes of
    // other characters stay as they are.
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    QxFramework::QxPreferences::SetString(
        type == TestUrlType::ConfigUrl ? ConfigUrlSuffixKey : CmsUrlSuffixKey, lower);
    // Called after the store, within this call.
    if (callback) callback(true);
}

std::optional<std::string> QxRemoteConfigDebugTool::GetTestRemoteUrl(TestUrlType) {
    return std::nullopt;
}

}  // namespace Infrastructure::Brindex::ArchCode::Brindex
