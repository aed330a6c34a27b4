/*
 * Keeps the sets of uncovered and debuffed tiles in step with the board's changes. Each set pairs
 * a slot list, which fixes the walking order, with an index from tile address to slot for quick
 * lookups; Add and Remove have to update both together.
 */
#include "board/services/tile_collection_proxy.h"

namespace Corvane::GamePlayer::Data::Services::Dori {

using Corvane::Data::TileData;
using Corvane::Data::TileDataList;
using Corvane::Data::TileDataPtr;

bool TileSlotSet::Add(const TileDataPtr& tile) {
    if (index_.contains(tile.get())) return false;
    std::size_t place;
    if (!free_.empty()) {
        // From A B C, removing A and then C frees places 0 and 2; adding D and then E gives E B D.
        place = free_.back();
        free_.pop_back();
        slots_[place] = tile;
    } else {
        place = slots_.size();
        slots_.push_back(tile);
    }
    if (spareNodes_.empty()) {
        index_.emplace(tile.get(), place);
    } else {
        // An extracted node's key may be changed, so it re-enters the index without a new
        // allocation.
        auto node = std::move(spareNodes_.back());
        spareNodes_.pop_back();
        node.key() = tile.get();
        node.mapped() = place;
        index_.insert(std::move(node));
    }
    return true;
}

bool TileSlotSet::Remove(const TileData& tile) {
    auto it = index_.find(&tile);
    if (it == index_.end()) return false;
    // The slot is emptied, not erased, so the places the index holds for other tiles stay right.
    slots_[it->second] = nullptr;
    free_.push_back(it->second);
    spareNodes_.push_back(index_.extract(it));
    return true;
}

void TileSlotSet::Reserve(std::size_t count) {
    slots_.reserve(count);
    free_.reserve(count);
    spareNodes_.reserve(count);
    index_.reserve(count);
}

TileDataList TileSlotSet::ToList() const {
    TileDataList list;
    list.reserve(index_.size());
    for (const auto& tile : slots_)
        if (tile) list.push_back(tile);
    return list;
}

void TileCollectionProxy::OnTileAdded(const TileDataPtr& tile) {
    if (!tile->HasCover()) highlighted_.Add(tile);
    if (tile->GetDebuffData()) debuffed_.Add(tile);
}

void TileCollectionProxy::OnTileRemoved(const TileData& tile) {
    highlighted_.Remove(tile);
    debuffed_.Remove(tile);
}

void TileCollectionProxy::OnCoversChanged(const TileDataList& tiles) {
    // A removal frees a place that the next add takes, so the direction of this walk affects the
    // storage order.
    for (auto it = tiles.rbegin(); it != tiles.rend(); ++it) {
        if ((*it)->HasCover())
            highlighted_.Remove(**it);
        else
            highlighted_.Add(*it);
    }
}

}  // namespace Corvane::GamePlayer::Data::Services::Dori
