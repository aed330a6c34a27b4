/*
 * Picks the tile id that gives way to an event's tiles and offers the list operations around that
 * choice. The three counting strategies share one tally, which lists ids in the order they first
 * appear, so the order of the input settles ties and early exits. The random strategy draws from
 * the factory's generator instead, so a repeatable pick needs SetSeed to run before the draws.
 * Each strategy answers 0 for an empty list.
 */
#include "board/generators/replace_tile_strategy.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/log.h"

namespace Corvane::Data::ReplaceTiles::Strategy {

namespace {

// Distinct ids in the order of first appearance, each with its count of uncovered tiles.
std::vector<std::pair<std::int32_t, std::int32_t>> UncoveredCountsById(const TileDataList& tiles) {
    std::vector<std::pair<std::int32_t, std::int32_t>> counts;
    for (const auto& tile : tiles) {
        auto it = std::find_if(counts.begin(), counts.end(),
                               [&](const auto& c) { return c.first == tile->TileId(); });
        if (it == counts.end()) {
            // An id starts at 0 so that a kind whose tiles are all covered still gets an entry;
            // NotOnSurfaceStrategy relies on such entries.
            counts.emplace_back(tile->TileId(), 0);
            // emplace_back may reallocate and invalidate the old iterator, so it is taken anew.
            it = counts.end() - 1;
        }
        if (!tile->HasCover()) ++it->second;
    }
    return counts;
}

}  // namespace

std::int32_t ReplaceTileStrategyHelper::GetSeed(std::int32_t seed) {
    // Unsigned arithmetic wraps where a signed sum would overflow: seed 2147483647 gives
    // 3858770099, which becomes -436197197.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(seed) +
                                     static_cast<std::uint32_t>(SeedOffset));
}

void ReplaceTileStrategyFactory::SetSeed(std::int32_t seed) {
    random_.SetState(static_cast<std::uint32_t>(ReplaceTileStrategyHelper::GetSeed(seed)),
                     LevelGenerator::CustomRandom::ConstMz);
}

TileDataList ReplaceTileStrategyHelper::GetTargetTiles(const TileDataList& tiles, std::int32_t tileId) {
    // The list holds pointers to the same tiles, so an id set through it shows in the source list
    // too.
    TileDataList found;
    for (const auto& tile : tiles)
        if (tile->TileId() == tileId) found.push_back(tile);
    return found;
}

void ReplaceTileStrategyHelper::ReplaceTiles(const TileDataList& tiles, std::int32_t tileId) {
    for (const auto& tile : tiles) tile->SetTileId(tileId);
}

TileDataList ReplaceTileStrategyHelper::GetHighlightTiles(const TileDataList& tiles) {
    TileDataList found;
    for (const auto& tile : tiles)
        if (!tile->HasCover()) found.push_back(tile);
    return found;
}

std::int32_t ReplaceTileStrategyHelper::TileCount(const TileDataList& tiles, std::int32_t tileId) {
    return static_cast<std::int32_t>(
        std::count_if(tiles.begin(), tiles.end(), [&](const auto& t) { return t->TileId() == tileId; }));
}

std::int32_t RandomStrategy::GetTilesByTileId(const TileDataList& tiles) {
    // Returning before the draw leaves the random sequence where it was and avoids a range of 0.
    if (tiles.empty()) return 0;
    const auto index = random_.GetRandom(static_cast<std::int32_t>(tiles.size()));
    return tiles[static_cast<std::size_t>(index)]->TileId();
}

std::int32_t SurfaceLessThanFiveStrategy::GetTilesByTileId(const TileDataList& tiles) {
    std::int32_t last = 0;
    for (const auto& [id, count] : UncoveredCountsById(tiles)) {
        engine::Debug::Log("Dori replace TileId " + std::to_string(id) + " Count " + std::to_string(count));
        // Uncovered counts 6, 4, 1 for ids 5, 8, 9 answer 8: 6 is over the limit, and 4 ends the
        // loop before 9 is looked at.
        if (count <= HighlightTileMaxCount) return id;
        last = id;
    }
    return last;
}

std::int32_t NotOnSurfaceStrategy::GetTilesByTileId(const TileDataList& tiles) {
    // Reset on each call, since the strategy object is reused and would otherwise compare with the
    // previous call's minimum.
    _min = std::numeric_limits<std::int32_t>::max();
    std::int32_t result = 0;
    for (const auto& [id, count] : UncoveredCountsById(tiles)) {
        if (count < _min) {
            _min = count;
            result = id;
        }
    }
    return result;
}

std::int32_t SurfaceLeastStrategy::GetTilesByTileId(const TileDataList& tiles) {
    _min = std::numeric_limits<std::int32_t>::max();
    std::int32_t result = 0;
    // Tallying the uncovered tiles alone makes the counts start at 1, so a fully covered kind,
    // which NotOnSurfaceStrategy would prefer, cannot win here. With no uncovered tile the answer
    // is 0.
    for (const auto& [id, count] : UncoveredCountsById(ReplaceTileStrategyHelper::GetHighlightTiles(tiles))) {
        if (count < _min) {
            _min = count;
            result = id;
        }
    }
    return result;
}

ReplaceTileStrategyFactory::ReplaceTileStrategyFactory() {
    // The strategy refers to the factory's own random_, so a later SetSeed reaches it.
    strategies_.emplace(ReplaceTileStrategy::Random, std::make_unique<RandomStrategy>(random_));
    strategies_.emplace(ReplaceTileStrategy::SurfaceLessThanFive,
                        std::make_unique<SurfaceLessThanFiveStrategy>());
    strategies_.emplace(ReplaceTileStrategy::NotOnSurface, std::make_unique<NotOnSurfaceStrategy>());
    strategies_.emplace(ReplaceTileStrategy::SurfaceLeast, std::make_unique<SurfaceLeastStrategy>());
}

IReplaceTileStrategy& ReplaceTileStrategyFactory::GetStrategy(std::int32_t strategy) {
    auto it = strategies_.find(static_cast<ReplaceTileStrategy>(strategy));
    // The constructor registers Random, so this second lookup succeeds and the dereference below
    // is valid.
    if (it == strategies_.end()) it = strategies_.find(ReplaceTileStrategy::Random);
    return *it->second;
}

}  // namespace Corvane::Data::ReplaceTiles::Strategy
