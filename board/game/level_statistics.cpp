/*
 * Fills the starting counters of a level by walking the tiles of every loaded part, skipping null
 * parts.
 */
#include "board/game/level_statistics.h"

#include "board/data/level_golden_tile_helper.h"

namespace Corvane::GamePlayer::Service {

LevelStatistics::LevelStatistics(
    const Home::Level::LevelInfo&,
    const std::vector<std::unique_ptr<Corvane::Data::LevelPlayData>>& levelPlayDatas,
    const std::function<std::int32_t(std::int32_t)>& numberByTileId) {
    for (const auto& board : levelPlayDatas) {
        if (!board) continue;
        TileCount += static_cast<std::int32_t>(board->TileDatas().size());
        for (const auto& tile : board->TileDatas()) ++dataTileIdCounts_[tile->TileId()];
    }
    // The golden total comes from the callback, not from the tiles counted above; without a
    // callback it stays 0.
    for (std::int32_t id : Corvane::Data::LevelGoldenTileHelper::GetGoldenTileIds())
        GoldenTileTotal += numberByTileId ? numberByTileId(id) : 0;
}

}  // namespace Corvane::GamePlayer::Service
