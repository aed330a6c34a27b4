/*
 * Answers the board's geometry questions from the cells' tile lists and top layers: which tiles
 * are covered, on which layer a tile fits, where there is room and which tiles can gain or lose a
 * debuff. Most answers walk a tile's footprint, the cells it occupies around its anchor, and skip
 * cells without a record. Only ChangeCoverStatus changes tiles; the other methods read.
 */
#include "board/data/helper.h"

#include <array>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "board/data/level_play_data.h"

namespace Corvane::Data {
namespace {

// Throws UnknownTileModel for a board without models, so the size checks below need a board that
// has them.
Vector2Int ModelSize(const LevelPlayData& board, std::int32_t tileId) {
    if (!board.Models()) throw Config::UnknownTileModel(tileId);
    return board.Models()->GetTileModel(tileId)->Size;
}

// Calls f(cell) for each footprint cell of `size` at `anchor` that lies inside the grid and has a
// record; stops when f returns true and answers whether it did.
template <class F>
bool AnyFootprintCell(const LevelPlayData& board, Vector2Int anchor, Vector2Int size, F f) {
    for (const auto& offset : Helper::GetOccupiedGrids(size)) {
        if (GridData* cell = board.GetGrid(anchor.x + offset.x, anchor.y + offset.y)) {
            if (f(*cell)) return true;
        }
    }
    return false;
}

// Coordinates are 64-bit so that a caller's x + 1 can't overflow. Places outside the level and
// cells without a record count as empty. The width and height themselves still lie inside the
// grid, as in IsGridValid.
bool IsCellEmpty(const LevelPlayData& board, std::int64_t x, std::int64_t y) {
    if (x < 0 || y < 0 || x > board.LevelWidth() || y > board.LevelHeight()) return true;
    GridData* cell = board.GetGrid(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y));
    return cell == nullptr || cell->MaxZ() == GridData::EmptyZ;
}

// The one cell the debuff finders look at: the anchor moved by the footprint's first offset.
GridData* FinderCell(const LevelPlayData& board, Vector2Int cell, Vector2Int size) {
    // Size {1, 1} gives the anchor itself; size {2, 2} at (5, 5) gives (4, 4).
    std::int64_t x = static_cast<std::int64_t>(cell.x) + 1 - size.x;
    std::int64_t y = static_cast<std::int64_t>(cell.y) + 1 - size.y;
    if (x < 0 || y < 0 || x > board.LevelWidth() || y > board.LevelHeight()) return nullptr;
    return board.GetGrid(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y));
}

Vector2Int DebuffSize(const DebuffData& debuff) {
    return debuff.GetDebuffModel() ? debuff.GetDebuffModel()->Size : Vector2Int{1, 1};
}

}  // namespace

namespace {

// A side of n spans 2n cells, from 1 - n to n: size {1, 1} gives offsets 0 and 1 each way, four
// cells, and a side of 2 gives -1 to 2. A side of 0 gives an empty list, which GetOccupiedGrids
// relies on for its [0][0] entry.
std::vector<Vector2Int> Footprint(Vector2Int size) {
    std::vector<Vector2Int> offsets;
    for (std::int32_t i = 1 - size.x; i <= size.x; ++i) {
        for (std::int32_t k = 1 - size.y; k <= size.y; ++k) offsets.push_back({i, k});
    }
    return offsets;
}

// Every size a tile has, made once before first use, so that lookups need no lock.
constexpr std::int32_t kTabledSize = 8;
using FootprintTable = std::array<std::array<std::vector<Vector2Int>, kTabledSize>, kTabledSize>;

const FootprintTable& Footprints() {
    static const FootprintTable table = [] {
        FootprintTable made;
        for (std::int32_t x = 0; x < kTabledSize; ++x)
            for (std::int32_t y = 0; y < kTabledSize; ++y) made[x][y] = Footprint({x, y});
        return made;
    }();
    return table;
}

}  // namespace

const std::vector<Vector2Int>& Helper::GetOccupiedGrids(Vector2Int size) {
    // A side of zero or less covers nothing.
    if (size.x <= 0 || size.y <= 0) return Footprints()[0][0];
    if (size.x < kTabledSize && size.y < kTabledSize) return Footprints()[size.x][size.y];
    // Larger sizes are rare: kept in a map whose entries never move, shared by every game.
    static std::mutex lock;
    static std::map<std::pair<std::int32_t, std::int32_t>, std::vector<Vector2Int>> larger;
    std::lock_guard guard(lock);
    // The entry is filled under the lock and not changed afterwards, so the returned reference can
    // be read once the lock is released.
    auto [it, added] = larger.try_emplace({size.x, size.y});
    if (added) it->second = Footprint(size);
    return it->second;
}

