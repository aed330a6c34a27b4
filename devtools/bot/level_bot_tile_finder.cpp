/*
 * Chooses the bot's next tile by narrowing a list of candidates until one is left. TryFindTile
 * gathers the staging tiles and the open board tiles, then runs the filters in the order read from
 * the preferences, each editing the same list in place. The two filters that look at covered tiles
 * share one CoveredTilesHelper, which works out what each candidate would uncover. It keeps those
 * lists from tap to tap and checks them against cell revisions, so only tiles whose surroundings
 * changed are worked out again.
 */
#include "devtools/bot/level_bot_tile_finder.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "board/core/i_bag_service.h"
#include "board/core/i_stage_service.h"
#include "board/core/i_tile_service.h"
#include "board/data/helper.h"
#include "board/data/level_play_data.h"
#include "board/game/tile_tap_rules.h"
#include "core/log/log_manager.h"
#include "core/platform/qx_preferences.h"
#include "devtools/bot/level_bot_config.h"

namespace Corvane::LevelBot {
namespace {

using Data::TileDataList;
using Data::TileDataPtr;
using GamePlayer::Data::TileCountMap;
namespace Dori = GamePlayer::Data::IServices::Dori;

void LogFilter(const std::string& message, std::string_view priority = "P1") {
    Basic::Log::LogManager::LogFatal(message, nullptr, "AutoTest", priority);
}

// The answered pointer goes stale as soon as an entry is added to or erased from the counts; use
// it at once.
std::int32_t* CountOf(TileCountMap& counts, std::int32_t id) {
    for (auto& [key, count] : counts)
        if (key == id) return &count;
    return nullptr;
}

// Counts of `tiles` per id into `counts`, in order of first appearance.
void CountInto(const TileDataList& tiles, TileCountMap& counts) {
    // Tiles with the ids 5, 3, 5 give (5, 2), (3, 1).
    counts.clear();
    for (const auto& tile : tiles) {
        if (auto* count = CountOf(counts, tile->TileId()))
            ++*count;
        else
            counts.emplace_back(tile->TileId(), 1);
    }
}

TileCountMap Count(const TileDataList& tiles) {
    TileCountMap counts;
    CountInto(tiles, counts);
    return counts;
}

// A few tile ids, asked for membership only; a board has few kinds, so a list beats a tree. Its
// room is kept from tap to tap.
class IdSet {
public:
    void clear() { ids_.clear(); }
    void insert(std::int32_t id) {
        if (!count(id)) ids_.push_back(id);
    }
    bool count(std::int32_t id) const { return std::find(ids_.begin(), ids_.end(), id) != ids_.end(); }
    bool empty() const { return ids_.empty(); }

private:
    std::vector<std::int32_t> ids_;
};

// Takes the ids counted exactly `wanted` times, not at least that often.
void IdsCounted(const TileCountMap& counts, std::int32_t wanted, IdSet& ids) {
    ids.clear();
    for (const auto& [id, count] : counts)
        if (count == wanted) ids.insert(id);
}

// Ties are all kept: (5, 2), (3, 2), (8, 1) gives the ids 5 and 3. Empty counts give an empty set.
void IdsOfMost(const TileCountMap& counts, IdSet& ids) {
    std::int32_t most = 0;
    for (const auto& entry : counts) most = std::max(most, entry.second);
    IdsCounted(counts, most, ids);
}

// Counts of the bag's tiles per id, only for the ids the candidates hold: the tray holds a
// few tiles, so it is counted first and its ids looked for among the candidates.
void CountInBag(const TileDataList& candidates, const TileDataList& bag, TileCountMap& counts) {
    // With the bag 5, 5, 9 and the candidates 5, 7 only (5, 2) is left, since no candidate has the
    // id 9.
    CountInto(bag, counts);
    std::erase_if(counts, [&](const auto& entry) {
        return std::none_of(candidates.begin(), candidates.end(),
                            [&](const TileDataPtr& tile) { return tile->TileId() == entry.first; });
    });
}

bool AnyWithId(const TileDataList& tiles, const IdSet& ids) {
    return std::any_of(tiles.begin(), tiles.end(),
                       [&](const TileDataPtr& t) { return ids.count(t->TileId()); });
}

// Narrows the candidates to the tiles with those ids, in their order.
void KeepWithIds(TileDataList& candidates, const IdSet& ids) {
    std::erase_if(candidates, [&](const TileDataPtr& tile) { return !ids.count(tile->TileId()); });
}

// Compares the tile pointers and not the ids, so two different tiles of one kind both stay.
void AddOnce(TileDataList& list, const TileDataPtr& tile) {
    if (std::find(list.begin(), list.end(), tile) == list.end()) list.push_back(tile);
}

// The filters narrow the candidates in place and leave them as they are when nothing would be
// left; what they count is kept in members, so a tap allocates nothing once the room is there.
class AlreadyTwoInBagLevelBotTilesFilter final : public ILevelBotTilesFilter {
public:
    std::string FilterName() const override { return "AlreadyTwoInBag"; }
    std::int32_t FilterId() const override { return 7; }
    void FilterTiles(TileDataList& candidates, const TileDataList&, const TileDataList&,
                     const TileDataList& bag) override {
        // Prefers tiles whose id lies in the bag exactly twice: with the bag 5, 5, 9 and the
        // candidates 5, 7, 9 only the 5 is kept. CountInBag has already dropped ids that no
        // candidate holds, so an id found here has a candidate.
        CountInBag(candidates, bag, counts_);
        if (counts_.empty()) return;
        IdsCounted(counts_, 2, ids_);
        if (ids_.empty()) return;
        if (!AnyWithId(candidates, ids_)) {
            LogFilter("AutoRunBot FilterTilesByStrategy4 filteredTiles empty");
            return;
        }
        KeepWithIds(candidates, ids_);
    }

private:
    TileCountMap counts_;
    IdSet ids_;
};

// Prefers candidates that would uncover a tile of a kind already in the bag. The helper makes no
// group for staging or tower tiles, so those drop out whenever this filter narrows the list.
class CoveredButInBagLevelBotTilesFilter final : public ILevelBotTilesFilter {
public:
    explicit CoveredButInBagLevelBotTilesFilter(std::shared_ptr<CoveredTilesHelper> helper)
        : helper_(std::move(helper)) {}
    std::string FilterName() const override { return "CoveredButInBag"; }
    std::int32_t FilterId() const override { return 6; }
    void FilterTiles(TileDataList& candidates, const TileDataList& staging, const TileDataList&,
                     const TileDataList& bag) override {
        if (bag.empty()) return;
        CountInto(bag, counts_);
        const auto& groups = helper_->GetCoveredButCanBeSeenTileGroup(candidates, staging);
        if (groups.empty()) return;
        collected_.clear();
        // First choice: a tile that covers some id held exactly twice in the bag, whatever its own
        // id is.
        if (IdsCounted(counts_, 2, ids_); !ids_.empty()) {
            for (const auto& [top, covered] : groups)
                if (AnyWithId(*covered, ids_)) AddOnce(collected_, *top);
        }
        if (collected_.empty()) {
            // Second choice, only when the first found nothing: both the tile's own id and a
            // covered one are in the bag exactly once. The two ids need not be equal: with the bag
            // 5, 7 a 5 lying on a 7 is taken.
            if (IdsCounted(counts_, 1, ids_); !ids_.empty()) {
                for (const auto& [top, covered] : groups)
                    if (ids_.count((*top)->TileId()) && AnyWithId(*covered, ids_)) AddOnce(collected_, *top);
            }
        }
        // The groups point into the candidates: they are replaced only once the groups are read.
        if (collected_.empty()) return;
        candidates.swap(collected_);
        // Drops the old candidates now. The helper's groups pointed at them and must not be read
        // again until it is asked anew.
        collected_.clear();
    }

private:
    std::shared_ptr<CoveredTilesHelper> helper_;
    TileCountMap counts_;
    IdSet ids_;
    TileDataList collected_;
};

// Keeps the kind with the most tiles among candidates and bag together; bag tiles count only for
// ids that a candidate has. Candidates 5, 5, 7, 8 with the bag 7, 7 count as 5: 2, 7: 3, 8: 1, so
// the 7 is kept. Each candidate is counted, so the highest count belongs to at least one of them
// and the list cannot become empty.
class MostTypeLevelBotTilesFilter final : public ILevelBotTilesFilter {
public:
    std::string FilterName() const override { return "MostTileTypeCanSelect"; }
    std::int32_t FilterId() const override { return 5; }
    void FilterTiles(TileDataList& candidates, const TileDataList&, const TileDataList&,
                     const TileDataList& bag) override {
        CountInto(candidates, counts_);
        for (const auto& tile : bag)
            if (auto* count = CountOf(counts_, tile->TileId())) ++*count;
        if (counts_.empty()) {
            LogFilter("AutoRunBot FilterTilesByStrategy1 tileNumByTileTypeCanSelect empty");
            return;
        }
        IdsOfMost(counts_, ids_);
        KeepWithIds(candidates, ids_);
    }

private:
    TileCountMap counts_;
    IdSet ids_;
};

// Counts the bag alone, unlike the filter before it: with the bag 5, 7, 7, 9 and the candidates 5,
// 7 the 7 is kept. When the bag shares no id with the candidates the list stays as it is.
class MostTypeInBagLevelBotTilesFilter final : public ILevelBotTilesFilter {
public:
    std::string FilterName() const override { return "MostTileTypeCanSelectInBag"; }
    std::int32_t FilterId() const override { return 4; }
    void FilterTiles(TileDataList& candidates, const TileDataList&, const TileDataList&,
                     const TileDataList& bag) override {
        CountInBag(candidates, bag, counts_);
        if (counts_.empty()) return;
        IdsOfMost(counts_, ids_);
        if (AnyWithId(candidates, ids_)) KeepWithIds(candidates, ids_);
    }

private:
    TileCountMap counts_;
    IdSet ids_;
};

// Keeps the candidates that uncover the most tiles. Groups of 0, 1, 2 and 2 tiles leave the last
// two candidates. Staging and tower tiles have no group and fall out when it narrows.
class UnCoverMoreLevelBotTilesFilter final : public ILevelBotTilesFilter {
public:
    explicit UnCoverMoreLevelBotTilesFilter(std::shared_ptr<CoveredTilesHelper> helper)
        : helper_(std::move(helper)) {}
    std::string FilterName() const override { return "UnCoverMore"; }
    std::int32_t FilterId() const override { return 3; }
    void FilterTiles(TileDataList& candidates, const TileDataList& staging, const TileDataList&,
                     const TileDataList&) override {
        const auto& groups = helper_->GetCoveredButCanBeSeenTileGroup(candidates, staging);
        if (groups.empty()) return;
        std::size_t most = 0;
        for (const auto& group : groups) most = std::max(most, group.second->size());
        // Uncovering a single tile is not reason enough to prefer a candidate, so sizes 0 and 1
        // leave the list alone.
        if (most <= 1) return;
        filtered_.clear();
        for (const auto& [top, covered] : groups)
            if (covered->size() == most) filtered_.push_back(*top);
        if (filtered_.empty()) return;
        candidates.swap(filtered_);
        filtered_.clear();
    }

private:
    std::shared_ptr<CoveredTilesHelper> helper_;
    TileDataList filtered_;
};

// Prefers tiles that carry tower data, matched by tile number. The board list it gets from
// TryFindTile holds only the open tiles that can answer a tap; when none of them is on a tower the
// candidates stay.
class TowerLevelBotTilesFilter final : public ILevelBotTilesFilter {
public:
    std::string FilterName() const override { return "Tower"; }
    std::int32_t FilterId() const override { return 2; }
    void FilterTiles(TileDataList& candidates, const TileDataList&, const TileDataList& chessboard,
                     const TileDataList&) override {
        onTower_.clear();
        for (const auto& tile : chessboard)
            if (tile->TowerData()) onTower_.push_back(tile->TileNum());
        if (onTower_.empty()) return;
        auto onTower = [&](const TileDataPtr& tile) {
            return std::find(onTower_.begin(), onTower_.end(), tile->TileNum()) != onTower_.end();
        };
        if (std::any_of(candidates.begin(), candidates.end(), onTower))
            std::erase_if(candidates, [&](const TileDataPtr& tile) { return !onTower(tile); });
    }

private:
    std::vector<std::int32_t> onTower_;
};

// Reduces whatever is left to one tile, which is why it stands last in the default order. The
// generator is seeded once, when the filter is made, and goes on from tap to tap.
class RandomLevelBotTilesFilter final : public ILevelBotTilesFilter {
public:
    explicit RandomLevelBotTilesFilter(std::int32_t seed) { customRandom_.SetSeed(seed); }
    std::string FilterName() const override { return "Random"; }
    std::int32_t FilterId() const override { return 1; }
    void FilterTiles(TileDataList& candidates, const TileDataList&, const TileDataList&,
                     const TileDataList&) override {
        if (candidates.empty()) {
            LogFilter("AutoRunBot FilterTilesByRandom canSelectTiles empty", "P2");
            return;
        }
        // No number is drawn for a single candidate, so the sequence moves on only when there is a
        // choice.
        if (candidates.size() == 1) return;
        const auto index = customRandom_.GetRandom(static_cast<std::int32_t>(candidates.size()));
        // The remainder keeps the index inside the list whatever number is drawn. The tile is
        // moved out before the list is cleared.
        TileDataPtr chosen = std::move(candidates[static_cast<std::size_t>(index) % candidates.size()]);
        candidates.clear();
        candidates.push_back(std::move(chosen));
    }

private:
    Data::LevelGenerator::CustomRandom customRandom_;
};

}  // namespace

// The grid is looked up again only when the locator's revision has changed. Raising search_ then
// makes each kept list count as belonging to an earlier search, so CoveredBy checks it before use.
const Data::GridArray& CoveredTilesHelper::Grid() const {
    if (!grid_ || gridRevision_ != locator_.Revision()) {
        grid_ = &locator_.LocateService<Dori::ITileDataService>()->GetLevelPlayData().GridInfo();
        gridRevision_ = locator_.Revision();
        ++search_;
    }
    return *grid_;
}

// Reads one cell, or answers null outside the grid. While Find is running it also notes the cell
// with its revision, a missing cell as 0, so that StillHolds can later tell whether anything read
// has changed. Each read of the grid that affects a kept list has to go through here.
const Data::GridData* CoveredTilesHelper::Cell(const Data::GridArray& grid, std::int32_t x, std::int32_t y) {
    if (!grid.InBounds(x, y)) return nullptr;
    const Data::GridData* cell = grid.At(x, y).get();
    if (seen_) {
        // Cells are numbered column by column: with a height of 10, cell (3, 4) is number 34. The
        // stamp lets a cell be noted once per Find, however often it is read.
        auto& noted = notedIn_[static_cast<std::size_t>(x) * static_cast<std::size_t>(grid.Height()) +
                               static_cast<std::size_t>(y)];
        if (noted != noting_) {
            noted = noting_;
            seen_->push_back(CellSeen{&grid.At(x, y), cell ? cell->TilesRevision() : 0});
        }
    }
    return cell;
}

// Answers the two highest tiles of a cell, worked out once per cell revision. They are pointers
// into the cell's own list, so they hold only while that revision stands.
const CoveredTilesHelper::CellTop& CoveredTilesHelper::TopOfCell(const Data::GridArray& grid,
                                                                 const Data::GridData& cell, std::int32_t x,
                                                                 std::int32_t y) {
    const auto height = static_cast<std::size_t>(grid.Height());
    const auto cells = static_cast<std::size_t>(grid.Width()) * height;
    if (cellTops_.size() < cells) cellTops_.resize(cells);
    CellTop& top = cellTops_[static_cast<std::size_t>(x) * height + static_cast<std::size_t>(y)];
    // A revision belongs to one cell in one state, so a match is this very list unchanged.
    if (top.revision == cell.TilesRevision()) return top;
    const TileDataPtr* first = nullptr;
    const TileDataPtr* second = nullptr;
    std::int32_t firstZ = 0;
    std::int32_t secondZ = 0;
    for (const auto& cellTile : cell.AssociatedTiles) {
        const std::int32_t z = cellTile->Z();
        // A new highest tile pushes the old one into second place. On equal layers the earlier
        // tile stays first: layers 1, 4, 4, 2 end with the first 4 as highest and the other 4 as
        // second.
        if (!first || z > firstZ) {
            second = first;
            secondZ = firstZ;
            first = &cellTile;
            firstZ = z;
        } else if (!second || z > secondZ) {
            second = &cellTile;
            secondZ = z;
        }
    }
    top = CellTop{first, second, cell.TilesRevision()};
    return top;
}

// Pairs each candidate with the tiles it alone covers; a candidate that covers nothing still gets
// a group, with an empty list. Both halves of a pair are pointers, one into canSelectTiles and one
// into the lists kept here, so the caller must read the groups before it changes the candidates.
const CoveredTilesHelper::TileGroups& CoveredTilesHelper::GetCoveredButCanBeSeenTileGroup(
    const TileDataList& canSelectTiles, const TileDataList& stagingTiles, const TileDataList&) {
    groups_.clear();
    for (const auto& tile : canSelectTiles) {
        if (!stagingTiles.empty() &&
            std::find(stagingTiles.begin(), stagingTiles.end(), tile) != stagingTiles.end())
            continue;
        if (tile->TowerData()) continue;
        groups_.emplace_back(&tile, &CoveredBy(tile));
    }
    return groups_;
}

// Answers from the slot of the tile's number when it was filled in this search, or when it is
// older but StillHolds confirms it; otherwise the list is found anew. Numbers outside 0 to 4095
// are kept by tile pointer in overflow_.
const TileDataList& CoveredTilesHelper::CoveredBy(const TileDataPtr& top) {
    // Boards number their tiles from 1 up, a few hundred of them.
    constexpr std::int32_t kNumberedTiles = 4096;
    const auto& grid = Grid();  // a changed grid starts a new search before anything is taken as known
    const std::int32_t num = top->TileNum();
    if (num >= 0 && num < kNumberedTiles) {
        // Grown at its end only, which moves none of the lists handed out.
        if (coveredByNum_.size() <= static_cast<std::size_t>(num))
            coveredByNum_.resize(static_cast<std::size_t>(num) + 1);
        Covered& slot = coveredByNum_[static_cast<std::size_t>(num)];
        // The board does not change within a search.
        if (slot.search == search_ && slot.top == top.get()) return slot.tiles;
        // A slot from an earlier search may be refilled, as no group of this search points to its
        // list yet. If another tile with the same number has taken the slot in this search, it is
        // left alone and this tile goes to overflow_.
        if (slot.search != search_) {
            if (!StillHolds(slot, grid, *top)) Find(slot, top, grid);
            slot.search = search_;
            return slot.tiles;
        }
    }
    auto known = overflow_.find(top.get());
    if (known == overflow_.end()) {
        known = overflow_.emplace(top.get(), TileDataList{}).first;
        FindCovered(top, known->second);
    }
    return known->second;
}

// Tells whether a list found earlier would come out the same now, without searching again: same
// tile at the same place and size, same grid, and unchanged revisions in each cell read back then.
bool CoveredTilesHelper::StillHolds(const Covered& covered, const Data::GridArray& grid,
                                    const Data::TileData& top) const {
    const Vector2Int size = top.GetSize();
    // These tests must come before the loop: the noted slots point into the grid's storage and may
    // be read only while that is the same storage with the same dimensions.
    if (covered.top != &top || covered.grid != &grid || covered.width != grid.Width() ||
        covered.height != grid.Height() || covered.storage != Storage(grid) || covered.x != top.X() ||
        covered.y != top.Y() || covered.size.x != size.x || covered.size.y != size.y)
        return false;
    // The top tile lies in cells it was read from: had it left or come back, they would differ.
    for (const CellSeen& seen : covered.seen) {
        const auto& cell = *seen.slot;
        if ((cell ? cell->TilesRevision() : 0) != seen.revision) return false;
    }
    return true;
}

// The address of the first slot stands for the grid's storage. An empty grid has no such slot,
// hence null.
const std::unique_ptr<Data::GridData>* CoveredTilesHelper::Storage(const Data::GridArray& grid) {
    return grid.Width() > 0 && grid.Height() > 0 ? &grid.At(0, 0) : nullptr;
}

// Refills a slot: stores what StillHolds compares, then searches with noting switched on so that
// the cells read are stored as well.
void CoveredTilesHelper::Find(Covered& covered, const TileDataPtr& top, const Data::GridArray& grid) {
    covered.top = top.get();
    covered.grid = &grid;
    covered.storage = Storage(grid);
    covered.width = grid.Width();
    covered.height = grid.Height();
    covered.x = top->X();
    covered.y = top->Y();
    covered.size = top->GetSize();
    covered.seen.clear();
    covered.tiles.clear();
    const auto cells = static_cast<std::size_t>(grid.Width()) * static_cast<std::size_t>(grid.Height());
    if (notedIn_.size() < cells) notedIn_.resize(cells);
    // A new stamp makes the marks of earlier searches invalid at once, without clearing the table.
    ++noting_;
    seen_ = &covered.seen;
    // Switches noting off on the way out, also when the search throws; otherwise later reads would
    // still be added to this slot's list.
    struct StopNoting {
        std::vector<CellSeen>*& seen;
        ~StopNoting() { seen = nullptr; }
    } stop{seen_};
    FindCovered(top, covered.tiles);
}

// Searches afresh on each call and answers a list of the caller's own, leaving the kept lists
// alone.
TileDataList CoveredTilesHelper::GetCoveredButCanBeSeenTiles(const TileDataPtr& top) {
    TileDataList covered;
    FindCovered(top, covered);
    return covered;
}

// For each cell under the top tile, takes the highest other tile and adds it if nothing but the
// top tile lies on it. Say the top tile lies on A in one cell and on B in another: if B also
// reaches into a cell where C is above it, only A is added.
void CoveredTilesHelper::FindCovered(const TileDataPtr& top, TileDataList& covered) {
    const auto& grid = Grid();
    // Neither the top tile nor a tile right under it, at its place, counts as covered by it.
    auto passedOver = [&](const TileDataPtr& tile) {
        return tile == top || (tile->X() == top->X() && tile->Y() == top->Y());
    };
    for (const auto& offset : Footprint(top->GetSize())) {
        const std::int32_t x = top->X() + offset.x;
        const std::int32_t y = top->Y() + offset.y;
        const Data::GridData* gridCell = Cell(grid, x, y);
        if (!gridCell) continue;
        // The highest tile of the cell, the earlier one on equal layers: mostly one of the two
        // highest the cell keeps.
        const CellTop& cell = TopOfCell(grid, *gridCell, x, y);
        const TileDataPtr* highest = nullptr;
        if (cell.first && !passedOver(*cell.first)) {
            highest = cell.first;
        } else if (cell.second && !passedOver(*cell.second)) {
            highest = cell.second;
        } else if (cell.second) {
            // Reached only when both of the highest tiles are passed over, for example the top
            // tile and one straight below it at the same place. A cell whose single tile is passed
            // over has nothing left to look at.
            for (const auto& tile : gridCell->AssociatedTiles) {
                if (passedOver(tile)) continue;
                if (!highest || tile->Z() > (*highest)->Z()) highest = &tile;
            }
        }
        // A tile found through an earlier cell of the top tile is in already.
        if (!highest || std::find(covered.begin(), covered.end(), *highest) != covered.end()) continue;
        if (CoveredOnlyByTop(grid, **highest, *top)) covered.push_back(*highest);
    }
}

bool CoveredTilesHelper::TileCoveredOnlyByTopTile(const Data::TileData& tile, const Data::TileData& topTile) {
    return CoveredOnlyByTop(Grid(), tile, topTile);
}

// Remembers the list of the last size asked for. FindCovered is still looping over the top tile's
// list when CoveredOnlyByTop asks for another size, so the lists from GetOccupiedGrids must stay
// where they are; only the remembered pointer changes.
const std::vector<Vector2Int>& CoveredTilesHelper::Footprint(Vector2Int size) {
    if (!footprint_ || size.x != footprintSize_.x || size.y != footprintSize_.y) {
        footprint_ = &Data::Helper::GetOccupiedGrids(size);
        footprintSize_ = size;
    }
    return *footprint_;
}

// The tile must be the highest in each cell it occupies, or second with the top tile as the
// highest. From the top down, a cell holding top, tile passes, while top, other, tile fails. Cells
// outside the grid, missing or empty do not count against it.
bool CoveredTilesHelper::CoveredOnlyByTop(const Data::GridArray& grid, const Data::TileData& tile,
                                          const Data::TileData& topTile) {
    for (const auto& offset : Footprint(tile.GetSize())) {
        const std::int32_t x = tile.X() + offset.x;
        const std::int32_t y = tile.Y() + offset.y;
        const Data::GridData* cell = Cell(grid, x, y);
        if (!cell) continue;
        const CellTop& top = TopOfCell(grid, *cell, x, y);
        if (!top.first) continue;
        if (top.first->get() != &tile &&
            !(top.second && top.second->get() == &tile && top.first->get() == &topTile))
            return false;
    }
    return true;
}

// Reads filter ids separated by dashes: "7-5-1" gives 7, 5, 1, and an empty setting gives all
// seven from 7 down to 1. Repeated ids are kept, and a number that belongs to no filter is
// accepted here and skipped by the constructor.
std::vector<std::int32_t> LevelBotTileFinder::ParseFilterOrder() {
    const std::string text = QxFramework::QxPreferences::GetString(LevelBotConfig::KeyLevelBotStrategy, "");
    if (text.empty()) return {7, 6, 5, 4, 3, 2, 1};
    std::vector<std::int32_t> order;
    std::size_t start = 0;
    while (true) {
        const std::size_t dash = text.find('-', start);
        const std::string piece =
            text.substr(start, dash == std::string::npos ? std::string::npos : dash - start);
        std::int32_t id = 0;
        auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), id);
        // The whole piece must be a number, so "5a" throws, and so do the empty pieces in "7--1",
        // "7-" and "-1".
        if (piece.empty() || ec != std::errc{} || end != piece.data() + piece.size())
            throw std::invalid_argument("KeyLevelBotStrategy: '" + piece + "' is not a filter id");
        order.push_back(id);
        if (dash == std::string::npos) return order;
        start = dash + 1;
    }
}

