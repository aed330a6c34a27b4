/*
 * Gives the modules read access to texts, configuration values, asset data, level state, app
 * information and activity information held elsewhere in the game. Most methods forward one call,
 * with the server flag choosing between ServerConfig and ClientConfig and asset ids being
 * converted by number. Two methods keep what they build: the app information is made once for the
 * whole process, and activity information is cached per type in activityInfos_, with its active
 * flag renewed on each request.
 */
#include "modules/host/tile_game_config.h"

#include "activities/activity_zur_helper.h"
#include "core/platform/qx_f_app_info.h"
#include "launch/language/language_manager.h"
#include "level/session/level_manager.h"
#include "state/config/client_config.h"
#include "state/config/client_tables.h"
#include "state/config/server_config.h"
#include "state/store/asset_helper.h"

namespace Corvane::Launch::Modules {

namespace {

using Config::ClientConfig;
using Config::ServerConfig;
using ServerData::Actions::AssetEnum;
using ServerData::Helper::AssetHelper;

// The module id as the store's number; the lookups answer their defaults for ids they lack.
AssetEnum Same(ZurTile::AssetEnum id) {
    // Goes through the number because the two enums are separate types. Unlike
    // TileDurnel::ToGameAsset, it does not check that the store defines the id.
    return static_cast<AssetEnum>(static_cast<std::int32_t>(id));
}

}  // namespace

std::string TileGameConfig::Language(std::int32_t id, const std::string& defaultValue) {
    return Basic::Language::LanguageManager::Instance().GetTextWithId(id, defaultValue);
}

std::vector<float> TileGameConfig::GameFloatArrayValue(bool server, const std::string& key,
                                                       std::vector<float> defaultValue) {
    // Only the chosen branch of the conditional is evaluated, so the default is moved at most once
    // although both branches name it.
    return server ? ServerConfig::GameFloatArrayValue(key, std::move(defaultValue))
                  : ClientConfig::GameFloatArrayValue(key, std::move(defaultValue));
}

std::vector<std::int32_t> TileGameConfig::GameIntArrayValue(bool server, const std::string& key,
                                                            std::vector<std::int32_t> defaultValue) {
    return server ? ServerConfig::GameIntArrayValue(key, std::move(defaultValue))
                  : ClientConfig::GameIntArrayValue(key, std::move(defaultValue));
}

std::vector<std::string> TileGameConfig::GameStringArrayValue(bool server, const std::string& key) {
    // This getter takes no default from the caller, unlike its siblings; the result for an absent
    // key is whatever the chosen configuration answers.
    return server ? ServerConfig::GameStringArrayValue(key) : ClientConfig::GameStringArrayValue(key);
}

std::int32_t TileGameConfig::GameIntValue(bool server, const std::string& key, std::int32_t defaultValue) {
    return server ? ServerConfig::GameIntValue(key, defaultValue)
                  : ClientConfig::GameIntValue(key, defaultValue);
}

float TileGameConfig::GameFloatValue(bool server, const std::string& key, float defaultValue) {
    return server ? ServerConfig::GameFloatValue(key, defaultValue)
                  : ClientConfig::GameFloatValue(key, defaultValue);
}

bool TileGameConfig::GameBoolValue(bool server, const std::string& key, bool defaultValue) {
    return server ? ServerConfig::GameBoolValue(key, defaultValue)
                  : ClientConfig::GameBoolValue(key, defaultValue);
}

std::string TileGameConfig::GameStringValue(bool server, const std::string& key,
                                            const std::string& defaultValue) {
    return server ? ServerConfig::GameStringValue(key, defaultValue)
                  : ClientConfig::GameStringValue(key, defaultValue);
}

std::int32_t TileGameConfig::GetUnlimitedAssetRemainingTime(ZurTile::AssetEnum assetEnum) {
    return AssetHelper::GetUnlimitedAssetRemainingTime(Same(assetEnum));
}

std::int32_t TileGameConfig::GetUnlimitedAssetCutOffTime(ZurTile::AssetEnum assetEnum) {
    return AssetHelper::GetUnlimitedAssetCutOffTime(Same(assetEnum));
}

std::string TileGameConfig::GetAssetName(std::int32_t assetId) {
    // An asset without a name gives an empty string, so callers do not have to handle a missing
    // value.
    return AssetHelper::GetAssetName(static_cast<AssetEnum>(assetId)).value_or(std::string());
}

std::int32_t TileGameConfig::GetUnlockLevel(ZurTile::AssetEnum assetEnum) {
    return AssetHelper::GetUnlockLevel(Same(assetEnum));
}

std::int32_t TileGameConfig::GetGuideOpportunity(ZurTile::AssetEnum assetEnum) {
    return AssetHelper::GetGuideOpportunity(Same(assetEnum));
}

std::int32_t TileGameConfig::GetTargetCount(ZurTile::AssetEnum assetEnum) {
    return AssetHelper::GetTargetCount(Same(assetEnum));
}

std::int32_t TileGameConfig::GetInitialValue(ZurTile::AssetEnum assetEnum) {
    return AssetHelper::GetInitialValue(Same(assetEnum));
}

bool TileGameConfig::HasNextLevel() {
    return Home::Level::LevelManager::Instance().HasNextLevel();
}

bool TileGameConfig::IsTestLevel() {
    // Just the value 1 counts as a test level; any other answer gives false.
    return Home::Level::LevelManager::Instance().IsTestLevel() == 1;
}

std::shared_ptr<const ZurTile::AppInfo> TileGameConfig::GetAppInfo() {
    using QxFramework::QxFAppInfo;
    // Filled on the first call and shared by all instances until the process ends. The values are
    // a snapshot: DayAfterInstall, for example, keeps its first value even if the game runs on
    // into the next day.
    static const std::shared_ptr<const ZurTile::AppInfo> appInfo = [] {
        auto info = std::make_shared<ZurTile::AppInfo>();
        info->AppVersion = QxFAppInfo::GetAppVersion();
        info->AppVersionCode = QxFAppInfo::GetVersionCode();
        info->UUID = QxFAppInfo::GetUUid();
        info->FirstLaunch = QxFAppInfo::IsFirstLaunch();
        info->FirstLoginTimeStamp = QxFAppInfo::GetFirstLoginTimeStamp();
        info->DayAfterInstall = QxFAppInfo::GetDaysAfterInstall();
        info->FirstLoginVersion = QxFAppInfo::GetFirstLoginAppVersion();
        return info;
    }();
    return appInfo;
}

std::shared_ptr<ZurTile::ActivityInfo> TileGameConfig::GetActivityInfo(
    ZurTile::Data::ActivityType activityType) {
    const auto type = static_cast<std::int32_t>(activityType);
    std::shared_ptr<const Activities::IInfo> info = Activities::ActivityZurHelper::GetInfo(type);
    // An activity without info counts as inactive, so this is also right for a cached type whose
    // info has since disappeared.
    const bool active = info && info->GetState() == Activities::ActivityState::Active;
    auto cached = activityInfos_.find(activityType);
    if (cached != activityInfos_.end()) {
        // The cached object is changed in place, so holders of an earlier pointer see the new flag
        // too. The other fields keep the values of the first successful request.
        cached->second->InActive = active;
        // Returned even when info is null now: a type that was known once gives its cached object
        // with InActive false, not null.
        return cached->second;
    }
    // The miss is not cached, so a later call can still build the entry once the activity has
    // info.
    if (!info) return nullptr;
    const Activities::ActivityMeta& meta = info->GetMeta();
    auto made = std::make_shared<ZurTile::ActivityInfo>();
    made->InActive = active;
    made->Name = meta.Name;
    made->ActivityType = activityType;
    made->Classic = meta.Classic;
    made->StartLevel = meta.StartLevel;
    // The tile ids are optional in the meta; without them the list keeps its default.
    if (meta.CollectTileIds) made->CollectTileIds = *meta.CollectTileIds;
    // SwitchOn is evaluated here once, so a switch that changes later does not reach the cached
    // object.
    made->Switch = meta.SwitchOn();
    // The entrance order comes from the client table. With no table or no row for this type, Order
    // keeps its default.
    if (auto rows = ClientConfig::GetRawMetas<Config::ConfigClientActivityEntranceRawMeta>())
        for (const auto& row : *rows)
            if (row && row->ActivityType == type) {
                // The first matching row wins: if two rows had the same type, the priority of the
                // later one would be ignored.
                made->Order = row->Priority;
                break;
            }
    // The map and the caller share one object, which is what lets later calls renew the flag for
    // everyone holding it.
    activityInfos_.emplace(activityType, made);
    return made;
}

}  // namespace Corvane::Launch::Modules
