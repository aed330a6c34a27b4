#pragma once
// Registers the components of the reward popups' view assets. Called once at launch, with the
// scene components. The game's home services answer PushAssetsPopup with AssetsPopupHelper::Push.
namespace Corvane::Home::Popup {

void RegisterRewardPresentation();

}  // namespace Corvane::Home::Popup