// Makes all the filters and then lines up those named in the order. A malformed order throws
// before any of them is made. The covered-tile filters get the same helper, so the second one to
// run in a tap reuses the lists of the first.
LevelBotTileFinder::LevelBotTileFinder(const QxLib::Basic::Pattern::ServiceLocator& locator)
    : locator_(locator) {
    const auto order = ParseFilterOrder();
    coveredTiles_ = std::make_shared<CoveredTilesHelper>(locator_);
    const auto& covered = coveredTiles_;
    // A stored play count of 4 gives the seed 5. It is read once, so the count must be raised
    // before the finder is made for runs to get different seeds.
    const std::int32_t seed =
        QxFramework::QxPreferences::GetInt(LevelBotConfig::KeyLevelBotRecorderPlayCount, 0) + 1;
    for (std::shared_ptr<ILevelBotTilesFilter> filter :
         std::initializer_list<std::shared_ptr<ILevelBotTilesFilter>>{
             std::make_shared<AlreadyTwoInBagLevelBotTilesFilter>(),
             std::make_shared<CoveredButInBagLevelBotTilesFilter>(covered),
             std::make_shared<MostTypeLevelBotTilesFilter>(),
             std::make_shared<MostTypeInBagLevelBotTilesFilter>(),
             std::make_shared<UnCoverMoreLevelBotTilesFilter>(covered),
             std::make_shared<TowerLevelBotTilesFilter>(), std::make_shared<RandomLevelBotTilesFilter>(seed)})
        filters_[filter->FilterId()] = filter;
    for (const std::int32_t id : order)
        if (auto found = filters_.find(id); found != filters_.end()) tilesFilter_.push_back(found->second);
}

