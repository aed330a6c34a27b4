/*
 * Finds the next tile a guide should point at, given the tiles in the tray and those that can
 * still be tapped. The overload without arguments gathers the three inputs from the current game's
 * view services and hands them to the other, which works on its arguments alone. That one tries
 * the tray's pairs first and turns to the tray's magic tile only when no pair can be completed.
 */
#include "play/guides/beginner_guide_helper.h"

#include <algorithm>
#include <cstdint>

#include "board/core/i_bag_service.h"
#include "board/core/i_stage_service.h"
#include "board/core/i_tile_service.h"
#include "board/data/tile_type_values.h"
#include "play/view/current_game.h"

namespace Corvane::GamePlayer::Guide {

namespace {

using Corvane::Data::TileDataList;
using Corvane::Data::TileDataPtr;
using Corvane::Data::TileTypeValues;

// The first tile of the id in the list, else the last magic tile seen in it.
TileDataPtr FindIn(const TileDataList& tiles, std::int32_t tileId) {
    // Kept only as a fallback, so an exact match later in the list still wins. With tiles 9,
    // magic, 4, a search for 4 gives the 4, while a search for 6 gives the magic tile.
    TileDataPtr magic;
    for (const auto& tile : tiles) {
        if (!tile) continue;
        if (tile->TileId() == tileId) return tile;
        if (tile->TileId() == TileTypeValues::MagicTileId) magic = tile;
    }
    return magic;
}

// A magic tile on the board is taken before an exact match on top of a column.
TileDataPtr FindTileToTap(const TileDataList& board, const TileDataList& stagingTops, std::int32_t tileId) {
    if (auto found = FindIn(board, tileId)) return found;
    return FindIn(stagingTops, tileId);
}

}  // namespace

std::optional<MatchingTile> BeginnerGuideHelper::GetMatchingTile(
    const TileDataList& bag, const TileDataList& boardTiles,
    const std::vector<TileDataList>& stagingColumns) {
    // Only the last tile of a staging column can be tapped, so the tiles beneath it are never
    // offered.
    TileDataList tops;
    for (const auto& column : stagingColumns)
        if (!column.empty()) tops.push_back(column.back());

    // Pairs in order of their first tile in the tray.
    std::vector<std::int32_t> pairIds;
    for (const auto& tile : bag) {
        if (!tile) continue;
        const std::int32_t id = tile->TileId();
        if (std::find(pairIds.begin(), pairIds.end(), id) != pairIds.end()) continue;
        const auto same = std::count_if(bag.begin(), bag.end(),
                                        [id](const TileDataPtr& t) { return t && t->TileId() == id; });
        // Exactly two: a single tile or a group of three or more is not a pair. A tray of 5, 7, 5,
        // 7, 8 gives 5, 7.
        if (same == 2) pairIds.push_back(id);
    }
    // The earliest pair with a tile to tap wins, even if a later pair has its match on the board
    // and this one only on a column.
    for (const std::int32_t id : pairIds) {
        if (auto found = FindTileToTap(boardTiles, tops, id)) {
            TileDataList pair;
            for (const auto& t : bag)
                if (t && t->TileId() == id) pair.push_back(t);
            return MatchingTile{std::move(found), std::move(pair)};
        }
    }

    const auto magic = std::find_if(bag.begin(), bag.end(), [](const TileDataPtr& t) {
        return t && t->TileId() == TileTypeValues::MagicTileId;
    });
    if (magic == bag.end()) return std::nullopt;
    for (const auto& tile : bag) {
        if (!tile) continue;
        if (auto found = FindTileToTap(boardTiles, tops, tile->TileId()))
            return MatchingTile{std::move(found), TileDataList{*magic, tile}};
    }
    return std::nullopt;
}

std::optional<MatchingTile> BeginnerGuideHelper::GetMatchingTile() {
    auto* game = View::CurrentGame::Find();
    if (!game) return std::nullopt;
    using namespace GamePlayer::Data::IServices::Dori;
    auto* bag = game->GetViewService<IBagViewService>();
    auto* tiles = game->GetViewService<ITileViewService>();
    auto* stage = game->GetViewService<IStageViewService>();
    std::vector<TileDataList> columns;
    for (const auto* column : stage->GetStagingTiles())
        if (column) columns.push_back(*column);
    return GetMatchingTile(bag->GetBagTiles(), tiles->GetHighlightTiles(), columns);
}

}  // namespace Corvane::GamePlayer::Guide
