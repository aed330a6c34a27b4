#pragma once
// Running events put their own collectible tiles into ordinary levels: for each rule, whole kinds
// of board tiles are turned into the rule's tile ids, the kind chosen by the rule's strategy.
// Tiles of the golden-tile treasure also get a golden shell. The generator keeps, per event id,
// the tiles it produced for the last board, for the level statistics.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "board/data/level_play_data.h"
#include "board/generators/replace_tile_strategy.h"
#include "level/progress/level_info.h"

namespace Corvane::Data::ReplaceTiles {

class ReplaceTileGenerator {
public:
    // A clone of the board with the rules applied, seeded with the variant's seed; the given board
    // is not changed.
    std::unique_ptr<LevelPlayData> ReplaceTiles(const LevelPlayData& board,
                                                const Home::Level::ReplaceTilesList& rules,
                                                std::int32_t seed);
    // Tiles listed under the id by the last board's replacement; 0 when none.
    std::int32_t GetNumberByTileId(std::int32_t tileId) const;
    // One rule's replacement over the current open tiles, without golden shells.
    void ExecutionStrategy(std::vector<std::int32_t> ids, std::int32_t strategy,
                           const Config::BoardModels& models);
    void Log() const {}

private:
    void NoNeedReplaceTiles(std::vector<std::int32_t>& ids);
    void ReplaceTilesByStrategy(const std::vector<std::int32_t>& ids, std::int32_t strategy,
                                const Config::BoardModels& models);
    void AddDebuff(LevelPlayData& board);
    void TakeOut(const TileDataList& tiles);

    std::map<std::int32_t, TileDataList> _tileDic;
    TileDataList _tileDataList;
    Strategy::ReplaceTileStrategyFactory strategies_;
};

}  // namespace Corvane::Data::ReplaceTiles
