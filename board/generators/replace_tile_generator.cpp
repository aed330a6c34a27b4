#include "board/generators/replace_tile_generator.h"

#include <algorithm>
#include <string>
#include <utility>

#include "board/data/debuff_data.h"
#include "board/data/level_golden_tile_helper.h"
#include "board/data/tile_type_values.h"
#include "board/generators/replace_tile_strategy.h"
#include "core/log/log_manager.h"
#include "engine/log.h"

namespace Corvane::Data::ReplaceTiles {

using Strategy::ReplaceTileStrategyFactory;
using Strategy::ReplaceTileStrategyHelper;

std::unique_ptr<LevelPlayData> ReplaceTileGenerator::ReplaceTiles(const LevelPlayData& board,
                                                                  const Home::Level::ReplaceTilesList& rules,
                                                                  std::int32_t seed) {
    strategies_.SetSeed(seed);
    _tileDic.clear();
    auto clone = board.Clone();
    // Only normal kinds give way: a blocker or skill kind turned into event tiles would leave
    // tiles that never make a triple, and the level could not be won.
    _tileDataList.clear();
    for (const auto& tile : clone->TileDatas())
        if (tile->IsNormalTile()) _tileDataList.push_back(tile);
    for (const auto& rule : rules) {
        if (!rule || !rule->CanReplaceTiles()) continue;
        auto ids = rule->GetReplaceTileIds();
        const std::int32_t strategy = rule->GetReplaceTileStrategy();
        NoNeedReplaceTiles(ids);
        ReplaceTilesByStrategy(ids, strategy, *clone->Models());
        AddDebuff(*clone);
    }
    return clone;
}

std::int32_t ReplaceTileGenerator::GetNumberByTileId(std::int32_t tileId) const {
    auto it = _tileDic.find(tileId);
    return it == _tileDic.end() ? 0 : static_cast<std::int32_t>(it->second.size());
}

void ReplaceTileGenerator::ExecutionStrategy(std::vector<std::int32_t> ids, std::int32_t strategy,
                                             const Config::BoardModels& models) {
    NoNeedReplaceTiles(ids);
    ReplaceTilesByStrategy(ids, strategy, models);
}

void ReplaceTileGenerator::TakeOut(const TileDataList& tiles) {
    std::erase_if(_tileDataList, [&](const TileDataPtr& t) {
        return std::find(tiles.begin(), tiles.end(), t) != tiles.end();
    });
}

void ReplaceTileGenerator::NoNeedReplaceTiles(std::vector<std::int32_t>& ids) {
    // Tiles that already carry an event id are kept, listed, and not replaced again.
    const std::vector<std::int32_t> wanted = ids;
    for (auto it = wanted.rbegin(); it != wanted.rend(); ++it) {
        const std::int32_t id = *it;
        auto tiles = ReplaceTileStrategyHelper::GetTargetTiles(_tileDataList, id);
        engine::Debug::Log("Dori replace have tile TileId " + std::to_string(id) + " Count " +
                           std::to_string(tiles.size()));
        if (tiles.empty()) continue;
        TakeOut(tiles);
        _tileDic[id] = std::move(tiles);
        auto first = std::find(ids.begin(), ids.end(), id);
        if (first != ids.end()) ids.erase(first);
    }
}

void ReplaceTileGenerator::ReplaceTilesByStrategy(const std::vector<std::int32_t>& ids, std::int32_t strategy,
                                                  const Config::BoardModels& models) {
    for (const std::int32_t id : ids) {
        if (_tileDataList.empty()) break;
        // An event id without a tile model cannot be put on the board: that id is left out and
        // the level plays without it.
        if (!models.IsExist(id)) {
            Basic::Log::LogManager::LogFatal(
                "Dori replace has no tile model for TileId " + std::to_string(id), nullptr, "CorvaneData",
                "P1");
            continue;
        }
        const std::int32_t chosen = strategies_.GetStrategy(strategy).GetTilesByTileId(_tileDataList);
        auto tiles = ReplaceTileStrategyHelper::GetTargetTiles(_tileDataList, chosen);
        engine::Debug::Log("Dori replace selected TileId " + std::to_string(chosen) + " Count " +
                           std::to_string(tiles.size()));
        if (tiles.empty()) continue;
        ReplaceTileStrategyHelper::ReplaceTiles(tiles, id);
        TakeOut(tiles);
        _tileDic[id] = std::move(tiles);
    }
}

void ReplaceTileGenerator::AddDebuff(LevelPlayData& board) {
    for (const std::int32_t goldenId : LevelGoldenTileHelper::GetGoldenTileIds()) {
        auto it = _tileDic.find(goldenId);
        if (it == _tileDic.end()) continue;
        for (const auto& tile : it->second) {
            // One debuff a tile: a second shell (a later rule) or a shell over a template debuff
            // would leave the first debuff listing a tile that no longer carries it.
            if (tile->GetDebuffData()) continue;
            auto shell = std::make_shared<DebuffData>(TileTypeValues::DebuffGoldenShellId, board.Models());
            board.MutableDebuffDatas().push_back(shell);
            tile->SetDebuffData(shell);
            shell->AddAssociatedTile(tile);
        }
    }
}

}  // namespace Corvane::Data::ReplaceTiles
