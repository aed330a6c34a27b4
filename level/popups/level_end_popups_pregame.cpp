#include <utility>

#include "level/popups/level_end_popups.h"

namespace Corvane::GamePlayer::Popup {

void LevelEndPopups::PushPreGameAfterFail(Again onClose) {
    if (onClose) onClose(false);
}

}  // namespace Corvane::GamePlayer::Popup
