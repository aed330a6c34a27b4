#pragma once
// The level bot's strategy: the tappable tiles (staging columns first, then the uncovered board
// tiles) narrowed by an ordered chain of filters until one is left. The chain's order is the
// preference "KeyLevelBotStrategy" (filter ids joined by "-"), else 7-6-5-4-3-2-1.
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "board/core/tile_count_helper.h"
#include "board/data/level_play_data.h"
#include "board/data/tile_data.h"
#include "board/generators/custom_random.h"
#include "core/pattern/service_locator.h"

namespace Corvane::LevelBot {

class ILevelBotTilesFilter {
public:
    virtual ~ILevelBotTilesFilter() = default;
    virtual std::string FilterName() const = 0;
    virtual std::int32_t FilterId() const = 0;
    // Narrows `canSelectTiles` in place; leaves it as it is when nothing of it would be left.
    virtual void FilterTiles(Data::TileDataList& canSelectTiles, const Data::TileDataList& stagingTiles,
                             const Data::TileDataList& chessboardTiles,
                             const Data::TileDataList& bagTiles) = 0;
};

// Which tiles one top tile alone partly covers; shared by filters 6 and 3. What it finds is kept
// from tap to tap with the revisions of the cells it was read from, and found again only once
// one of them has changed: a tap changes a few cells of the board.
class CoveredTilesHelper {
public:
    // Top tile (in the candidates asked about) with the tiles it alone partly covers, in
    // candidate order; the lists are the helper's own and stay valid until the next search
    // begins, the groups until the next are asked for.
    using TileGroups = std::vector<std::pair<const Data::TileDataPtr*, const Data::TileDataList*>>;

    explicit CoveredTilesHelper(const QxLib::Basic::Pattern::ServiceLocator& locator) : locator_(locator) {}

    // A new search: the board may have changed since the last.
    void BeginSearch() {
        overflow_.clear();
        grid_ = nullptr;
    }

    const TileGroups& GetCoveredButCanBeSeenTileGroup(const Data::TileDataList& canSelectTiles,
                                                      const Data::TileDataList& stagingTiles,
                                                      const Data::TileDataList& bagTiles = {});
    Data::TileDataList GetCoveredButCanBeSeenTiles(const Data::TileDataPtr& topTile);
    bool TileCoveredOnlyByTopTile(const Data::TileData& tile, const Data::TileData& topTile);

private:
    // The two highest tiles of a cell, the earlier one first on equal layers, as they stand in
    // the cell's list while the cell keeps the revision they were found at.
    struct CellTop {
        const Data::TileDataPtr* first = nullptr;
        const Data::TileDataPtr* second = nullptr;
        std::uint64_t revision = 0;
    };

    // A cell a finding was read from, by its place in the grid's storage, with its revision then
    // (0: there was no cell).
    struct CellSeen {
        const std::unique_ptr<Data::GridData>* slot = nullptr;
        std::uint64_t revision = 0;
    };

    // What one top tile covers, with what it was found from.
    struct Covered {
        const Data::TileData* top = nullptr;
        const Data::GridArray* grid = nullptr;
        // The grid's storage then: while it is the same, so are the places of its cells.
        const std::unique_ptr<Data::GridData>* storage = nullptr;
        std::int32_t width = 0;
        std::int32_t height = 0;
        std::int32_t x = 0;
        std::int32_t y = 0;
        Vector2Int size{};
        std::uint64_t search = 0;  // the last search it was handed out in
        std::vector<CellSeen> seen;
        Data::TileDataList tiles;
    };

    const Data::GridArray& Grid() const;
    // The cell at (x, y) of the grid, null outside it or where there is none; noted in `seen_`
    // while a finding is being made.
    const Data::GridData* Cell(const Data::GridArray& grid, std::int32_t x, std::int32_t y);
    const CellTop& TopOfCell(const Data::GridArray& grid, const Data::GridData& cell, std::int32_t x,
                             std::int32_t y);
    bool CoveredOnlyByTop(const Data::GridArray& grid, const Data::TileData& tile,
                          const Data::TileData& topTile);
    // The cells a tile of that size takes, kept for the last size asked (boards mostly have one).
    const std::vector<Vector2Int>& Footprint(Vector2Int size);
    // The list of `top` for this search, found now when what was found before no longer holds.
    const Data::TileDataList& CoveredBy(const Data::TileDataPtr& top);
    bool StillHolds(const Covered& covered, const Data::GridArray& grid, const Data::TileData& top) const;
    void Find(Covered& covered, const Data::TileDataPtr& top, const Data::GridArray& grid);
    static const std::unique_ptr<Data::GridData>* Storage(const Data::GridArray& grid);
    void FindCovered(const Data::TileDataPtr& top, Data::TileDataList& covered);

    const QxLib::Basic::Pattern::ServiceLocator& locator_;
    // What each top tile covers: by tile number, whose lists keep their room from tap to tap,
    // and the few tiles whose number is out of range or shared in a map of this search.
    std::deque<Covered> coveredByNum_;
    std::unordered_map<const Data::TileData*, Data::TileDataList> overflow_;
    // The board's grid, looked up once per search and again when the services change; a new
    // grid starts a new search.
    mutable const Data::GridArray* grid_ = nullptr;
    mutable std::uint64_t gridRevision_ = 0;
    mutable std::uint64_t search_ = 0;
    // Each cell's two highest tiles, by x * height + y.
    std::vector<CellTop> cellTops_;
    // Where the finding being made notes its cells, once each; null when none is. A cell is
    // noted in the finding whose number it holds, by x * height + y.
    std::vector<CellSeen>* seen_ = nullptr;
    std::vector<std::uint64_t> notedIn_;
    std::uint64_t noting_ = 0;
    TileGroups groups_;
    Vector2Int footprintSize_{};
    const std::vector<Vector2Int>* footprint_ = nullptr;
};

class LevelBotTileFinder {
public:
    // Throws std::invalid_argument when a piece of the stored order is not a decimal integer.
    explicit LevelBotTileFinder(const QxLib::Basic::Pattern::ServiceLocator& locator);

    // Null when there is nothing to tap (logged).
    Data::TileDataPtr TryFindTile();
    Data::TileDataList GetStagingTiles() const;
    static GamePlayer::Data::TileCountMap GetTileTypeCount(const Data::TileDataList& tiles);

    std::int32_t FilteredCount() const { return filteredCount_; }
    std::vector<std::int32_t> FilterIds() const;
    static std::vector<std::int32_t> ParseFilterOrder();

private:
    const QxLib::Basic::Pattern::ServiceLocator& locator_;
    std::shared_ptr<CoveredTilesHelper> coveredTiles_;
    std::map<std::int32_t, std::shared_ptr<ILevelBotTilesFilter>> filters_;
    std::vector<std::shared_ptr<ILevelBotTilesFilter>> tilesFilter_;
    std::int32_t filteredCount_ = 0;
    // Kept from tap to tap for their room.
    Data::TileDataList staging_;
    Data::TileDataList candidates_;
};

}  // namespace Corvane::LevelBot
