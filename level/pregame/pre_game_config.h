#pragma once
// The client switches of the pre-level booster popup.
#include "state/config/client_config.h"

namespace Corvane::Home::PreGame::Data {

struct PreGameConfig {
    // The pre-level popup is offered.
    static bool Switch() { return Config::ClientConfig::GameBoolValue("pre_game_popup_switch", false); }
    // The boosters chosen last time are picked again.
    static bool AutoSelect() { return Config::ClientConfig::GameBoolValue("pre_prop_auto_select", false); }
    // 0 puts the issued tiles on the board, any other value in the staging columns.
    static int BoosterTilePlacement() {
        return Config::ClientConfig::GameIntValue("booster_tile_placement", 0);
    }
};

}  // namespace Corvane::Home::PreGame::Data
