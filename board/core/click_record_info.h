#pragma once
// The facts of the last tap, read by the undo booster.
#include <cstdint>

#include "board/config/config_enums.h"
#include "board/data/tile_data.h"
#include "state/store/asset_enum.h"

namespace Corvane::GamePlayer::Data::Managers {

struct ClickRecordInfo {
    // Reset by every tap and booster; nothing on the board sets it.
    ServerData::Actions::AssetEnum ClickedProp = ServerData::Actions::AssetEnum::none;
    Corvane::Data::TileDataPtr ClickedTileData;  // the tile the last tap moved to the tray
    Config::AreaEnum SourceArea = Config::AreaEnum::None;
    std::int32_t SourceStageIndex = 0;  // when SourceArea is the staging area
    Config::AreaEnum DestinationArea = Config::AreaEnum::None;
    bool BagMatched = false;
    bool BlockerChanged = false;
    bool DebuffChanged = false;

    // Keeps the areas and the column: only the tile, the booster and the flags start again.
    void Reset() {
        ClickedTileData = nullptr;
        ClickedProp = ServerData::Actions::AssetEnum::none;
        BagMatched = false;
        BlockerChanged = false;
        DebuffChanged = false;
    }
};

}  // namespace Corvane::GamePlayer::Data::Managers
