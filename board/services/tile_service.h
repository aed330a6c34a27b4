#pragma once
// The board tile service: the only way the rules change the current part's board, so that the
// grid and cover bookkeeping and the service's sets of uncovered and debuffed tiles stay in step.
// It also keeps the history of how many normal tiles lay open after each tap.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "board/config/vector2_int.h"
#include "board/data/level_play_data.h"
#include "board/data/tile_data.h"
#include "board/game/game_services.h"
#include "board/services/tile_collection_proxy.h"
#include "board/services/tile_count_helper.h"
#include "board/services/tile_placement.h"

namespace Corvane::GamePlayer::Data {

using LevelPlayDataList = std::vector<std::unique_ptr<Corvane::Data::LevelPlayData>>;

// Dori added by one request, and the tiles whose cover changed meanwhile.
struct AddTilesResult {
    Corvane::Data::TileDataList AddedTiles;
    Corvane::Data::TileDataList UpdatedTiles;
};

namespace IServices::Dori {

class ITileDataService {
public:
    virtual ~ITileDataService() = default;
    virtual Corvane::Data::LevelPlayData& GetLevelPlayData() = 0;
    virtual Corvane::Data::TileDataList GetDebuffTiles() const = 0;
    virtual Corvane::Data::TileDataList GetHighlightTiles() const = 0;
    virtual Corvane::Data::TileDataList GetHighlightNormalTiles() const = 0;
    virtual Corvane::Data::TileDataList GetHighlightBlockerTiles() const = 0;
    virtual void UpdateHighlightNormalTiles() = 0;
    virtual AddTilesResult AddTilesToLevelPlayDataOnOldTilePosition(
        const TileCountMap& addInfo, const Corvane::Data::TileDataPtr& oldTile) = 0;
    virtual AddTilesResult AddTilesToLevelPlayDataOnRandomPosition(const TileCountMap& addInfo) = 0;
    virtual AddTilesResult AddTilesToLevelPlayDataOnHighlightTiles(const TileCountMap& addInfo) = 0;
    // Always Changed: the removal's cover changes, then the addition's.
    virtual Corvane::Data::TileChange MoveTileDataToNewPosition(const Corvane::Data::TileDataPtr& tile,
                                                                Vector2Int cell) = 0;
    virtual Corvane::Data::TileChange RemoveTilesFromLevelPlayData(
        const Corvane::Data::TileDataPtr& tile) = 0;
    virtual Corvane::Data::TileChange AddTileToLevelPlayData(const Corvane::Data::TileDataPtr& tile) = 0;
    // False, and nobody told, when the tile already has the id.
    virtual bool TransformTile(const Corvane::Data::TileDataPtr& tile, std::int32_t toTileId) = 0;
    virtual bool TransformTileStatus(const Corvane::Data::TileDataPtr& tile, std::int32_t toStatusId) = 0;
    virtual void RemoveTileDebuff(const Corvane::Data::TileDataPtr& tile) = 0;
    virtual void AddTowerData(Vector2Int cell, std::int32_t direction) = 0;
    virtual bool HasBesideNormalTile(const Corvane::Data::TileData& tile) const = 0;
    virtual void ExchangeTilePosAndTower(const Corvane::Data::TileDataPtr& tile1,
                                         const Corvane::Data::TileDataPtr& tile2) = 0;
    virtual Corvane::Data::TileDataList UpdateTowerLeaveTile(const Corvane::Data::TileData& tile) = 0;
};

class ITileViewService : public IViewDataService {
public:
    virtual Corvane::Data::LevelPlayData& GetLevelPlayData() = 0;
    virtual const LevelPlayDataList& GetLevelPlayDatas() const = 0;
    virtual const std::string& GetNormalTileHistory() const = 0;
    virtual Corvane::Data::TileDataList GetHighlightTiles() const = 0;
    virtual Corvane::Data::TileDataList GetHighlightNormalTiles() const = 0;
    virtual Corvane::Data::TileDataList GetHighlightBlockerTiles() const = 0;
    virtual bool CanDropCoin() const = 0;
};

}  // namespace IServices::Dori

namespace Services::Dori {

class TileService final : public IServices::Dori::ITileDataService, public IServices::Dori::ITileViewService {
public:
    // The board of the part, registered with the sets from its last tile to its first.
    TileService(const LevelPlayDataList& levelPlayDatas, std::int32_t partIndex,
                IServices::Game::IGameDataService& gameDataService);

    Corvane::Data::LevelPlayData& GetLevelPlayData() override { return *levelPlayData_; }
    const LevelPlayDataList& GetLevelPlayDatas() const override { return levelPlayDatas_; }
    const std::string& GetNormalTileHistory() const override { return normalTileHistory_; }
    Corvane::Data::TileDataList GetDebuffTiles() const override { return tiles_.Debuffed().ToList(); }
    Corvane::Data::TileDataList GetHighlightTiles() const override { return tiles_.Highlighted().ToList(); }
    Corvane::Data::TileDataList GetHighlightNormalTiles() const override;
    Corvane::Data::TileDataList GetHighlightBlockerTiles() const override;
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
