#pragma once
// Which surface tiles the propeller lifts off the board, one at a time, and so whether it can be
// used at all.
#include <cstddef>
#include <cstdint>

#include "board/data/tile_data.h"

namespace Corvane::GamePlayer::Data {
namespace IServices::Dori {
class ITileDataService;
}

namespace Handlers::Helper {

enum class PropellerStrategy : std::int32_t { CannotGrabDebuff = 0, FirstGrabDebuff = 1 };

class PropellerHelper {
public:
    // The next tile of a walk over the surface, or null. The walk's list and index start empty
    // and 0; a used-up list is refilled from the surface as it then stands.
    static Corvane::Data::TileDataPtr GetMoveTile(IServices::Dori::ITileDataService& tileService,
                                                  Corvane::Data::TileDataList& tiles,
                                                  std::size_t& startIndex);
    // The remote "golden_tile_prop_strategy": anything but 0 lifts debuffed tiles first.
    static PropellerStrategy GetPropStrategy();
};

}  // namespace Handlers::Helper
}  // namespace Corvane::GamePlayer::Data
