#pragma once
// One asset amount: a count for ByCount assets, minutes for ByTime ones (0 for the head of a
// box). Built from the asset's table row, so Type and AssetId always agree with the table.
#include <cstdint>

#include "state/store/asset_enum.h"
#include "state/store/asset_type.h"

namespace Corvane::ServerData::Model {

struct Asset2 {
    Actions::AssetType Type = Actions::AssetType::ByCount;
    Actions::AssetEnum AssetId = Actions::AssetEnum::none;
    std::int32_t Value = 0;

    friend bool operator==(const Asset2&, const Asset2&) = default;
};

}  // namespace Corvane::ServerData::Model
