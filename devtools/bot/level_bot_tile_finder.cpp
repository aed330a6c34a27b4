#include "devtools/bot/level_bot_tile_finder.h"

#include <algorithm>
#include <charconv>
#include <set>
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

std::int32_t* CountOf(TileCountMap& counts, std::int32_t id) {
    for (auto& [key, count] : counts)
        if (key == id) return &count;
    return nullptr;
}

// Counts of `tiles` per id, in order of first appearance; with `only`, just the ids it holds.
TileCountMap Count(const TileDataList& tiles, const TileCountMap* only = nullptr) {
    TileCountMap counts;
    for (const auto& tile : tiles) {
        if (only && !std::any_of(only->begin(), only->end(),
                                 [&](const auto& e) { return e.first == tile->TileId(); }))
            continue;
        if (auto* count = CountOf(counts, tile->TileId()))
            ++*count;
        else
            counts.emplace_back(tile->TileId(), 1);
    }
    return counts;
}

// A few tile ids, asked for membership only; a board has few kinds, so a list beats a tree.
class IdSet {
public:
    void insert(std::int32_t id) {
        if (!count(id)) ids_.push_back(id);
    }
    bool count(std::int32_t id) const { return std::find(ids_.begin(), ids_.end(), id) != ids_.end(); }
    bool empty() const { return ids_.empty(); }

private:
    std::vector<std::int32_t> ids_;
};

IdSet IdsCounted(const TileCountMap& counts, std::int32_t wanted) {
    IdSet ids;
    for (const auto& [id, count] : counts)
        if (count == wanted) ids.insert(id);
    return ids;
}

IdSet IdsOfMost(const TileCountMap& counts) {
    std::int32_t most = 0;
    for (const auto& entry : counts) most = std::max(most, entry.second);
    return IdsCounted(counts, most);
}

TileDataList WithIds(const TileDataList& tiles, const IdSet& ids) {
    TileDataList kept;
    for (const auto& tile : tiles)
        if (ids.count(tile->TileId())) kept.push_back(tile);
    return kept;
}

bool AnyWithId(const TileDataList& tiles, const IdSet& ids) {
    return std::any_of(tiles.begin(), tiles.end(),
                       [&](const TileDataPtr& t) { return ids.count(t->TileId()); });
}

void AddOnce(TileDataList& list, const TileDataPtr& tile) {
    if (std::find(list.begin(), list.end(), tile) == list.end()) list.push_back(tile);
}

class AlreadyTwoInBagLevelBotTilesFilter final : public ILevelBotTilesFilter {
public:
    std::string FilterName() const override { return "AlreadyTwoInBag"; }
    std::int32_t FilterId() const override { return 7; }
    TileDataList FilterTiles(const TileDataList& canSelect, const TileDataList&, const TileDataList&,
                             const TileDataList& bag) override {
        const TileCountMap candidateIds = Count(canSelect);
        const TileCountMap counts = Count(bag, &candidateIds);
        if (counts.empty()) return canSelect;
        const auto ids = IdsCounted(counts, 2);
        if (ids.empty()) return canSelect;
        TileDataList filtered = WithIds(canSelect, ids);
        if (filtered.empty()) {
            LogFilter("AutoRunBot FilterTilesByStrategy4 filteredTiles empty");
            return canSelect;
        }
        return filtered;
    }
};

class CoveredButInBagLevelBotTilesFilter final : public ILevelBotTilesFilter {
public:
    explicit CoveredButInBagLevelBotTilesFilter(std::shared_ptr<CoveredTilesHelper> helper)
        : helper_(std::move(helper)) {}
    std::string FilterName() const override { return "CoveredButInBag"; }
    std::int32_t FilterId() const override { return 6; }
    TileDataList FilterTiles(const TileDataList& canSelect, const TileDataList& staging, const TileDataList&,
                             const TileDataList& bag) override {
        if (bag.empty()) return canSelect;
        const TileCountMap counts = Count(bag);
        const auto groups = helper_->GetCoveredButCanBeSeenTileGroup(canSelect, staging);
        if (groups.empty()) return canSelect;
        TileDataList collected;
        if (const auto twos = IdsCounted(counts, 2); !twos.empty()) {
            for (const auto& [top, covered] : groups)
                if (AnyWithId(*covered, twos)) AddOnce(collected, top);
            if (!collected.empty()) return collected;
        }
        if (const auto ones = IdsCounted(counts, 1); !ones.empty()) {
            for (const auto& [top, covered] : groups)
                if (ones.count(top->TileId()) && AnyWithId(*covered, ones)) AddOnce(collected, top);
        }
        return collected.empty() ? canSelect : collected;
    }

private:
    std::shared_ptr<CoveredTilesHelper> helper_;
};

