#pragma once
// The moments ("chances") at which the remove-ads offer popup was shown, kept in the
// preferences as "PassLevel|FirstInterstitialShow|"; the strategy script reads them to offer
// the popup once per chance. Records of older builds (one flag per chance) are read while the
// list is empty.
#include <string>

namespace Corvane::Activity::Systems::RemoveAd {

class RemoveAdChance {
public:
    static constexpr const char* RemoveAdPopupShowChanceKey = "RemoveAdPopupShowChanceKey";
    static constexpr const char* OldFirstInterstitialShowKey =
        "RemoveAdPopupShowChanceKey_FirstInterstitialShow";
    static constexpr const char* OldPassLevelKey = "RemoveAdPopupShowChanceKey_PassLevel";

    RemoveAdChance() = delete;
    // Appends the chance and "|" unless the list holds it already; an empty chance is ignored.
    static void RecordShowByChance(const std::string& chance);
    static std::string GetShowedChance();
};

}  // namespace Corvane::Activity::Systems::RemoveAd
