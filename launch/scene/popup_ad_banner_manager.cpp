/*
 * Pairs one hide of the banner with at most one later show, using the popup that caused the hide
 * as the key. Init subscribes both handlers; the push handler records the popup and the pop
 * handler compares addresses, so other popups closing in between change nothing.
 */
#include "launch/scene/popup_ad_banner_manager.h"

#include "ads/tile_ad_util.h"
#include "home/popup_stack/popup/hide_ad_banner_in_popup.h"
#include "home/popup_stack/popup/popup_manager.h"
#include "launch/scene/scene_actions.h"

namespace Corvane::Launch {

void PopupAdBannerManager::Init() {
    if (_started) return;
    _started = true;
    auto& popups = Home::Popup::PopupManager::Instance();
    popups.AddPopupBeenPushedListener(
        Home::Popup::PopupManager::PopupListener(this, &PopupAdBannerManager::PopUpBeenPushed));
    popups.AddPopupWillBePopListener(
        Home::Popup::PopupManager::PopupListener(this, &PopupAdBannerManager::PopupWillBePop));
}

void PopupAdBannerManager::PopUpBeenPushed(Home::Popup::IPopup& popup) {
    auto* hides = dynamic_cast<Home::Popup::IHideAdBannerInPopup*>(&popup);
    // While one popup holds the banner, later ones are ignored and cannot take its place.
    if (!hides || _curHideBannerInPopup || !SceneActions::IsInGameScene() || !hides->ShouldHideAdBanner())
        return;
    Ads::TileAdUtil::HideBanner();
    _curHideBannerInPopup = &popup;
}

void PopupAdBannerManager::PopupWillBePop(Home::Popup::IPopup& popup) {
    if (&popup != _curHideBannerInPopup) return;
    // Cleared before the checks, so the slot is freed even when the banner stays hidden.
    _curHideBannerInPopup = nullptr;
    auto* hides = dynamic_cast<Home::Popup::IHideAdBannerInPopup*>(&popup);
    if (hides && SceneActions::IsInGameScene() && hides->ShouldRecoverAdBanner())
        Ads::TileAdUtil::ShowBanner();
}

}  // namespace Corvane::Launch
