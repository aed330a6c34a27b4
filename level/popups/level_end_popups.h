#pragma once
// The level popups behind the level session's ILevelEndPopups: the pass popup with its
// celebration, the quit confirmation, the failed popups (plain, after the pre-game booster
// popup, the protagonist variant). Installed at start-up beside LevelPopups:
//
//   Home::Level::ILevelEndPopups::SetInstance(std::make_shared<LevelEndPopups>());
//
// A popup that cannot open is logged and closes untouched, so the level still ends. Main
// thread only.
#include <memory>
#include <string>

#include "level/session/level_end_popups.h"

namespace Corvane::GamePlayer::Popup {

class LevelEndPopups final : public Home::Level::ILevelEndPopups {
public:
    // level_end_popups_pass.cpp
    void ShowLevelPass(std::shared_ptr<Home::Level::PopupLevelPassParam> param, Close onClose) override;
    void CloseBuyPropPopup() override;

    // level_end_popups_fail.cpp
    void ShowQuitLevel(std::shared_ptr<Home::Level::QuitLevelPopupParam> param, Close onClose) override;
    void ShowLevelFailed(std::shared_ptr<Home::Level::PopupLevelFailedParam> param, Close onClose) override;
    bool CheckOpenFailByProtagonist() override;
    bool IsProtagonistFailedPopupOpen() override;
    void SetProtagonistFailedPopupClose(Again onClose) override;
    void OpenProtagonistFailedPopup(const std::string& source, bool needBanner, Again onClose) override;

    // level_end_popups_pregame.cpp
    void PushPreGameAfterFail(Again onClose) override;
};

}  // namespace Corvane::GamePlayer::Popup
