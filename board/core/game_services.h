#pragma once
// The game manager as the rules and the views see it, and the marker every view interface extends.
#include <cstdint>

#include "board/core/click_record_info.h"
#include "board/core/part_status.h"
#include "board/data/tile_data.h"

namespace Corvane::GamePlayer::Data::IServices {

// The marker of the interfaces registered in a part's view locator.
class IViewDataService {
public:
    virtual ~IViewDataService() = default;
};

namespace Game {

class IGameDataService {
public:
    virtual ~IGameDataService() = default;
    virtual PartStatus GetPartStatus() const = 0;
    // The tile was matched or taken for good: it stops answering taps and the blockers count it.
    virtual void OnTileEliminated(const Corvane::Data::TileDataPtr& tile) = 0;
    virtual void OnTileTransformed(const Corvane::Data::TileDataPtr& tile, std::int32_t previousTileId) = 0;
    // The tile left the board: explode-type debuffs beside it react, into the pass in progress.
    virtual void OnTileRemovedFromCore(const Corvane::Data::TileDataPtr& tile) = 0;
    virtual Managers::ClickRecordInfo& GetClickRecordInfo() = 0;
};

class IGameViewService : public IViewDataService {};

}  // namespace Game
}  // namespace Corvane::GamePlayer::Data::IServices
