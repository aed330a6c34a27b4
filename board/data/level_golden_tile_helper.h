#pragma once
// The tile ids that the golden-tile treasure event collects. The event belongs to a later
// subsystem, which plugs its lookup in here; without one the list is empty.
#include <cstdint>
#include <functional>
#include <vector>

namespace Corvane::Data {

class LevelGoldenTileHelper {
public:
    using Source = std::function<std::vector<std::int32_t>()>;

    static std::vector<std::int32_t> GetGoldenTileIds();
    // Null removes the source.
    static void SetGoldenTileIdsSource(Source source);
};

}  // namespace Corvane::Data
