/*
 * Hands out surface tiles one at a time to a caller that keeps the list and index between calls.
 * The configured strategy decides both which tiles are fetched and whether debuffed ones go first.
 */
#include "board/boosters/propeller_helper.h"

#include "board/services/tile_service.h"
#include "state/config/client_config.h"

namespace Corvane::GamePlayer::Data::Handlers::Helper {

using Corvane::Data::TileDataList;
using Corvane::Data::TileDataPtr;

namespace {

// The first tile from the index with (or without) a debuff; the index moves just past it.
TileDataPtr TakeFirst(const TileDataList& tiles, std::size_t& startIndex, bool withDebuff) {
    // On a miss the index stays where it was, so a second search can cover the same stretch.
    for (std::size_t i = startIndex; i < tiles.size(); ++i) {
        if (static_cast<bool>(tiles[i]->GetDebuffData()) == withDebuff) {
            startIndex = i + 1;
            return tiles[i];
        }
    }
    return nullptr;
}

}  // namespace

PropellerStrategy PropellerHelper::GetPropStrategy() {
    return Config::ClientConfig::GameIntValue("golden_tile_prop_strategy", 0) != 0
               ? PropellerStrategy::FirstGrabDebuff
               : PropellerStrategy::CannotGrabDebuff;
}

TileDataPtr PropellerHelper::GetMoveTile(IServices::Dori::ITileDataService& tileService, TileDataList& tiles,
                                         std::size_t& startIndex) {
    const PropellerStrategy strategy = GetPropStrategy();
    // An empty list with index 0 also lands here, which is how the first call fills it. If the
    // surface has no tile to offer, the searches below return null.
    if (startIndex >= tiles.size()) {
        tiles = strategy == PropellerStrategy::FirstGrabDebuff ? tileService.GetHighlightTiles()
                                                               : tileService.GetHighlightNormalTiles();
        startIndex = 0;
    }
    if (strategy == PropellerStrategy::CannotGrabDebuff) return TakeFirst(tiles, startIndex, false);
    if (TileDataPtr tile = TakeFirst(tiles, startIndex, true)) return tile;
    return TakeFirst(tiles, startIndex, false);
}

}  // namespace Corvane::GamePlayer::Data::Handlers::Helper
