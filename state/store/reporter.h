#pragma once
// The analytics sinks of the player state. The analytics layer comes later and installs its
// own; until then every report goes nowhere.
//
//   IReporter::Instance().asset_get(AssetEnum::coin, 50, "level_win");
//   IAbTestLog::Instance().LogABAppAction("user_cost", 30);
//
// Main thread only.
#include <cstdint>
#include <memory>
#include <string_view>

#include "state/store/asset_enum.h"

namespace Corvane::ServerData {

// Gains and spends of assets ("asset_get", "asset_use"). `num` is a count, or minutes for timed
// assets; `source` names the reason.
class IReporter {
public:
    virtual ~IReporter() = default;

    // A number that names no asset is dropped; any other goes to the typed report.
    virtual void asset_get(std::int32_t assetId, std::int32_t num, std::string_view source) {
        if (Actions::IsDefinedAssetEnum(assetId))
            asset_get(static_cast<Actions::AssetEnum>(assetId), num, source);
    }
    virtual void asset_get(Actions::AssetEnum assetEnum, std::int32_t num, std::string_view source) = 0;
    virtual void asset_use(std::int32_t assetId, std::int32_t num, std::string_view source) {
        if (Actions::IsDefinedAssetEnum(assetId))
            asset_use(static_cast<Actions::AssetEnum>(assetId), num, source);
    }
    virtual void asset_use(Actions::AssetEnum assetEnum, std::int32_t num, std::string_view source) = 0;

    // The store's reporter (a sink that drops everything until one is set).
    static IReporter& Instance();
    // Null puts the silent sink back.
    static void SetInstance(std::shared_ptr<IReporter> reporter);
};

// AB-test app actions: a name with an integer value.
class IAbTestLog {
public:
    virtual ~IAbTestLog() = default;
    virtual void LogABAppAction(std::string_view name, std::int32_t value) = 0;

    static IAbTestLog& Instance();
    static void SetInstance(std::shared_ptr<IAbTestLog> log);
};

}  // namespace Corvane::ServerData
