#include <memory>
#include <string>
#include <utility>

#include "level/popups/level_end_popups.h"

namespace Corvane::GamePlayer::Popup {

void LevelEndPopups::ShowQuitLevel(std::shared_ptr<Home::Level::QuitLevelPopupParam> param, Close onClose) {
    param->CloseWithQuitButtonPressed = true;
    if (onClose) onClose();
}

void LevelEndPopups::ShowLevelFailed(std::shared_ptr<Home::Level::PopupLevelFailedParam>, Close onClose) {
    if (onClose) onClose();
}

bool LevelEndPopups::CheckOpenFailByProtagonist() {
    return false;
}

bool LevelEndPopups::IsProtagonistFailedPopupOpen() {
    return false;
}

void LevelEndPopups::SetProtagonistFailedPopupClose(Again) {}

void LevelEndPopups::OpenProtagonistFailedPopup(const std::string&, bool, Again onClose) {
    if (onClose) onClose(false);
}

}  // namespace Corvane::GamePlayer::Popup
