#pragma once
// The board tile service: the only way the rules change the current part's board, so that the
// grid and cover bookkeeping and the service's sets of uncovered and debuffed tiles stay in step.
// It also keeps the history of how many normal tiles lay open after each tap.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/config/vector2_int.h"
#include "board/core/game_services.h"
#include "board/core/i_tile_service.h"
#include "board/core/tile_count_helper.h"
#include "board/data/level_play_data.h"
#include "board/data/tile_data.h"
#include "board/services/tile_collection_proxy.h"
#include "board/services/tile_placement.h"

namespace Corvane::GamePlayer::Data {

namespace Services::Dori {

class TileService final : public IServices::Dori::ITileDataService, public IServices::Dori::ITileViewService {
public:
    // The board of the part, registered with the sets from its last tile to its first.
    TileService(const LevelPlayDataList& levelPlayDatas, std::int32_t partIndex,
                IServices::Game::IGameDataService& gameDataService, IServices::Game::ILevelRandom& random);

    Corvane::Data::LevelPlayData& GetLevelPlayData() override { return *levelPlayData_; }
    const LevelPlayDataList& GetLevelPlayDatas() const override { return levelPlayDatas_; }
    const std::string& GetNormalTileHistory() const override { return normalTileHistory_; }
    Corvane::Data::TileDataList GetDebuffTiles() const override { return tiles_.Debuffed().ToList(); }
    Corvane::Data::TileDataList GetHighlightTiles() const override { return tiles_.Highlighted().ToList(); }
    Corvane::Data::TileDataList GetHighlightNormalTiles() const override;
    Corvane::Data::TileDataList GetHighlightBlockerTiles() const override;
    Corvane::Data::TileDataList GetHighlightNormalDebuffTiles() const override;
    Corvane::Data::TileDataList GetHighlightBlockerDebuffTiles() const override;
    bool AnyHighlightTile(const std::function<bool(const Corvane::Data::TileData&)>& test) const override;
    bool CanDropCoin() const override;

    void UpdateHighlightNormalTiles() override;
    AddTilesResult AddTilesToLevelPlayDataOnOldTilePosition(
        const TileCountMap& addInfo, const Corvane::Data::TileDataPtr& oldTile) override;
    AddTilesResult AddTilesToLevelPlayDataOnRandomPosition(const TileCountMap& addInfo) override;
    AddTilesResult AddTilesToLevelPlayDataOnHighlightTiles(const TileCountMap& addInfo) override;
    Corvane::Data::TileChange MoveTileDataToNewPosition(const Corvane::Data::TileDataPtr& tile,
                                                        Vector2Int cell) override;
    Corvane::Data::TileChange RemoveTilesFromLevelPlayData(const Corvane::Data::TileDataPtr& tile) override;
    Corvane::Data::TileChange AddTileToLevelPlayData(const Corvane::Data::TileDataPtr& tile) override;
    bool TransformTile(const Corvane::Data::TileDataPtr& tile, std::int32_t toTileId) override;
    bool TransformTileStatus(const Corvane::Data::TileDataPtr& tile, std::int32_t toStatusId) override;
    void RemoveTileDebuff(const Corvane::Data::TileDataPtr& tile) override;
    void AddTowerData(Vector2Int cell, std::int32_t direction) override;
    bool HasBesideNormalTile(const Corvane::Data::TileData& tile) const override;
    void ExchangeTilePosAndTower(const Corvane::Data::TileDataPtr& tile1,
                                 const Corvane::Data::TileDataPtr& tile2) override;
    Corvane::Data::TileDataList UpdateTowerLeaveTile(const Corvane::Data::TileData& tile) override;

    // The two halves of an exchange.
    void ExchangeTileTempRemove(const Corvane::Data::TileDataPtr& tile1,
                                const Corvane::Data::TileDataPtr& tile2);
    void ExchangeTileTempAddBack(const Corvane::Data::TileDataPtr& tile1,
                                 const Corvane::Data::TileDataPtr& tile2);

    // Where added tiles go (tests may put in a placement of their own).
    void SetPlacement(std::unique_ptr<ITilePlacement> placement) { placement_ = std::move(placement); }

    // Fast reads of the uncovered set for the hot paths of the pass.
    const TileSlotSet& HighlightSet() const { return tiles_.Highlighted(); }

private:
    Corvane::Data::TileChange DoAddTile(const Corvane::Data::TileDataPtr& tile);
    Corvane::Data::TileChange DoRemoveTile(const Corvane::Data::TileDataPtr& tile);
    AddTilesResult AddTiles(const TileCountMap& addInfo, const Corvane::Data::TileDataPtr& oldTile,
                            bool onHighlightTiles);

    IServices::Game::IGameDataService& gameDataService_;
    const LevelPlayDataList& levelPlayDatas_;
    Corvane::Data::LevelPlayData* levelPlayData_;
    std::unique_ptr<ITilePlacement> placement_;
    TileCollectionProxy tiles_;
    std::string normalTileHistory_;
};

}  // namespace Services::Dori
}  // namespace Corvane::GamePlayer::Data
