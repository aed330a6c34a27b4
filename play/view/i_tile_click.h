#pragma once
// The play view's sink for taps on tiles, found in the view registry by the board and staging
// views.
#include "board/data/tile_data.h"

namespace Corvane::GamePlayer::View {

class ITileClick {
public:
    virtual ~ITileClick() = default;
    virtual void OnTileClick(const Corvane::Data::TileDataPtr& tileData) = 0;
};

}  // namespace Corvane::GamePlayer::View