class MostTypeLevelBotTilesFilter final : public ILevelBotTilesFilter {
public:
    std::string FilterName() const override { return "MostTileTypeCanSelect"; }
    std::int32_t FilterId() const override { return 5; }
    TileDataList FilterTiles(const TileDataList& canSelect, const TileDataList&, const TileDataList&,
                             const TileDataList& bag) override {
        TileCountMap counts = Count(canSelect);
        for (const auto& tile : bag)
            if (auto* count = CountOf(counts, tile->TileId())) ++*count;
        if (counts.empty()) {
            LogFilter("AutoRunBot FilterTilesByStrategy1 tileNumByTileTypeCanSelect empty");
            return canSelect;
        }
        return WithIds(canSelect, IdsOfMost(counts));
    }
};

class MostTypeInBagLevelBotTilesFilter final : public ILevelBotTilesFilter {
public:
    std::string FilterName() const override { return "MostTileTypeCanSelectInBag"; }
    std::int32_t FilterId() const override { return 4; }
    TileDataList FilterTiles(const TileDataList& canSelect, const TileDataList&, const TileDataList&,
                             const TileDataList& bag) override {
        const TileCountMap candidateIds = Count(canSelect);
        const TileCountMap counts = Count(bag, &candidateIds);
        if (counts.empty()) return canSelect;
        TileDataList filtered = WithIds(canSelect, IdsOfMost(counts));
        return filtered.empty() ? canSelect : filtered;
    }
};

class UnCoverMoreLevelBotTilesFilter final : public ILevelBotTilesFilter {
public:
    explicit UnCoverMoreLevelBotTilesFilter(std::shared_ptr<CoveredTilesHelper> helper)
        : helper_(std::move(helper)) {}
    std::string FilterName() const override { return "UnCoverMore"; }
    std::int32_t FilterId() const override { return 3; }
    TileDataList FilterTiles(const TileDataList& canSelect, const TileDataList& staging, const TileDataList&,
                             const TileDataList&) override {
        const auto groups = helper_->GetCoveredButCanBeSeenTileGroup(canSelect, staging);
        if (groups.empty()) return canSelect;
        std::size_t most = 0;
        for (const auto& group : groups) most = std::max(most, group.second->size());
        if (most <= 1) return canSelect;
        TileDataList filtered;
        for (const auto& [top, covered] : groups)
            if (covered->size() == most) filtered.push_back(top);
        return filtered.empty() ? canSelect : filtered;
    }

private:
    std::shared_ptr<CoveredTilesHelper> helper_;
};

class TowerLevelBotTilesFilter final : public ILevelBotTilesFilter {
public:
    std::string FilterName() const override { return "Tower"; }
    std::int32_t FilterId() const override { return 2; }
    TileDataList FilterTiles(const TileDataList& canSelect, const TileDataList&,
                             const TileDataList& chessboard, const TileDataList&) override {
        std::set<std::int32_t> onTower;
        for (const auto& tile : chessboard)
            if (tile->TowerData()) onTower.insert(tile->TileNum());
        if (onTower.empty()) return canSelect;
        TileDataList filtered;
        for (const auto& tile : canSelect)
            if (onTower.count(tile->TileNum())) filtered.push_back(tile);
        return filtered.empty() ? canSelect : filtered;
    }
};

