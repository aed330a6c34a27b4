/*
 * Fills the inherited table once, at construction, with the address of each popup view listed
 * here. The key is the popup's short class name, which the base class derives from the type at
 * lookup, so renaming a class means changing its key here too. The asset name is independent of
 * the key and often differs from it. After construction, lookups only read the table, unless
 * someone registers a further class.
 */
#include "launch/modules/popup_prefab_path_provider.h"

#include <string_view>

#include "engine/content/catalog_types.h"

namespace Corvane::Launch {

namespace {

// Joins the parts without adding separators, so the folder must end with a slash. Path("IAP/",
// "IapShop") gives "Packages/art.addressable.image/Assets/Prefab/IAP/IapShop.view".
std::string Path(std::string_view folder, std::string_view asset) {
    return std::string(PopupPrefabPathProvider::PrefabRoot) + std::string(folder) + std::string(asset) +
           std::string(engine::catalog::kViewAssetExtension);
}

}  // namespace

// A key listed twice would keep the last address, since registering replaces the earlier entry
// without notice.
PopupPrefabPathProvider::PopupPrefabPathProvider() {
    // The class says "Setting" and the asset "Settings"; both spellings matter, one for the lookup
    // and one for the address.
    Register("HomeSettingPopup", Path("Home/Popup/", "HomeSettingsPopup"));
    Register("HomeTeamSettingsPopup", Path("Home/Popup/", "HomeTeamSettingsPopup"));
    Register("LeaderBoardPopupPrefab", Path("Home/Popup/", "LeaderboardPopupPrefab"));
    Register("TeamChatPopupPrefab", Path("Home/Popup/", "TeamPagePopupPrefab"));
    Register("NoMoreSpacePopup", Path("Home/Popup/", "NoMoreSpacePopup"));
    Register("RefillLivesTeamPopup", Path("Home/Popup/", "RefillLivesTeamPopup"));
    // This purchase result uses the general no-wifi view under Home, unlike the other results,
    // which lie under IAP.
    Register("IAPResultPopupNoWifiInfo", Path("Home/Popup/", "NoWifiPopup"));
    Register("SceneNoInternetPopup", Path("Home/Popup/", "NoInternetPopup"));
    Register("MainStoryNotEnoughStarPopup", Path("Home/Popup/", "MainStoryNotEnoughStarsPopup"));
    Register("NextLevelPopup", Path("Home/Popup/", "NextLevelPopup"));
    // Lies directly in Home, not in its Popup folder.
    Register("DiskFullPopup", Path("Home/", "NotEnoughSpacePopup"));
    Register("CorePlaySettingsPopup", Path("CorvanePlayer/Popup/", "CoreplaySettingsPopup"));
    Register("LevelFailedPopup", Path("CorvanePlayer/Popup/", "LevelFailedPopup"));
    Register("LevelFailedPopupV2", Path("CorvanePlayer/Popup/", "LevelFailedPopupV2"));
    Register("LetHelpPopup", Path("CorvanePlayer/Popup/", "LetHelpPopup"));
    Register("BuyPropPopup", Path("CorvanePlayer/Popup/", "BuyPropPopup"));
    Register("GuidePopup", Path("CorvanePlayer/Popup/", "GuidePopup"));
    Register("ActivityStoryItemPopup", Path("CorvanePlayer/Popup/", "NewItemPopup"));
    // The class names leave out the "Retain" that the assets in this folder carry.
    Register("QuitLevelPopup", Path("CorvanePlayer/Popup/Remain/", "QuitLevelRetainPopup"));
    Register("OutOfSpacePopup", Path("CorvanePlayer/Popup/Remain/", "OutOfSpaceRetainPopup"));
    Register("LevelPassPopupV3", Path("CorvanePlayer/Popup/LevelPass/", "LevelPassPopupV3"));
    Register("LevelStarPopup", Path("CorvanePlayer/Popup/LevelStarPopup/", "LevelStarPopup"));
    // The asset has no "Popup" ending, unlike its class.
    Register("RateAlertPopup", Path("CorvanePlayer/Popup/RateAlert/", "RateAlert"));
    Register("PropUseGuidePopup", Path("CorvanePlayer/Guide/", "PropUseStrongGuidePopup"));
    Register("PreGamePopup", Path("Home/PreGame/", "PreGamePopup"));
    Register("PreGamePopupWinningStreak", Path("Home/PreGame/", "PreGameWinningStreakPopup"));
    Register("IAPShop", Path("IAP/", "IapShop"));
    Register("IAPResultPopupSuccessInfo", Path("IAP/", "CompletedPopup"));
    Register("IAPResultPopupFailInfo", Path("IAP/", "FailPopup"));
    Register("IAPResultPopupCancelInfo", Path("IAP/", "CancelledPopup"));
    Register("IAPResultPopupUnavailableInfo", Path("IAP/", "UnavailablePopup"));
    Register("IAPLoading", Path("IAP/", "PayLoading"));
    Register("SandboxConfirmSheet", Path("IAP/", "SandboxConfirmSheet"));
    Register("StorySettingsPopup", Path("Story/", "StorySettingsPopup"));
    Register("AssetsPopup", Path("Home/CommonReward/", "AssetsPopup"));
    Register("AssetsCardBookPopup", Path("Home/CommonReward/", "AssetsCardBookPopup"));
    Register("RemoveAdPopup", Path("Home/ActivitySystems/RemoveAd/", "RemoveAdPopup"));
    Register("RemoveAdSuccessPopup", Path("Home/ActivitySystems/RemoveAd/", "RemoveAdSuccessPopup"));
    Register("BountyTreasurePopup", Path("Home/ActivitySystems/BountyTreasure/", "BountyTreasurePopup"));
    // Its folder is under SmallTownHome, while the neighbouring activity popups are under
    // Home/ActivitySystems.
    Register("GoldenTreasurePopup", Path("SmallTownHome/activity/GoldenTreasure/", "GoldenTreasurePopup"));
    Register("GoldenCupPopup", Path("Home/ActivitySystems/GoldenCup/", "GoldenCupPopup"));
    Register("FlowerFestivalPopup", Path("Home/ActivitySystems/FlowerFestival/", "FlowerFestivalPopup"));
    Register("DuzeVezuPopup", Path("Home/ActivitySystems/DuzeVezu/", "DuzeVezuPopup"));
    Register("DuzeVezuBuyPopup", Path("Home/ActivitySystems/DuzeVezu/", "DuzeVezuBuyPopup"));
    // The class ends in "V3" but the asset in a plain "3".
    Register("WeekendDealPopupV3", Path("Home/ActivitySystems/WeekendDeal/", "WeekendDealPopup3"));
    Register("WaterRaceJoinPopup", Path("Home/ActivitySystems/WaterRace/", "WaterRaceEnrollPopup"));
    // Finishing shows the "Ex" variant of the enroll view, so the two entries differ only by that
    // ending.
    Register("WaterRaceFinishPopup", Path("Home/ActivitySystems/WaterRace/", "WaterRaceEnrollPopupEx"));
    Register("WaterRacePopup", Path("Home/ActivitySystems/WaterRace/", "WaterRacePopup"));
    Register("TreasureFeverPopup", Path("Home/ActivitySystems/TreasureFever/", "TreasureFeverPopup"));
    Register("BalloonRiseIntroPopup", Path("Home/ActivitySystems/BalloonRise/", "BalloonRiseIntroPopup"));
    Register("UserSurveyPopup", Path("Survey/", "UserSurveyPopup"));
    Register("UserSurveyQuestionPopup", Path("Survey/", "UserSurveyQuestionPopup"));
    // The key puts "MainStory" last, while the asset starts with "Town"; neither can be derived
    // from the other.
    Register("StrongGuidePopupMainStory", Path("SmallTownHome/SmallTownGuide/", "TownStrongGuidePopup"));
}

}  // namespace Corvane::Launch
