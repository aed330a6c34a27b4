#include <memory>
#include <utility>

#include "level/popups/level_end_popups.h"

namespace Corvane::GamePlayer::Popup {

void LevelEndPopups::ShowLevelPass(std::shared_ptr<Home::Level::PopupLevelPassParam>, Close onClose) {
    if (onClose) onClose();
}

void LevelEndPopups::CloseBuyPropPopup() {}

}  // namespace Corvane::GamePlayer::Popup
