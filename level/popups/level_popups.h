#pragma once
// The level popups behind the play screen's IPlayPopups: the buy-booster and out-of-space
// offers and the in-level settings popup open through the popup stack. A popup that cannot open
// is logged and closes untouched, so the play screen goes on.
//
//   RegisterLevelPopupComponents();                           // with the scene components
//   IPlayPopups::SetInstance(std::make_shared<LevelPopups>()); // at start-up
//
// Main thread only.
#include <memory>

#include "play/view/play_popups.h"

namespace Corvane::GamePlayer::Popup {

class LevelPopups final : public View::IPlayPopups {
public:
    void ShowOutOfSpacePopup(std::shared_ptr<View::PopupOutOfSpaceParam> param, Close onClose) override;
    void ShowCorePlaySettingsPopup(std::shared_ptr<View::CorePlaySettingsPopupParam> param,
                                   Close onClose) override;
    void ShowBuyPropPopup(std::shared_ptr<View::BuyPropPopupParam> param, Close onClose) override;
};

// The view asset components "BuyPropPopup" and "OutOfSpacePopup", those of the settings, quit
// and failed popups, the start flow's popups with their steps, and the pre-level booster popups.
void RegisterLevelPopupComponents();

}  // namespace Corvane::GamePlayer::Popup
