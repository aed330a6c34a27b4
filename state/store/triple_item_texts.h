#pragma once
// Text ids of the six items of the triple-match mode: the asset lookups and the mode's shop both
// name them.
#include <array>
#include <utility>

#include "state/store/asset_enum.h"
#include "state/store/asset_helper.h"

namespace Corvane::ServerData::Helper {

inline constexpr std::array<std::pair<Actions::AssetEnum, AssetLanguageInfo>, 6> kTripleItemLanguageInfo = {{
    {Actions::AssetEnum::triple_magneto, {3000004, 3000005}},
    {Actions::AssetEnum::triple_undo, {3000006, 3000007}},
    {Actions::AssetEnum::triple_fan, {3000002, 3000003}},
    {Actions::AssetEnum::triple_ice, {3000000, 3000001}},
    {Actions::AssetEnum::triple_pre_level_flash, {3000020, 3000016}},
    {Actions::AssetEnum::triple_pre_level_clock, {3000021, 3000017}},
}};

}  // namespace Corvane::ServerData::Helper
