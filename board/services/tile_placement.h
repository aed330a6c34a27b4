#pragma once
// Where a tile added to a running board goes: on an empty place, half a tile off an uncovered
// tile, or at the place of a tile it replaces. The board tile service asks its placement for
// every tile of an add request.
#include <cstdint>
#include <memory>

#include "board/core/level_random.h"
#include "board/data/level_play_data.h"
#include "board/data/tile_data.h"

namespace Corvane::GamePlayer::Data::Services::Dori {

class ITilePlacement {
public:
    virtual ~ITilePlacement() = default;
    // A new tile of the id at its place, not yet on the board; null when there is no place.
    // addedTiles: the tiles the same request has placed so far.
    virtual Corvane::Data::TileDataPtr GetAddTileData(const Corvane::Data::TileDataList& addedTiles,
                                                      std::int32_t tileId,
                                                      const Corvane::Data::TileDataPtr& oldTile,
                                                      bool onHighlightTiles) = 0;
};

class TileService;

// The placement rules (TileAddProxy) drawing from the level random of the game.
std::unique_ptr<ITilePlacement> MakeTilePlacement(Corvane::Data::LevelPlayData& levelPlayData,
                                                  TileService& tileService,
                                                  IServices::Game::ILevelRandom& random);

}  // namespace Corvane::GamePlayer::Data::Services::Dori
