#include <exception>
#include <memory>
#include <string>
#include <utility>

#include "engine/exception_text.h"
#include "engine/log.h"
#include "home/popup/popup_manager.h"
#include "level/popups/fail_popup_by_protagonist_helper.h"
#include "level/popups/level_end_popups.h"
#include "level/popups/level_failed_popup.h"
#include "level/popups/quit_level_popup.h"

namespace Corvane::GamePlayer::Popup {

namespace {

using Service::FailPopupByProtagonistHelper;

// A popup that cannot open closes untouched, so the level still ends.
template <class T, class P>
void Open(std::shared_ptr<P> param, const Home::Level::ILevelEndPopups::Close& onClose) {
    try {
        Home::Popup::PopupManager::Instance().Push<T>(std::move(param), onClose);
        return;
    } catch (...) {
        engine::Debug::LogError(core::ShortTypeName<T>() +
                                " did not open: " + engine::ExceptionMessage(std::current_exception()));
    }
    if (onClose) onClose();
}

}  // namespace

void LevelEndPopups::ShowQuitLevel(std::shared_ptr<Home::Level::QuitLevelPopupParam> param, Close onClose) {
    Open<QuitLevelPopup>(std::move(param), onClose);
}

void LevelEndPopups::ShowLevelFailed(std::shared_ptr<Home::Level::PopupLevelFailedParam> param,
                                     Close onClose) {
    Open<LevelFailedPopupV2>(std::move(param), onClose);
}

bool LevelEndPopups::CheckOpenFailByProtagonist() {
    return FailPopupByProtagonistHelper::CheckOpenFailByProtagonist();
}

bool LevelEndPopups::IsProtagonistFailedPopupOpen() {
    return FailPopupByProtagonistHelper::IsOpened();
}

void LevelEndPopups::SetProtagonistFailedPopupClose(Again onClose) {
    FailPopupByProtagonistHelper::SetCloseAction(std::move(onClose));
}

void LevelEndPopups::OpenProtagonistFailedPopup(const std::string& source, bool needBanner, Again onClose) {
    FailPopupByProtagonistHelper::OpenFailedPopup(source, needBanner, std::move(onClose));
}

}  // namespace Corvane::GamePlayer::Popup
