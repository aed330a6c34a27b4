#pragma once
// The numeric ids of everything the player can own or be given. The numbers are shared with the
// configuration tables, the save file, the reward texts and the feature modules, so they never
// change. An enum class over int32 also holds ids it does not name (a table may carry them);
// IsDefinedAssetEnum tells the two apart.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Corvane::ServerData::Actions {

// The store names the ids of every row but the modules' own.
#define CORVANE_ASSET_ID_STORE_BOTH(name, id) name = id,
#define CORVANE_ASSET_ID_STORE_STORE(name, id) name = id,
#define CORVANE_ASSET_ID_STORE_MODULES(name, id)
#define CORVANE_ASSET_ID(name, id, side) CORVANE_ASSET_ID_STORE_##side(name, id)
enum class AssetEnum : std::int32_t {
#include "state/store/asset_ids.inc"
};
#undef CORVANE_ASSET_ID

// Every named id, in ascending order (the start-up seeding walks them in this order).
#undef CORVANE_ASSET_ID_STORE_BOTH
#undef CORVANE_ASSET_ID_STORE_STORE
#define CORVANE_ASSET_ID_STORE_BOTH(name, id) AssetEnum::name,
#define CORVANE_ASSET_ID_STORE_STORE(name, id) AssetEnum::name,
#define CORVANE_ASSET_ID(name, id, side) CORVANE_ASSET_ID_STORE_##side(name, id)
inline constexpr auto kAllAssetEnums = std::to_array<AssetEnum>({
#include "state/store/asset_ids.inc"
});
#undef CORVANE_ASSET_ID

// Their names, in the same order (logs write ids by name).
#undef CORVANE_ASSET_ID_STORE_BOTH
#undef CORVANE_ASSET_ID_STORE_STORE
#define CORVANE_ASSET_ID_STORE_BOTH(name, id) #name,
#define CORVANE_ASSET_ID_STORE_STORE(name, id) #name,
#define CORVANE_ASSET_ID(name, id, side) CORVANE_ASSET_ID_STORE_##side(name, id)
inline constexpr auto kAllAssetEnumNames = std::to_array<std::string_view>({
#include "state/store/asset_ids.inc"
});
#undef CORVANE_ASSET_ID
#undef CORVANE_ASSET_ID_STORE_BOTH
#undef CORVANE_ASSET_ID_STORE_STORE
#undef CORVANE_ASSET_ID_STORE_MODULES

static_assert(std::is_sorted(kAllAssetEnums.begin(), kAllAssetEnums.end()));

constexpr std::int32_t ToInt(AssetEnum id) {
    return static_cast<std::int32_t>(id);
}

// The id's name, or its number for an id without one.
inline std::string AssetEnumName(AssetEnum id) {
    auto at = std::lower_bound(kAllAssetEnums.begin(), kAllAssetEnums.end(), id);
    if (at != kAllAssetEnums.end() && *at == id)
        return std::string(kAllAssetEnumNames[static_cast<std::size_t>(at - kAllAssetEnums.begin())]);
    return std::to_string(static_cast<std::int32_t>(id));
}

// True when the number is one of the named ids.
constexpr bool IsDefinedAssetEnum(std::int32_t id) {
    return std::binary_search(kAllAssetEnums.begin(), kAllAssetEnums.end(), static_cast<AssetEnum>(id));
}

}  // namespace Corvane::ServerData::Actions
