#pragma once
// The event names shared by several subsystems; other names are written out where used.
namespace Basic::EventBus::EventBusConst {

inline constexpr const char* RemoteConfigChanged = "RemoteConfigChanged";
inline constexpr const char* ApplicationSwitchChange = "ApplicationSwitchChange";
inline constexpr const char* IapBuySuccess = "IapBuySuccess";
inline constexpr const char* TeamFlyFreeLifeAnimation = "TeamFlyFreeLifeAnimation";
inline constexpr const char* ChangeTopSortingGroup = "ChangeTopSortingGroup";
inline constexpr const char* ResetTopSortingGroup = "ResetTopSortingGroup";
inline constexpr const char* UiSectionViewScroll = "UiSectionViewScroll";
inline constexpr const char* StoryModelViewChange = "StoryModelViewChange";
inline constexpr const char* AssetCollectAnimEnd = "AssetCollectAnimEnd";

}  // namespace Basic::EventBus::EventBusConst
