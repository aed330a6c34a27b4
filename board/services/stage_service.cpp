/*
 * Stores staged tiles in columns whose number is read from the configuration at construction. A
 * tile stops responding to taps on its way in and responds again on its way out. The position
 * lookups compare addresses, so they find the very tile and not one of equal id.
 */
#include "board/services/stage_service.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "state/config/client_config.h"

namespace Corvane::GamePlayer::Data::Services::Dori {

using Corvane::Data::TileData;
using Corvane::Data::TileDataList;
using Corvane::Data::TileDataPtr;

StageService::StageService(ExpansionBagService&) : columns_(static_cast<std::size_t>(GetStageNumber())) {}

std::int32_t StageService::GetStageNumber() {
    const std::int32_t n = Config::ClientConfig::GameIntValue("coreplay_stage_num", 7);
    // 9 becomes 7, and 0 or a negative value becomes 1, so at least one column exists for AddTile
    // to choose.
    if (n > 7) return 7;
    if (n < 2) return 1;
    return n;
}

bool StageService::AddTile(const TileDataPtr& tile, std::int32_t column) {
    // Comes before the duplicate check, so a refused tile stops responding too.
    tile->SetResponseToPointerUpOrDown(false);
    for (const auto& list : columns_)
        if (std::find(list.begin(), list.end(), tile) != list.end()) return false;
    // A negative column asks for the shortest one, the leftmost on ties: sizes 2, 1, 1 give column
    // 1.
    if (column < 0) {
        column = 0;
        for (std::size_t i = 1; i < columns_.size(); ++i)
            if (columns_[i].size() < columns_[column].size()) column = static_cast<std::int32_t>(i);
    }
    // The column is not negative here, so the cast cannot turn it into a huge index.
    if (static_cast<std::size_t>(column) >= columns_.size())
        throw std::out_of_range("staging column " + std::to_string(column) + " of " +
                                std::to_string(columns_.size()));
    // A tile taken off the board from under others keeps no cover here: it must take taps.
    tile->SetCover(false);
    columns_[column].push_back(tile);
    return true;
}

std::pair<bool, std::int32_t> StageService::RemoveTile(const TileDataPtr& tile) {
    // Applies even when the tile is in no column; BagMatchHelper also passes tiles that it found
    // on the board.
    tile->SetResponseToPointerUpOrDown(true);
    for (std::size_t i = columns_.size(); i-- > 0;) {
        auto& list = columns_[i];
        auto it = std::find_if(list.begin(), list.end(), [&](const TileDataPtr& t) { return t == tile; });
        if (it != list.end()) {
            list.erase(it);
            return {true, static_cast<std::int32_t>(i)};
        }
    }
    // The 0 means nothing here; the false tells the caller to ignore it.
    return {false, 0};
}

std::vector<TileDataList*> StageService::GetStagingTiles() {
    std::vector<TileDataList*> list;
    list.reserve(columns_.size());
    // These point at the live columns, so changes made through them change the service's state.
    for (auto& column : columns_) list.push_back(&column);
    return list;
}

std::int32_t StageService::GetStageTilesCount() const {
    std::size_t n = 0;
    for (const auto& column : columns_) n += column.size();
    return static_cast<std::int32_t>(n);
}

std::int32_t StageService::GetTilePosition(const TileData& tile) const {
    for (std::size_t i = columns_.size(); i-- > 0;)
        for (const auto& t : columns_[i])
            if (t.get() == &tile) return static_cast<std::int32_t>(i);
    // Column 0 is also a real answer, so this result alone does not tell that a tile is not
    // staged.
    return 0;
}

std::int32_t StageService::GetTileZIndex(const TileData& tile) const {
    for (std::size_t i = columns_.size(); i-- > 0;) {
        const auto& list = columns_[i];
        for (std::size_t k = 0; k < list.size(); ++k)
            if (list[k].get() == &tile) return static_cast<std::int32_t>(k);
    }
    return 0;
}

}  // namespace Corvane::GamePlayer::Data::Services::Dori
