/*
 * Holds one process-wide callback that supplies tile ids and is asked afresh on every lookup.
 */
#include "board/data/level_golden_tile_helper.h"

namespace Corvane::Data {
namespace {

// Being local to the function, the callback is constructed on first use, so it can be set even
// during static initialisation.
LevelGoldenTileHelper::Source& TheSource() {
    static LevelGoldenTileHelper::Source source;
    return source;
}

}  // namespace

std::vector<std::int32_t> LevelGoldenTileHelper::GetGoldenTileIds() {
    const auto& source = TheSource();
    return source ? source() : std::vector<std::int32_t>{};
}

void LevelGoldenTileHelper::SetGoldenTileIdsSource(Source source) {
    TheSource() = std::move(source);
}

}  // namespace Corvane::Data
