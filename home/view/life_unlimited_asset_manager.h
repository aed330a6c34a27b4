#pragma once
// Which assets have a timed "unlimited" counterpart: lives (200 → 300), the level's extra space
// booster (508 → 708) and the pre-level extra space booster (601 → 801).
#include <cstdint>
#include <utility>
#include <vector>

#include "core/pattern/singleton.h"

namespace Corvane::Home::View {

class UnlimitedAssetManager : public QxLib::Basic::Pattern::Singleton<UnlimitedAssetManager> {
public:
    UnlimitedAssetManager();

    // The counterpart, or 0.
    std::int32_t GetUnlimitedAsset(std::int32_t asset) const;
    bool HasUnlimitedAsset(std::int32_t asset) const { return GetUnlimitedAsset(asset) != 0; }
    // The first asset whose counterpart this is, or 0.
    std::int32_t GetNormalAsset(std::int32_t unlimitedAsset) const;

private:
    std::vector<std::pair<std::int32_t, std::int32_t>> _unlimitedDic;
};

}  // namespace Corvane::Home::View
