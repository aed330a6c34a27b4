/*
 * Keeps the shown chances as one preference string, each entry followed by a separator. Recording
 * reads the string, looks for the entry and writes the longer string back; reading falls back to
 * the two old flags.
 */
#include "shop/offers/remove_ad_chance.h"

#include "core/platform/qx_preferences.h"

namespace Corvane::Activity::Systems::RemoveAd {

namespace {

// Compares whole entries, so "Level" is not found in "PassLevel|". The last entry may lack its
// separator.
bool Holds(const std::string& list, const std::string& chance) {
    std::size_t start = 0;
    while (start < list.size()) {
        std::size_t end = list.find('|', start);
        if (end == std::string::npos) end = list.size();
        if (list.compare(start, end - start, chance) == 0) return true;
        start = end + 1;
    }
    return false;
}

}  // namespace

void RemoveAdChance::RecordShowByChance(const std::string& chance) {
    // A chance holding the separator would read back as two chances.
    if (chance.empty() || chance.find('|') != std::string::npos) return;
    const std::string old = QxFramework::QxPreferences::GetString(RemoveAdPopupShowChanceKey);
    if (Holds(old, chance)) return;
    QxFramework::QxPreferences::SetString(RemoveAdPopupShowChanceKey, old + chance + "|");
}

std::string RemoveAdChance::GetShowedChance() {
    std::string list = QxFramework::QxPreferences::GetString(RemoveAdPopupShowChanceKey);
    if (!list.empty()) return list;
    if (QxFramework::QxPreferences::GetInt(OldFirstInterstitialShowKey) == 1) list = "FirstInterstitialShow";
    if (QxFramework::QxPreferences::GetInt(OldPassLevelKey) == 1) {
        // Both flags set give "FirstInterstitialShow|PassLevel", without a trailing separator.
        if (!list.empty()) list += "|";
        list += "PassLevel";
    }
    return list;
}

}  // namespace Corvane::Activity::Systems::RemoveAd
