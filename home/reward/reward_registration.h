#pragma once
// Registers the components of the reward popups' view assets. Called once at launch, with the
// scene components. The home services' PushAssetsPopup reaches AssetsPopupHelper::Push once the
// installed services are wrapped with MakeAssetsPopupHomeServices (assets_popup_helper.h).
namespace Corvane::Home::Popup {

void RegisterRewardPresentation();

}  // namespace Corvane::Home::Popup
