/*
 * Gathers the normal tiles from board, staging and tray, settles on one target id, and returns
 * that id's tiles with the best picks in front. Both strategies end in KeepAndSort and differ in
 * how they gather and choose. The gathering order matters twice: the first gathered tile supplies
 * the fallback id, and tiles the sort holds equal stay in the order they were gathered. No state
 * is kept between calls, so each call reads the services afresh.
 */
#include "board/boosters/skill_strategies.h"

#include <algorithm>

#include "board/core/tile_count_helper.h"
#include "board/services/bag_service.h"
#include "board/services/stage_service.h"
#include "board/services/tile_service.h"

namespace Corvane::GamePlayer::Data::Handlers::Skill::Strategies {

using Corvane::Data::TileDataList;
using Corvane::Data::TileDataPtr;
using IServices::Dori::IBagDataService;
using IServices::Dori::IStageDataService;
using IServices::Dori::ITileDataService;
using QxLib::Basic::Pattern::ServiceLocator;

namespace {

void AppendNormal(TileDataList& into, const TileDataList& from) {
    for (const auto& tile : from)
        if (tile->IsNormalTile()) into.push_back(tile);
}

TileDataList BoardTiles(ServiceLocator& locator) {
    TileDataList list;
    AppendNormal(list, locator.LocateService<ITileDataService>()->GetLevelPlayData().TileDatas());
    return list;
}

TileDataList StageTiles(ServiceLocator& locator) {
    TileDataList list;
    for (auto* column : locator.LocateService<IStageDataService>()->GetStagingTiles())
        AppendNormal(list, *column);
    return list;
}

TileDataList TrayTiles(ServiceLocator& locator) {
    TileDataList list;
    AppendNormal(list, locator.LocateService<IBagDataService>()->GetBagTiles());
    return list;
}

void Append(TileDataList& into, const TileDataList& more) {
    into.insert(into.end(), more.begin(), more.end());
}

// The tiles of the id, uncovered first, then covered from the highest layer down.
TileDataList KeepAndSort(const TileDataList& gathered, std::int32_t targetId) {
    TileDataList kept;
    for (const auto& tile : gathered)
        if (tile->TileId() == targetId) kept.push_back(tile);
    // Two uncovered tiles compare equal, so the stable sort leaves them in gathering order.
    // Covered Z 1, uncovered, covered Z 4 becomes uncovered, Z 4, Z 1.
    std::stable_sort(kept.begin(), kept.end(), [](const TileDataPtr& a, const TileDataPtr& b) {
        if (a->HasCover() != b->HasCover()) return !a->HasCover();
        if (a->HasCover()) return a->Z() > b->Z();
        return false;
    });
    return kept;
}

}  // namespace

TileDataList SkillBombDefaultStrategy::GetExplodeTiles(ServiceLocator& locator) {
    TileDataList gathered = BoardTiles(locator);
    Append(gathered, StageTiles(locator));
    Append(gathered, TrayTiles(locator));
    if (gathered.empty()) return {};
    TileCountMap open;
    // A covered tile adds 0, so an id with two uncovered and five covered tiles loses to one with
    // three uncovered.
    for (const auto& tile : gathered) AddCount(open, tile->TileId(), tile->HasCover() ? 0 : 1);
    std::int32_t target = gathered.front()->TileId();
    std::int32_t best = 0;
    for (const auto& [id, count] : open) {
        // The strict comparison lets the first id met win a tie. If no tile is uncovered, no count
        // exceeds 0 and the first gathered tile's id stays the target.
        if (count > best) {
            best = count;
            target = id;
        }
    }
    return KeepAndSort(gathered, target);
}

TileDataList SkillBagBombDefaultStrategy::GetExplodeTiles(ServiceLocator& locator) {
    // The tray comes first, so without a usable pair the target is the id of the first normal tray
    // tile, if there is one.
    TileDataList gathered = TrayTiles(locator);
    Append(gathered, BoardTiles(locator));
    Append(gathered, StageTiles(locator));
    if (gathered.empty()) return {};
    std::int32_t target = gathered.front()->TileId();
    for (const auto& [id, count] : locator.LocateService<IBagDataService>()->GetTileCountInfo()) {
        if (count != 2) continue;
        const std::int32_t pairId = id;
        // The pair's id must occur among the gathered normal tiles, or KeepAndSort would return an
        // empty list.
        if (std::any_of(gathered.begin(), gathered.end(),
                        [&](const TileDataPtr& tile) { return tile->TileId() == pairId; })) {
            target = id;
            break;
        }
    }
    return KeepAndSort(gathered, target);
}

}  // namespace Corvane::GamePlayer::Data::Handlers::Skill::Strategies
