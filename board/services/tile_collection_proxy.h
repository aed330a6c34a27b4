#pragma once
// The board tile service's two sets: the highlighted tiles (uncovered) and the debuffed tiles.
// A set keeps its members in storage order: a new member takes the place of the member most
// recently removed when there is such a free place, else it goes after all others. Rules that
// walk the sets (placement, boosters, blockers) depend on that order.
#include <cstddef>
#include <unordered_map>
#include <vector>

#include "board/data/tile_data.h"

namespace Corvane::GamePlayer::Data::Services::Dori {

class TileSlotSet {
public:
    // False when the tile is a member already.
    bool Add(const Corvane::Data::TileDataPtr& tile);
    bool Remove(const Corvane::Data::TileData& tile);
    bool Contains(const Corvane::Data::TileData& tile) const { return index_.contains(&tile); }
    std::size_t Count() const { return index_.size(); }
    // Room for `count` removals without growing the bookkeeping of freed places.
    void Reserve(std::size_t count);
    // A fresh copy in storage order.
    Corvane::Data::TileDataList ToList() const;
    template <class F>
    void ForEach(F&& f) const {
        for (const auto& tile : slots_)
            if (tile) f(tile);
    }
    // Whether a member passes `f`, asked in storage order up to the first that does.
    template <class F>
    bool Any(F&& f) const {
        for (const auto& tile : slots_)
            if (tile && f(tile)) return true;
        return false;
    }

private:
    Corvane::Data::TileDataList slots_;  // null where a member was removed
    std::vector<std::size_t> free_;      // freed places, the most recently freed last
    using Index = std::unordered_map<const Corvane::Data::TileData*, std::size_t>;
    Index index_;
    // Nodes of removed members, reused by the next adds so that a tap allocates none.
    std::vector<Index::node_type> spareNodes_;
};

class TileCollectionProxy {
public:
    void OnTileAdded(const Corvane::Data::TileDataPtr& tile);
    void OnTileRemoved(const Corvane::Data::TileData& tile);
    void OnDebuffRemoved(const Corvane::Data::TileData& tile) { debuffed_.Remove(tile); }
    // From the last tile of the list to the first: covered tiles leave, uncovered tiles join.
    void OnCoversChanged(const Corvane::Data::TileDataList& tiles);
    void OnTileTempRemoved(const Corvane::Data::TileData& tile) { highlighted_.Remove(tile); }
    void OnTileAddedBack(const Corvane::Data::TileDataPtr& tile) {
        if (!tile->HasCover()) highlighted_.Add(tile);
    }

    const TileSlotSet& Highlighted() const { return highlighted_; }
    const TileSlotSet& Debuffed() const { return debuffed_; }
    // Sized for a board of `tiles`, so that the taps that clear it do not grow the open set.
    void Reserve(std::size_t tiles) { highlighted_.Reserve(tiles); }

private:
    TileSlotSet highlighted_;
    TileSlotSet debuffed_;
};

}  // namespace Corvane::GamePlayer::Data::Services::Dori