class RandomLevelBotTilesFilter final : public ILevelBotTilesFilter {
public:
    explicit RandomLevelBotTilesFilter(std::int32_t seed) { customRandom_.SetSeed(seed); }
    std::string FilterName() const override { return "Random"; }
    std::int32_t FilterId() const override { return 1; }
    TileDataList FilterTiles(const TileDataList& canSelect, const TileDataList&, const TileDataList&,
                             const TileDataList&) override {
        if (canSelect.empty()) {
            LogFilter("AutoRunBot FilterTilesByRandom canSelectTiles empty", "P2");
            return canSelect;
        }
        if (canSelect.size() == 1) return canSelect;
        const auto index = customRandom_.GetRandom(static_cast<std::int32_t>(canSelect.size()));
        return {canSelect[static_cast<std::size_t>(index) % canSelect.size()]};
    }

private:
    Data::LevelGenerator::CustomRandom customRandom_;
};

}  // namespace

const Data::GridArray& CoveredTilesHelper::Grid() const {
    if (!grid_ || gridRevision_ != locator_.Revision()) {
        grid_ = &locator_.LocateService<Dori::ITileDataService>()->GetLevelPlayData().GridInfo();
        gridRevision_ = locator_.Revision();
        ++search_;
    }
    return *grid_;
}

