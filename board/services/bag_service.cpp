/*
 * Holds the tray as one ordered list and carries out the removal of three equal tiles. Adding a
 * tile does not match by itself: BagMatchHelper asks for the match separately, and TryMatchTiles
 * then takes the three out and reports each to the game data service. The capacity is the base
 * size plus whatever the expansion service currently grants.
 */
#include "board/services/bag_service.h"

#include <algorithm>

#include "board/data/tile_type_values.h"
#include "board/services/expansion_bag_service.h"

namespace Corvane::GamePlayer::Data::Services::Dori {

using Corvane::Data::TileData;
using Corvane::Data::TileDataList;
using Corvane::Data::TileDataPtr;
using Corvane::Data::TileTypeValues;

BagService::BagService(IServices::Game::IGameDataService& gameDataService,
                       ExpansionBagService& expansionBagService)
    : gameDataService_(gameDataService), expansionBagService_(expansionBagService) {
    tray_.reserve(BagMaxCount + 2);
}

std::int32_t BagService::GetBagMaxCount() const {
    return BagMaxCount + expansionBagService_.GetNowExpansionNum();
}

float BagService::GetBagCellScale() const {
    // Uses the extra slots that are possible, not those in use, so buying one does not resize the
    // cells. A limit of 1 gives 7 / 8 = 0.875, a limit of 0 gives 1.
    return static_cast<float>(BagMaxCount) /
           static_cast<float>(BagMaxCount + expansionBagService_.GetCanExpansionMaxNum());
}

TileDataList BagService::GetMagicTiles() const {
    TileDataList magic;
    // Walks backwards, so the magic tile nearest the tray's end comes first.
    for (auto it = tray_.rbegin(); it != tray_.rend(); ++it)
        if ((*it)->TileId() == TileTypeValues::MagicTileId) magic.push_back(*it);
    return magic;
}

void BagService::UpdateBagHistory() {
    // Adds one character per call, a digit for counts up to 9: calls at 3, 4 and 5 tiles append
    // "345".
    bagHistory_ += static_cast<char>('0' + GetBagTilesCount());
    if (IsHighPressureStatus()) ++dangerousCount_;
}

std::int32_t BagService::AddTileToBag(const TileDataPtr& tile) {
    std::size_t slot = tray_.size();
    // Searching from the back finds the last equal tile, and the new one goes right after it. With
    // ids 4 4 9, another 4 takes slot 2 and a 5 takes slot 3, the end.
    for (std::size_t i = tray_.size(); i-- > 0;) {
        if (tray_[i]->TileId() == tile->TileId()) {
            slot = i + 1;
            break;
        }
    }
    tile->SetResponseToPointerUpOrDown(false);
    // Off the board nothing covers it, also when it was pulled from under other tiles.
    tile->SetCover(false);
    tray_.insert(tray_.begin() + static_cast<std::ptrdiff_t>(slot), tile);
    return static_cast<std::int32_t>(slot);
}

bool BagService::TryRemoveTileFromBag(const TileDataPtr& tile) {
    // Compares pointers, so another tile with the same id is not taken by mistake.
    auto it = std::find(tray_.begin(), tray_.end(), tile);
    if (it == tray_.end()) return false;
    tile->SetResponseToPointerUpOrDown(true);
    tray_.erase(it);
    return true;
}

TileDataList BagService::TryMatchTiles(const TileData& tile) {
    using Handlers::Helper::TileCountHelper;
    if (TileCountHelper::CountWithTileId(tray_, tile.TileId()) < EliminateSameCount) return {};
    TileDataList three;
    three.reserve(static_cast<std::size_t>(EliminateSameCount));
    // Takes the first three in tray order; a fourth equal tile stays.
    for (const auto& t : tray_) {
        if (t->TileId() != tile.TileId()) continue;
        three.push_back(t);
        if (three.size() == static_cast<std::size_t>(EliminateSameCount)) break;
    }
    if (three.size() < static_cast<std::size_t>(EliminateSameCount)) return {};
    // Runs over the separate list because TryRemoveTileFromBag erases from tray_, which would
    // break a loop over the tray itself.
    for (const auto& t : three) {
        TryRemoveTileFromBag(t);
        gameDataService_.OnTileEliminated(t);
        AddCount(eliminatedCounts_, t->TileId(), 1);
    }
    ++matchCount_;
    return three;
}

TileCountMap BagService::GetTileCountInfo() const {
    TileCountMap counts;
    for (const auto& t : tray_) AddCount(counts, t->TileId(), 1);
    return counts;
}

TileDataList BagService::GetBagTilesById(std::int32_t tileId) const {
    TileDataList list;
    for (const auto& t : tray_)
        if (t->TileId() == tileId) list.push_back(t);
    return list;
}

bool BagService::Contains(const TileData& tile) const {
    return std::any_of(tray_.begin(), tray_.end(), [&](const TileDataPtr& t) { return t.get() == &tile; });
}

}  // namespace Corvane::GamePlayer::Data::Services::Dori
