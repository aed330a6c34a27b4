/*
 * Forwards the quit and failure calls of the level-end interface to the popups that handle them.
 * The quit and plain failed popups open through OpenOrClose, while the protagonist variant is
 * delegated to its helper. No state is kept here.
 */
#include <exception>
#include <memory>
#include <string>
#include <utility>

#include "engine/exception_text.h"
#include "engine/log.h"
#include "home/popup_stack/popup/popup_manager.h"
#include "level/popups/fail_popup_by_protagonist_helper.h"
#include "level/popups/level_end_popups.h"
#include "level/popups/level_failed_popup.h"
#include "level/popups/popup_wiring.h"
#include "level/popups/quit_level_popup.h"

namespace Corvane::GamePlayer::Popup {

namespace {

using Service::FailPopupByProtagonistHelper;

}  // namespace

// The parameter is shared with the caller, so what the popup writes into it can be read once
// onClose runs.
void LevelEndPopups::ShowQuitLevel(std::shared_ptr<Home::Level::QuitLevelPopupParam> param, Close onClose) {
    OpenOrClose<QuitLevelPopup>(std::move(param), onClose);
}

void LevelEndPopups::ShowLevelFailed(std::shared_ptr<Home::Level::PopupLevelFailedParam> param,
                                     Close onClose) {
    OpenOrClose<LevelFailedPopupV2>(std::move(param), onClose);
}

bool LevelEndPopups::CheckOpenFailByProtagonist() {
    return FailPopupByProtagonistHelper::CheckOpenFailByProtagonist();
}

bool LevelEndPopups::IsProtagonistFailedPopupOpen() {
    return FailPopupByProtagonistHelper::IsOpened();
}

// Hands over only the close action and opens nothing; OpenProtagonistFailedPopup passes its own
// action along with the opening.
void LevelEndPopups::SetProtagonistFailedPopupClose(Again onClose) {
    FailPopupByProtagonistHelper::SetCloseAction(std::move(onClose));
}

void LevelEndPopups::OpenProtagonistFailedPopup(const std::string& source, bool needBanner, Again onClose) {
    FailPopupByProtagonistHelper::OpenFailedPopup(source, needBanner, std::move(onClose));
}

}  // namespace Corvane::GamePlayer::Popup
