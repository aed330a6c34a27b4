/*
 * Turns pool names into text for reports.
 */
#include "ui_kit/pools/recyclable.h"

#include <array>

namespace Infrastructure::Recyclable {

std::string PoolNameText(RecyclablePoolName name) {
    // Indexed by enum value, so the order must match RecyclablePoolName and a new value needs an
    // entry here: 7 gives "GlassBoxPool", 8 gives "8".
    static constexpr std::array<const char*, 8> names{
        "TileViewPool", "TileViewParticlePool", "PropellerViewPool", "HammerViewPool",
        "TileTipsPool", "MagnetPool",           "SuperMagnetPool",   "GlassBoxPool"};
    const auto index = static_cast<std::int32_t>(name);
    if (index >= 0 && index < static_cast<std::int32_t>(names.size())) return names[std::size_t(index)];
    return std::to_string(index);
}

}  // namespace Infrastructure::Recyclable
