#pragma once
// The placement rules of added tiles. Every random choice is a level random draw, in a fixed
// order (x before y, the random offset before the ordered ones), so a run repeats exactly.
#include <cstdint>
#include <functional>
#include <utility>

#include "board/config/vector2_int.h"
#include "board/services/tile_placement.h"
#include "board/services/tile_service.h"

namespace Corvane::GamePlayer::Data::Services::Dori {

class TileAddProxy final : public ITilePlacement {
public:
    static constexpr std::int32_t MaxOffsetIndex = 7;
    // The next level random number below max.
    using RandomDraw = std::function<std::int32_t(std::int32_t)>;

    struct Position {
        std::int32_t x = 0, y = 0, z = 0;
        friend bool operator==(const Position&, const Position&) = default;
    };

    TileAddProxy(Corvane::Data::LevelPlayData& levelPlayData,
                 IServices::Dori::ITileDataService& tileDataService, RandomDraw random);

    Corvane::Data::TileDataPtr GetAddTileData(const Corvane::Data::TileDataList& addedTiles,
                                              std::int32_t tileId, const Corvane::Data::TileDataPtr& oldTile,
                                              bool onHighlightTiles) override;

    // A negative index draws one of the eight; an index above the table gives (0, 1).
    Vector2Int GetOffset(std::int32_t index);
    // A base tile among the uncovered ones, off towers first; null when every one is boxed in.
    Corvane::Data::TileDataPtr GetRandomHighlightTile(const Corvane::Data::TileDataList& highlightTiles);
    static bool Has4Neighbors(const Corvane::Data::TileData& tile, const Corvane::Data::TileDataList& tiles);
    // The cell half a tile off the base, and whether a free one was found.
    std::pair<Vector2Int, bool> GetValidPositionWithHighlightTile(
        const Corvane::Data::TileDataPtr& base, const Corvane::Data::TileDataList& addedTiles,
        const Corvane::Data::TileDataList* highlightTiles);
    static bool ShareGridWithOtherTiles(Vector2Int cell, const Corvane::Data::TileDataList& addedTiles,
                                        const Corvane::Data::TileDataList* highlightTiles,
                                        const Corvane::Data::TileDataPtr& ignoreTile);
    static bool ShareGridWithOtherTile(Vector2Int cell, const Corvane::Data::TileData& other);

private:
    Position getEmptyPosForAddTile_(const Corvane::Data::TileDataList& addedTiles, std::int32_t tileId);
    Position _getValidPosForAddTile(const Corvane::Data::TileDataList& addedTiles, std::int32_t tileId);
    Position getRandomPosOnHighlightTiles_(const Corvane::Data::TileDataList& addedTiles,
                                           std::int32_t tileId);
    void SetupRandomHighlightTile(Corvane::Data::TileDataPtr& result, Corvane::Data::TileDataList& tiles);
    // Whether a tile of the id anchored at the cell lies inside the board's grid.
    bool FitsGrid(Vector2Int cell, std::int32_t tileId) const;
    std::int32_t Draw(std::int32_t max) { return max > 0 ? random_(max) : 0; }

    Corvane::Data::LevelPlayData& _levelPlayData;
    IServices::Dori::ITileDataService& _tileDataService;
    RandomDraw random_;
};

}  // namespace Corvane::GamePlayer::Data::Services::Dori
