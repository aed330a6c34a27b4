/*
 * Reports the level-pass milestones, then opens the pass popup, and also closes the buy-prop popup
 * on request. Reporting and opening fail independently, and neither failure keeps the level from
 * ending.
 */
#include <exception>
#include <memory>
#include <utility>

#include "engine/exception_text.h"
#include "engine/log.h"
#include "home/popup_stack/popup/popup_manager.h"
#include "level/popups/buy_prop_popup.h"
#include "level/popups/level_end_popups.h"
#include "level/popups/level_pass_popup_v3.h"
#include "level/session/level_manager.h"
#include "remote_config/key_data/key_data_report.h"

namespace Corvane::GamePlayer::Popup {

void LevelEndPopups::ShowLevelPass(std::shared_ptr<Home::Level::PopupLevelPassParam> param, Close onClose) {
    // Has its own try block so that a reporting error is logged and the popup still opens.
    try {
        const std::int32_t level = Home::Level::LevelManager::Instance().GetCurrentLevelIndex();
        ::Infrastructure::KeyData::KeyDataReport::CheckToReportLevelPass(level);
        ::Infrastructure::KeyData::KeyDataReport::CheckToReportLevelPassRepeated(level);
    } catch (...) {
        engine::Debug::LogError("level-pass milestones not reported: " +
                                engine::ExceptionMessage(std::current_exception()));
    }
    try {
        // The callback is passed without a move because it is needed again below if opening
        // throws.
        LevelPass::OpenLevelPassPopup(std::move(param), onClose);
        return;
    } catch (...) {
        engine::Debug::LogError("LevelPassPopupV3 did not open: " +
                                engine::ExceptionMessage(std::current_exception()));
    }
    // Reached only after a failed opening: the close is answered here so the level session can go
    // on.
    if (onClose) onClose();
}

void LevelEndPopups::CloseBuyPropPopup() {
    Home::Popup::PopupManager::Instance().Pop<BuyPropPopup>();
}

}  // namespace Corvane::GamePlayer::Popup