// Call it once the cells already show the tile added or removed, because cover is decided from
// their MaxZ. It gathers the tiles in the footprint whose cover may change, works out each one's
// cover over its own footprint, then sets it and returns the tiles that changed.
TileDataList Helper::ChangeCoverStatus(const LevelPlayData& board, const TileDataPtr& tile, bool added) {
    // Scratch kept between calls: a tap must not allocate for it. The cells' lists do not change
    // during the call, so pointers into them stay valid.
    thread_local std::vector<const TileDataPtr*> candidates;
    candidates.clear();
    auto taken = [&](const TileData* t) {
        for (const auto* c : candidates) {
            if (c->get() == t) return true;
        }
        return false;
    };
    // The new tile may itself have been put under others, so it is a candidate whatever its cover
    // says now.
    if (added) candidates.push_back(&tile);
    for (const auto& offset : GetOccupiedGrids(tile->GetSize())) {
        GridData* cell = board.GetGrid(tile->X() + offset.x, tile->Y() + offset.y);
        if (!cell) continue;
        const auto& tiles = cell->AssociatedTiles;
        for (auto it = tiles.rbegin(); it != tiles.rend(); ++it) {
            const TileDataPtr& t = *it;
            // An added tile can only cover others and a removed one only uncover them, so tiles
            // already in that state are skipped. A tile spans several cells and turns up in more
            // than one of them, so it is taken once.
            if (t->HasCover() == added || taken(t.get())) continue;
            candidates.push_back(&t);
        }
    }
    // Decided first and set after, so the list is made once at its size. Setting a tile's cover
    // changes no cell, so deciding all before setting any gives the same answers.
    thread_local std::vector<bool> covers;
    covers.clear();
    std::size_t changes = 0;
    // Runs in the same direction as the setting loop below, because covers is matched to
    // candidates by position. The returned list follows this order too, with an added tile last if
    // its cover changed.
    for (auto it = candidates.rbegin(); it != candidates.rend(); ++it) {
        const TileData& c = ***it;
        std::int32_t top = 0;
        for (const auto& offset : GetOccupiedGrids(c.GetSize())) {
            if (GridData* cell = board.GetGrid(c.X() + offset.x, c.Y() + offset.y)) {
                if (cell->MaxZ() > top) top = cell->MaxZ();
            }
        }
        // One higher cell is enough: a tile at Z 1 over cells with tops 1, 1, 3 and 1 is covered.
        // When the highest top equals its own Z, nothing lies above it.
        covers.push_back(c.Z() < top);
        changes += c.HasCover() != covers.back();
    }
    TileDataList changed;
    if (changes == 0) return changed;
    changed.reserve(changes);
    std::size_t i = 0;
    for (auto it = candidates.rbegin(); it != candidates.rend(); ++it, ++i) {
        if ((**it)->SetCover(covers[i])) changed.push_back(**it);
    }
    return changed;
}

bool Helper::IsGridValid(std::int32_t x, std::int32_t y, const LevelPlayData& board) {
    return x >= 0 && y >= 0 && x <= board.LevelWidth() && y <= board.LevelHeight();
}

// The new tile rests on the highest top under its footprint: tops 2 and 0 give layer 3. With no
// cell inside the grid the answer is 0. A stack uses its fixed base size, so tileId isn't looked
// up for it.
std::int32_t Helper::GetNextPositionZToAddForPositionXY(const LevelPlayData& board, Vector2Int cell,
                                                        bool isStack, std::int32_t tileId) {
    Vector2Int size = isStack ? StackBaseSize : ModelSize(board, tileId);
    std::int32_t best = GridData::EmptyZ;
    bool any = false;
    AnyFootprintCell(board, cell, size, [&](const GridData& g) {
        any = true;
        if (g.MaxZ() > best) best = g.MaxZ();
        return false;
    });
    return any ? best + 1 : 0;
}

// Looks at this one cell, not a footprint; EmptyZ when the cell has no record.
std::int32_t Helper::GetNextPositionZToRemoveForPositionXY(const LevelPlayData& board, Vector2Int cell) {
    GridData* g = board.GetGrid(cell.x, cell.y);
    return g ? g->MaxZ() : GridData::EmptyZ;
}

// Finds the lowest layer free across the whole footprint: with layers 0 and 2 taken, the top
// answer is 3 but the gap at 1 is returned. Without a gap the tile goes on top, as a stack does
// without a search.
std::int32_t Helper::GetMinInsertZToPositionXY(const LevelPlayData& board, Vector2Int cell, bool isStack,
                                               std::int32_t tileId) {
    std::int32_t n = GetNextPositionZToAddForPositionXY(board, cell, isStack, tileId);
    if (isStack) return n;
    Vector2Int size = ModelSize(board, tileId);
    for (std::int32_t layer = 0; layer < n; ++layer) {
        bool occupied = AnyFootprintCell(board, cell, size, [&](const GridData& g) {
            for (const auto& t : g.AssociatedTiles) {
                if (t->Z() == layer) return true;
            }
            return false;
        });
        if (!occupied) return layer;
    }
    return n;
}

