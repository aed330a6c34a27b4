#pragma once
// One pooled view asset of the play screen: where it is, the poolable component on its root and
// the pool's limit and warm counts (normal and on the low preload setting).
#include <cstdint>
#include <string>

#include "ui_kit/pools/recyclable_game_object_pool.h"

namespace Corvane::Assets {

struct LoadAssetMeta {
    std::string Path;
    Infrastructure::Recyclable::RecyclableType Type;
    std::int32_t RecyclableCountLimit = 0;
    std::int32_t RecyclableWarmCount = 0;
    std::int32_t RecyclableWarmCountLow = 0;
};

}  // namespace Corvane::Assets
