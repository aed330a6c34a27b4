#pragma once
// How the tower re-deal picks the hidden tile that takes the tower's new top place: one that helps
// (its id already lies twice in the tray, or in the tray and on the surface) or one that does not
// (its id matches nothing visible).
#include <cstdint>
#include <unordered_map>
#include <unordered_set>

#include "board/data/tile_data.h"
#include "board/services/bag_service.h"
#include "board/services/stage_service.h"
#include "board/services/tile_service.h"

namespace Corvane::GamePlayer::Data::Handlers::TowerRandom {

class TowerRandomStrategy {
public:
    TowerRandomStrategy(IServices::Dori::IBagDataService& bag, IServices::Dori::ITileDataService& tiles,
                        IServices::Dori::IStageDataService& stage)
        : BagDataService(bag), _tileDataService(tiles), _stageDataService(stage) {}
    virtual ~TowerRandomStrategy() = default;

    // The exchange tile among the candidates, in their order; null when none fits.
    virtual Corvane::Data::TileDataPtr GetExchangeTile(const Corvane::Data::TileDataList& candidates,
                                                       const Corvane::Data::TileTowerDataPtr& clickTower) = 0;

protected:
    // The uncovered board tiles off the tapped tower, and the last tile of each staging column.
    Corvane::Data::TileDataList ConfigHighlightTiles(const Corvane::Data::TileTowerDataPtr& clickTower);

    IServices::Dori::IBagDataService& BagDataService;
    IServices::Dori::ITileDataService& _tileDataService;
    IServices::Dori::IStageDataService& _stageDataService;
};

class TowerRandomStrategyHelp final : public TowerRandomStrategy {
public:
    using TowerRandomStrategy::TowerRandomStrategy;
    Corvane::Data::TileDataPtr GetExchangeTile(const Corvane::Data::TileDataList& candidates,
                                               const Corvane::Data::TileTowerDataPtr& clickTower) override;

private:
    std::unordered_map<std::int32_t, std::int32_t> _highlightTileCountInfo;
    std::unordered_map<std::int32_t, std::int32_t> _bagTileCountInfo;
};

class TowerRandomStrategyNotHelp final : public TowerRandomStrategy {
public:
    using TowerRandomStrategy::TowerRandomStrategy;
    Corvane::Data::TileDataPtr GetExchangeTile(const Corvane::Data::TileDataList& candidates,
                                               const Corvane::Data::TileTowerDataPtr& clickTower) override;

private:
    std::unordered_set<std::int32_t> _highlightTileIds;
    std::unordered_set<std::int32_t> _bagTileIds;
};

}  // namespace Corvane::GamePlayer::Data::Handlers::TowerRandom
