/*
 * Decides the mini-game switch from the install's campaign first and the configured value second.
 */
#include "launch/modules/mini_game_switch_helper.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "remote_config/analytics/apps_flyer_info.h"
#include "state/config/client_config.h"

namespace Corvane::Launch {
namespace {

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

bool MiniGameSwitchHelper::minigame_switch() {
    const std::vector<std::string> campaigns =
        Config::ClientConfig::GameStringArrayValue("minigame_campagin_list");
    if (!campaigns.empty()) {
        const std::string campaign = Lower(QxLib::appsflyer::AppsFlyerInfo::campaign());
        for (const auto& entry : campaigns) {
            // Every string ends with the empty string, so a blank entry would switch the mini-game
            // on for everyone.
            if (entry.empty()) continue;
            // Matches endings regardless of case: the entry "_PP" accepts the campaign "summer_pp"
            // but not "pp_summer".
            if (campaign.ends_with(Lower(entry))) return true;
        }
    }
    return Config::ClientConfig::GameBoolValue("minigame_switch", false);
}

}  // namespace Corvane::Launch
