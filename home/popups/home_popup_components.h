#pragma once
// The view asset components of the home popups: "NoMoreSpacePopup", "RefillLivesTeamPopup",
// "NoMoreSpaceElementView", "DiskFullPopup", "NextLevelPopup", "HomeTeamSettingsPopup", "HomeSettingPopup"
// and "SwitchView", and the small home views "SmallTownFinishedPopupAnimationCallback",
// "ProgressView", "HomeLayoutHelper" and "AssetsTipView", with the team views it holds. Once, at start-up,
// before a popup's view asset is loaded.
namespace Corvane::Home::Popup {

void RegisterHomePopupComponents();

}  // namespace Corvane::Home::Popup