// Checks layer z alone, so tiles above or below don't matter. Cells outside the grid can't refuse
// a tile; whether the position is valid is a separate question for IsGridValid.
bool Helper::CanAddTileOnPosition(const LevelPlayData& board, Vector2Int cell, std::int32_t z,
                                  std::int32_t tileId) {
    return !AnyFootprintCell(board, cell, ModelSize(board, tileId), [&](const GridData& g) {
        for (const auto& t : g.AssociatedTiles) {
            if (t->Z() == z) return true;
        }
        return false;
    });
}

// A limiting tile counts at any depth in the footprint's cells, not just on top.
bool Helper::HasStackUpLimitForPosition(const LevelPlayData& board, Vector2Int cell, std::int32_t tileId) {
    return AnyFootprintCell(board, cell, ModelSize(board, tileId), [&](const GridData& g) {
        for (const auto& t : g.AssociatedTiles) {
            const auto& model = t->GetModel();
            if (model && (model->StackLimit == Config::StackLimit::Up ||
                          model->StackLimit == Config::StackLimit::Both)) {
                return true;
            }
        }
        return false;
    });
}

// Finds anchors where a 1 x 1 tile's four cells are empty. Places in one column don't overlap, but
// those of neighbouring columns can, so filling one may use up another. Cells beyond the level
// count as empty, so a place may reach over the edge.
std::vector<Vector2Int> Helper::GetEmptyPositions(const LevelPlayData& board) {
    std::vector<Vector2Int> result;
    for (std::int64_t x = board.MinX(); x <= board.MaxX(); ++x) {
        std::int64_t y = board.MinY();
        while (y <= board.MaxY()) {
            if (!IsCellEmpty(board, x, y) || !IsCellEmpty(board, x + 1, y)) {
                y += 1;
                continue;
            }
            if (IsCellEmpty(board, x, y + 1) && IsCellEmpty(board, x + 1, y + 1)) {
                result.push_back({static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)});
            }
            // Right after a place is found, as well as when row y + 1 is blocked, that row can't
            // start another, so both are passed. In a free column from 0 to 5 the places start at
            // 0, 2 and 4.
            y += 2;
        }
    }
    return result;
}

TileDataPtr Helper::GetNextTileDataToRemoveDebuffForPositionXY(const LevelPlayData& board, Vector2Int cell) {
    GridData* g = FinderCell(board, cell, {1, 1});
    if (!g) return nullptr;
    // The cell can also list tiles anchored elsewhere that reach into it, so the anchor is
    // compared too. The first uncovered match is returned.
    for (const auto& t : g->AssociatedTiles) {
        if (!t->HasCover() && t->DebuffDataIndex() != TileData::NoDebuffDataIndex && t->X() == cell.x &&
            t->Y() == cell.y) {
            return t;
        }
    }
    return nullptr;
}

// The counterpart for laying a debuff: uncovered normal or blocker tiles anchored here that carry
// none. The debuff's size picks the cell to look in, {1, 1} when it has no model.
TileDataList Helper::GetNextTileDataToDebuffForPositionXY(const LevelPlayData& board, Vector2Int cell,
                                                          const DebuffData& debuff) {
    TileDataList tiles;
    GridData* g = FinderCell(board, cell, DebuffSize(debuff));
    if (!g) return tiles;
    for (const auto& t : g->AssociatedTiles) {
        if (!t->HasCover() && t->DebuffDataIndex() == TileData::NoDebuffDataIndex &&
            (t->IsNormalTile() || t->IsBlockerTile()) && t->X() == cell.x && t->Y() == cell.y) {
            tiles.push_back(t);
        }
    }
    return tiles;
}

// The layer takes the place of the cover test, so a covered tile at z is found as well.
TileDataList Helper::GetNextTileDataToDebuffForPositionXYZ(const LevelPlayData& board, Vector2Int cell,
                                                           std::int32_t z, const DebuffData& debuff) {
    TileDataList tiles;
    GridData* g = FinderCell(board, cell, DebuffSize(debuff));
    if (!g) return tiles;
    for (const auto& t : g->AssociatedTiles) {
        if (t->X() == cell.x && t->Y() == cell.y && t->Z() == z &&
            t->DebuffDataIndex() == TileData::NoDebuffDataIndex &&
            (t->IsNormalTile() || t->IsBlockerTile())) {
            tiles.push_back(t);
        }
    }
    return tiles;
}

}  // namespace Corvane::Data
