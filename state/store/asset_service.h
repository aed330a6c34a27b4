#pragma once
// The fixed booster products of the triple boosters: which product key buys an asset, and the
// text ids of the boosters' names and descriptions.
#include <optional>
#include <string>

#include "state/store/asset_enum.h"
#include "state/store/asset_helper.h"

namespace Corvane::ServerData {

class AssetService {
public:
    AssetService() = delete;

    // The product key that buys the asset ("triple_coreplay_buy_undo" for 1502); none for an
    // asset without a booster product.
    static std::optional<std::string> TryGetBuyProductId(Actions::AssetEnum type);
    // The name and description text ids of a triple booster; none for other assets.
    static std::optional<Helper::AssetLanguageInfo> TryGetAssetDes(Actions::AssetEnum type);
};

}  // namespace Corvane::ServerData
