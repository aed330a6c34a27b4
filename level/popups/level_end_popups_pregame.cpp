/*
 * Opens the pre-game popup after a failed level and passes its yes-or-no answer back to the level
 * session.
 */
#include <utility>

#include "level/popups/level_end_popups.h"
#include "level/pregame/pre_game_popup_helper.h"
#include "level/pregame/pre_game_popup_manager.h"

namespace Corvane::GamePlayer::Popup {

void LevelEndPopups::PushPreGameAfterFail(Again onClose) {
    // The source goes both to the shared manager and to the push below; keep the two the same.
    Home::PreGame::Data::PreGamePopupManager::Instance().SetEnterGamePlayerSource(
        Home::PreGame::Ui::PreGamePopupSource::Level_failed);
    Home::PreGame::PreGamePopupHelper::Push(Home::PreGame::Ui::PreGamePopupSource::Level_failed,
                                            [onClose = std::move(onClose)](bool again) {
                                                if (onClose) onClose(again);
                                            });
}

}  // namespace Corvane::GamePlayer::Popup
