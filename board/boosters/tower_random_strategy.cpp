/*
 * Picks, from an ordered list of candidates, a tile whose id either fits or avoids what the player
 * already has in the tray and within reach. ConfigHighlightTiles gathers the reachable surface,
 * and both GetExchangeTile versions rebuild their member tables from it and the bag on each call.
 * Each then runs a strict pass over the candidates before a looser one.
 */
#include "board/boosters/tower_random_strategy.h"

#include <algorithm>

namespace Corvane::GamePlayer::Data::Handlers::TowerRandom {

using Corvane::Data::TileDataList;
using Corvane::Data::TileDataPtr;
using Corvane::Data::TileTowerDataPtr;

TileDataList TowerRandomStrategy::ConfigHighlightTiles(const TileTowerDataPtr& clickTower) {
    TileDataList surface;
    for (const auto& tile : _tileDataService.GetHighlightTiles())
        if (!clickTower || tile->TowerData() != clickTower) surface.push_back(tile);
    for (auto* column : _stageDataService.GetStagingTiles()) {
        if (!column || column->empty()) continue;
        // Only a column's last tile can be taken next.
        std::erase_if(surface, [&](const TileDataPtr& tile) {
            // The whole column goes before its last tile is added back below, so that tile is
            // listed once and its id is not counted twice.
            return std::find(column->begin(), column->end(), tile) != column->end();
        });
        surface.push_back(column->back());
    }
    return surface;
}

TileDataPtr TowerRandomStrategyHelp::GetExchangeTile(const TileDataList& candidates,
                                                     const TileTowerDataPtr& clickTower) {
    _highlightTileCountInfo.clear();
    _bagTileCountInfo.clear();
    for (const auto& tile : ConfigHighlightTiles(clickTower)) ++_highlightTileCountInfo[tile->TileId()];
    for (const auto& [id, count] : BagDataService.GetTileCountInfo()) _bagTileCountInfo[id] += count;

    auto countIn = [](const std::unordered_map<std::int32_t, std::int32_t>& map, std::int32_t id) {
        auto it = map.find(id);
        return it == map.end() ? 0 : it->second;
    };
    // A later candidate that passes here beats an earlier one that fits only the next loop.
    for (const auto& tile : candidates)
        if (countIn(_bagTileCountInfo, tile->TileId()) >= 2) return tile;
    // Any mix adding up to two passes: one in the tray and one on the surface, or two on the
    // surface.
    for (const auto& tile : candidates)
        if (countIn(_bagTileCountInfo, tile->TileId()) + countIn(_highlightTileCountInfo, tile->TileId()) >=
            2)
            return tile;
    return nullptr;
}

TileDataPtr TowerRandomStrategyNotHelp::GetExchangeTile(const TileDataList& candidates,
                                                        const TileTowerDataPtr& clickTower) {
    _highlightTileIds.clear();
    _bagTileIds.clear();
    for (const auto& tile : ConfigHighlightTiles(clickTower)) _highlightTileIds.insert(tile->TileId());
    for (const auto& tile : BagDataService.GetBagTiles()) _bagTileIds.insert(tile->TileId());

    for (const auto& tile : candidates)
        if (!_bagTileIds.contains(tile->TileId()) && !_highlightTileIds.contains(tile->TileId())) return tile;
    // Drops the surface test but keeps the tray test, so an id in the tray is never returned.
    for (const auto& tile : candidates)
        if (!_bagTileIds.contains(tile->TileId())) return tile;
    return nullptr;
}

}  // namespace Corvane::GamePlayer::Data::Handlers::TowerRandom
