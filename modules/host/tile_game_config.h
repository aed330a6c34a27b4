#pragma once
// The game's ITileConfig: game values of the client or server tables, texts, asset facts, level
// facts, the app facts and the activity facts.
#include <map>
#include <memory>

#include "modules/host/tile_host_apis.h"

namespace Corvane::Launch::Modules {

class TileGameConfig final : public ZurTile::ITileConfig {
public:
    std::string Language(std::int32_t id, const std::string& defaultValue) override;
    std::vector<float> GameFloatArrayValue(bool server, const std::string& key,
                                           std::vector<float> defaultValue) override;
    std::vector<std::int32_t> GameIntArrayValue(bool server, const std::string& key,
                                                std::vector<std::int32_t> defaultValue) override;
    std::vector<std::string> GameStringArrayValue(bool server, const std::string& key) override;
    std::int32_t GameIntValue(bool server, const std::string& key, std::int32_t defaultValue) override;
    float GameFloatValue(bool server, const std::string& key, float defaultValue) override;
    bool GameBoolValue(bool server, const std::string& key, bool defaultValue) override;
    std::string GameStringValue(bool server, const std::string& key,
                                const std::string& defaultValue) override;
    std::int32_t GetUnlimitedAssetRemainingTime(ZurTile::AssetEnum assetEnum) override;
    std::int32_t GetUnlimitedAssetCutOffTime(ZurTile::AssetEnum assetEnum) override;
    std::string GetAssetName(std::int32_t assetId) override;
    std::int32_t GetUnlockLevel(ZurTile::AssetEnum assetEnum) override;
    std::int32_t GetGuideOpportunity(ZurTile::AssetEnum assetEnum) override;
    std::int32_t GetTargetCount(ZurTile::AssetEnum assetEnum) override;
    std::int32_t GetInitialValue(ZurTile::AssetEnum assetEnum) override;
    bool HasNextLevel() override;
    bool IsTestLevel() override;
    // Built on the first call in the process, the same afterwards.
    std::shared_ptr<const ZurTile::AppInfo> GetAppInfo() override;
    // Built once per type and kept; later calls refresh only InActive. Null for an activity the
    // game does not know.
    std::shared_ptr<ZurTile::ActivityInfo> GetActivityInfo(ZurTile::Data::ActivityType activityType) override;

private:
    std::map<ZurTile::Data::ActivityType, std::shared_ptr<ZurTile::ActivityInfo>> activityInfos_;
};

}  // namespace Corvane::Launch::Modules
