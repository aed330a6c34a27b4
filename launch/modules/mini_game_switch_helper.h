#pragma once
// Whether the mini-game is on: for installs from the campaigns listed in
// "minigame_campagin_list", always; for the others, as "minigame_switch" says.
namespace Corvane::Launch {

class MiniGameSwitchHelper {
public:
    MiniGameSwitchHelper() = delete;

    static bool minigame_switch();
};

}  // namespace Corvane::Launch
