#pragma once
// The player state's asset reports as log-collector events: "asset_get" and "asset_use" with
// the asset, the count, the reason and what is left, and for a use the level being played.
//
//   IReporter::SetInstance(std::make_shared<BiReporter>());   // by the common-managers launch
//
// Main thread only.
#include <string_view>

#include "core/logic/object.h"
#include "state/store/reporter.h"

namespace Corvane::Reporter {

class BiReporter final : public ServerData::IReporter {
public:
    static constexpr const char* SourceDefault = "Unknown";

    using IReporter::asset_get;
    using IReporter::asset_use;
    void asset_get(ServerData::Actions::AssetEnum assetEnum, std::int32_t num,
                   std::string_view source) override;
    void asset_use(ServerData::Actions::AssetEnum assetEnum, std::int32_t num,
                   std::string_view source) override;

    static void FillCommonParam(ServerData::Actions::AssetEnum assetEnum, std::int32_t num,
                                std::string_view source, Logic::Dictionary& param);
};

}  // namespace Corvane::Reporter
