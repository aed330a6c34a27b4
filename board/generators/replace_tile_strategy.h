#pragma once
// How a running event picks the kind of board tile that gives way to its own tiles. A strategy
// answers a tile id (every tile of that kind is then replaced), chosen over the tiles still open
// to replacement. Only the random strategy draws numbers, from the helper's random, which the
// generator seeds once per board.
#include <cstdint>
#include <limits>
#include <map>
#include <memory>

#include "board/data/tile_data.h"
#include "board/generators/custom_random.h"

namespace Corvane::Data::ReplaceTiles::Strategy {

enum class ReplaceTileStrategy : std::int32_t {
    None = 0,
    Random = 1,
    SurfaceLessThanFive = 2,
    NotOnSurface = 3,
    SurfaceLeast = 4,
};

class IReplaceTileStrategy {
public:
    virtual ~IReplaceTileStrategy() = default;
    // The id whose tiles give way (an id, not tiles, despite the name).
    virtual std::int32_t GetTilesByTileId(const TileDataList& tiles) = 0;
};

class ReplaceTileStrategyHelper {
public:
    static constexpr std::int32_t SeedOffset = 1711286452;

    static std::int32_t GetSeed(std::int32_t seed);
    static TileDataList GetTargetTiles(const TileDataList& tiles, std::int32_t tileId);
    // The id setter of each tile: models, kind flags and blocker status follow the new id.
    static void ReplaceTiles(const TileDataList& tiles, std::int32_t tileId);
    static TileDataList GetHighlightTiles(const TileDataList& tiles);
    static std::int32_t TileCount(const TileDataList& tiles, std::int32_t tileId);
};

class RandomStrategy final : public IReplaceTileStrategy {
public:
    explicit RandomStrategy(LevelGenerator::CustomRandom& random) : random_(random) {}
    std::int32_t GetTilesByTileId(const TileDataList& tiles) override;

private:
    LevelGenerator::CustomRandom& random_;
};

// The first kind (by first appearance) showing at most four uncovered tiles; else the last kind met.
class SurfaceLessThanFiveStrategy final : public IReplaceTileStrategy {
public:
    static constexpr std::int32_t HighlightTileMaxCount = 4;
    std::int32_t GetTilesByTileId(const TileDataList& tiles) override;
};

// The kind with the fewest uncovered tiles (none beats any), the first met on ties.
class NotOnSurfaceStrategy final : public IReplaceTileStrategy {
public:
    std::int32_t GetTilesByTileId(const TileDataList& tiles) override;

private:
    std::int32_t _min = std::numeric_limits<std::int32_t>::max();
};

// Among the kinds that show at least one uncovered tile, the one showing the fewest.
class SurfaceLeastStrategy final : public IReplaceTileStrategy {
public:
    std::int32_t GetTilesByTileId(const TileDataList& tiles) override;

private:
    std::int32_t _min = std::numeric_limits<std::int32_t>::max();
};

// The strategies of one generator and the random they draw from.
class ReplaceTileStrategyFactory {
public:
    ReplaceTileStrategyFactory();
    ReplaceTileStrategyFactory(const ReplaceTileStrategyFactory&) = delete;
    ReplaceTileStrategyFactory& operator=(const ReplaceTileStrategyFactory&) = delete;

    // Seeds the random for one board's replacement.
    void SetSeed(std::int32_t seed);
    // The row's strategy; Random for a value without a row (None included).
    IReplaceTileStrategy& GetStrategy(std::int32_t strategy);
    IReplaceTileStrategy& GetStrategy(ReplaceTileStrategy strategy) {
        return GetStrategy(static_cast<std::int32_t>(strategy));
    }

private:
    LevelGenerator::CustomRandom random_;
    std::map<ReplaceTileStrategy, std::unique_ptr<IReplaceTileStrategy>> strategies_;
};

}  // namespace Corvane::Data::ReplaceTiles::Strategy
