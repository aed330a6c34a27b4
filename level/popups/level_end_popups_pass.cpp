#include <exception>
#include <memory>
#include <utility>

#include "engine/exception_text.h"
#include "engine/log.h"
#include "home/popup/popup_manager.h"
#include "level/popups/buy_prop_popup.h"
#include "level/popups/level_end_popups.h"
#include "level/popups/level_pass_popup_v3.h"

namespace Corvane::GamePlayer::Popup {

void LevelEndPopups::ShowLevelPass(std::shared_ptr<Home::Level::PopupLevelPassParam> param, Close onClose) {
    try {
        LevelPass::OpenLevelPassPopup(std::move(param), onClose);
        return;
    } catch (...) {
        engine::Debug::LogError("LevelPassPopupV3 did not open: " +
                                engine::ExceptionMessage(std::current_exception()));
    }
    if (onClose) onClose();
}

void LevelEndPopups::CloseBuyPropPopup() {
    Home::Popup::PopupManager::Instance().Pop<BuyPropPopup>();
}

}  // namespace Corvane::GamePlayer::Popup