// Answers the ids in running order, without those that matched no filter.
std::vector<std::int32_t> LevelBotTileFinder::FilterIds() const {
    std::vector<std::int32_t> ids;
    for (const auto& filter : tilesFilter_) ids.push_back(filter->FilterId());
    return ids;
}

// Joins the staging columns into one new list, passing over null columns.
TileDataList LevelBotTileFinder::GetStagingTiles() const {
    TileDataList tiles;
    for (const auto* column : locator_.LocateService<Dori::IStageDataService>()->GetStagingTiles())
        if (column) tiles.insert(tiles.end(), column->begin(), column->end());
    return tiles;
}

TileCountMap LevelBotTileFinder::GetTileTypeCount(const TileDataList& tiles) {
    return Count(tiles);
}

// Finds the tile to tap, or null when nothing can be tapped. Staging tiles come before board tiles
// among the candidates: two in staging and three highlighted, one of which cannot answer a tap,
// make four. The staging list is also passed on by itself, so the filters can tell the two kinds
// apart.
TileDataPtr LevelBotTileFinder::TryFindTile() {
    staging_.clear();
    for (const auto* column : locator_.LocateService<Dori::IStageDataService>()->GetStagingTiles())
        if (column) staging_.insert(staging_.end(), column->begin(), column->end());
    // Only the open tiles a tap is taken on: a tile held by sand or grass would be refused again
    // and again while the board stays as it is.
    TileDataList chessboard = locator_.LocateService<Dori::ITileDataService>()->GetHighlightTiles();
    std::erase_if(chessboard, [](const TileDataPtr& tile) {
        return !tile || !GamePlayer::Data::Handlers::Helper::TileTapRules::CanAnswerTap(*tile);
    });
    const TileDataList bag = locator_.LocateService<Dori::IBagDataService>()->GetBagTiles();
    candidates_.assign(staging_.begin(), staging_.end());
    candidates_.insert(candidates_.end(), chessboard.begin(), chessboard.end());
    if (candidates_.empty()) {
        LogFilter("AutoRunBot Filter error canSelectTiles empty");
        staging_.clear();
        return nullptr;
    }
    // Counts the filters run for this tap; it stays 0 when there was a single candidate from the
    // start.
    filteredCount_ = 0;
    // Has to come before the filters: the board may have changed since the last tap, and within a
    // search CoveredBy takes its lists as settled.
    coveredTiles_->BeginSearch();
    for (const auto& filter : tilesFilter_) {
        // Once one tile is left the remaining filters are skipped, so the random one draws no
        // number.
        if (candidates_.size() == 1) break;
        filter->FilterTiles(candidates_, staging_, chessboard, bag);
        ++filteredCount_;
    }
    // More than one tile is left when the chosen order has no filter that settles on one, for
    // example "5" alone with two tiles of the commonest kind. That is logged and the first
    // candidate is taken. No filter empties a list that had tiles, and the calls below on the
    // front element rely on that.
    if (candidates_.size() != 1) {
        std::string message = "AutoRunBot Filter Fail canSelectTiles count: ";
        message += std::to_string(candidates_.size());
        LogFilter(message);
    }
    // No tile outlives the tap in the lists, which keep only their room.
    TileDataPtr chosen = candidates_.front();
    candidates_.clear();
    staging_.clear();
    return chosen;
}

}  // namespace Corvane::LevelBot
