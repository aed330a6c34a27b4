#pragma once
// What the action replay tells the top bar: coins and golden tiles collected, tiles matched.
#include <cstdint>
#include <functional>

#include "board/data/tile_data.h"

namespace Corvane::GamePlayer::View::CorePlay::Top {

class ITopView {
public:
    virtual ~ITopView() = default;
    // `number` coins from `tileData` (a matched coin or golden tile, an acquired asset); `finish`
    // (may be empty) once its fly-in has arrived, or at once when there is none.
    virtual void SetCoin(std::int32_t number, const Corvane::Data::TileDataPtr& tileData,
                         std::function<void()> finish) = 0;
    virtual void OnTilesCollected(std::int32_t count) = 0;
};

}  // namespace Corvane::GamePlayer::View::CorePlay::Top