const CoveredTilesHelper::CellTop& CoveredTilesHelper::TopOfCell(const Data::GridArray& grid, std::int32_t x,
                                                                 std::int32_t y) {
    const auto height = static_cast<std::size_t>(grid.Height());
    const auto cells = static_cast<std::size_t>(grid.Width()) * height;
    if (cellTops_.size() < cells) cellTops_.resize(cells);
    CellTop& top = cellTops_[static_cast<std::size_t>(x) * height + static_cast<std::size_t>(y)];
    if (top.search == search_) return top;
    const TileDataPtr* first = nullptr;
    const TileDataPtr* second = nullptr;
    std::int32_t firstZ = 0;
    std::int32_t secondZ = 0;
    for (const auto& cellTile : grid.At(x, y)->AssociatedTiles) {
        const std::int32_t z = cellTile->Z();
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
    top = CellTop{first, second, search_};
    return top;
}

CoveredTilesHelper::TileGroups CoveredTilesHelper::GetCoveredButCanBeSeenTileGroup(
    const TileDataList& canSelectTiles, const TileDataList& stagingTiles, const TileDataList&) {
    TileGroups groups;
    groups.reserve(canSelectTiles.size());
    for (const auto& tile : canSelectTiles) {
        if (!stagingTiles.empty() &&
            std::find(stagingTiles.begin(), stagingTiles.end(), tile) != stagingTiles.end())
            continue;
        if (tile->TowerData()) continue;
        groups.emplace_back(tile, &CoveredBy(tile));
    }
    return groups;
}

const TileDataList& CoveredTilesHelper::CoveredBy(const TileDataPtr& top) {
    // Boards number their tiles from 1 up, a few hundred of them.
    constexpr std::int32_t kNumberedTiles = 4096;
    Grid();  // a changed grid starts a new search before anything is taken as known
    const std::int32_t num = top->TileNum();
    if (num >= 0 && num < kNumberedTiles) {
        // Made whole at once: the groups handed out keep pointers into it.
        if (coveredByNum_.empty()) coveredByNum_.resize(kNumberedTiles);
        Covered& slot = coveredByNum_[static_cast<std::size_t>(num)];
        if (slot.search == search_ && slot.top == top.get()) return slot.tiles;
        if (slot.search != search_) {
            slot.top = top.get();
            slot.search = search_;
            slot.tiles.clear();
            FindCovered(top, slot.tiles);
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

TileDataList CoveredTilesHelper::GetCoveredButCanBeSeenTiles(const TileDataPtr& top) {
    TileDataList covered;
    FindCovered(top, covered);
    return covered;
}

void CoveredTilesHelper::FindCovered(const TileDataPtr& top, TileDataList& covered) {
    const auto& grid = Grid();
    for (const auto& offset : Footprint(top->GetSize())) {
        const std::int32_t x = top->X() + offset.x;
        const std::int32_t y = top->Y() + offset.y;
        if (!grid.InBounds(x, y) || !grid.At(x, y)) continue;
        const TileDataPtr* highest = nullptr;
        for (const auto& tile : grid.At(x, y)->AssociatedTiles) {
            if (tile == top || (tile->X() == top->X() && tile->Y() == top->Y())) continue;
            if (!highest || tile->Z() > (*highest)->Z()) highest = &tile;
        }
        // A tile found through an earlier cell of the top tile is in already.
        if (!highest || std::find(covered.begin(), covered.end(), *highest) != covered.end()) continue;
        if (CoveredOnlyByTop(grid, **highest, *top)) covered.push_back(*highest);
    }
}

bool CoveredTilesHelper::TileCoveredOnlyByTopTile(const Data::TileData& tile, const Data::TileData& topTile) {
    return CoveredOnlyByTop(Grid(), tile, topTile);
}

const std::vector<Vector2Int>& CoveredTilesHelper::Footprint(Vector2Int size) {
    if (!footprint_ || size.x != footprintSize_.x || size.y != footprintSize_.y) {
        footprint_ = &Data::Helper::GetOccupiedGrids(size);
        footprintSize_ = size;
    }
    return *footprint_;
}

bool CoveredTilesHelper::CoveredOnlyByTop(const Data::GridArray& grid, const Data::TileData& tile,
                                          const Data::TileData& topTile) {
    for (const auto& offset : Footprint(tile.GetSize())) {
        const std::int32_t x = tile.X() + offset.x;
        const std::int32_t y = tile.Y() + offset.y;
        if (!grid.InBounds(x, y) || !grid.At(x, y)) continue;
        const CellTop& top = TopOfCell(grid, x, y);
        if (!top.first) continue;
        if (top.first->get() != &tile &&
            !(top.second && top.second->get() == &tile && top.first->get() == &topTile))
            return false;
    }
    return true;
}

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
        if (piece.empty() || ec != std::errc{} || end != piece.data() + piece.size())
            throw std::invalid_argument("KeyLevelBotStrategy: '" + piece + "' is not a filter id");
        order.push_back(id);
        if (dash == std::string::npos) return order;
        start = dash + 1;
    }
}

LevelBotTileFinder::LevelBotTileFinder(const QxLib::Basic::Pattern::ServiceLocator& locator)
    : locator_(locator) {
    const auto order = ParseFilterOrder();
    coveredTiles_ = std::make_shared<CoveredTilesHelper>(locator_);
    const auto& covered = coveredTiles_;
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

std::vector<std::int32_t> LevelBotTileFinder::FilterIds() const {
    std::vector<std::int32_t> ids;
    for (const auto& filter : tilesFilter_) ids.push_back(filter->FilterId());
    return ids;
}

TileDataList LevelBotTileFinder::GetStagingTiles() const {
    TileDataList tiles;
    for (const auto* column : locator_.LocateService<Dori::IStageDataService>()->GetStagingTiles())
        if (column) tiles.insert(tiles.end(), column->begin(), column->end());
    return tiles;
}

TileCountMap LevelBotTileFinder::GetTileTypeCount(const TileDataList& tiles) {
    return Count(tiles);
}

TileDataPtr LevelBotTileFinder::TryFindTile() {
    const TileDataList staging = GetStagingTiles();
    // Only the open tiles a tap is taken on: a tile held by sand or grass would be refused again
    // and again while the board stays as it is.
    TileDataList chessboard = locator_.LocateService<Dori::ITileDataService>()->GetHighlightTiles();
    std::erase_if(chessboard, [](const TileDataPtr& tile) {
        return !tile || !GamePlayer::Data::Handlers::Helper::TileTapRules::CanAnswerTap(*tile);
    });
    const TileDataList bag = locator_.LocateService<Dori::IBagDataService>()->GetBagTiles();
    TileDataList candidates = staging;
    candidates.insert(candidates.end(), chessboard.begin(), chessboard.end());
    if (candidates.empty()) {
        LogFilter("AutoRunBot Filter error canSelectTiles empty");
        return nullptr;
    }
    filteredCount_ = 0;
    coveredTiles_->BeginSearch();
    for (const auto& filter : tilesFilter_) {
        if (candidates.size() == 1) break;
        candidates = filter->FilterTiles(candidates, staging, chessboard, bag);
        ++filteredCount_;
    }
    if (candidates.size() != 1) {
        std::string message = "AutoRunBot Filter Fail canSelectTiles count: ";
        message += std::to_string(candidates.size());
        LogFilter(message);
    }
    return candidates.front();
}

}  // namespace Corvane::LevelBot
