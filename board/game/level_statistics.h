#pragma once
// The counters of one level start, read at its end: tiles by id over every part as loaded, coins
// and golden tiles collected.
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "board/data/level_play_data.h"
#include "level/progress/level_info.h"

namespace Corvane::GamePlayer::Service {

class LevelStatistics {
public:
    // numberByTileId: how many tiles of an id the event replacement produced.
    LevelStatistics(const Home::Level::LevelInfo& level,
                    const std::vector<std::unique_ptr<Corvane::Data::LevelPlayData>>& levelPlayDatas,
                    const std::function<std::int32_t(std::int32_t)>& numberByTileId);

    const std::unordered_map<std::int32_t, std::int32_t>& GetLevelTotalTileIdCountDictionary() const {
        return dataTileIdCounts_;
    }
    std::int32_t TileCount = 0;
    std::int32_t GoldenTileTotal = 0;
    std::int32_t CoinCollectCount = 0;
    std::int32_t GoldenTileCollect = 0;

    void AddCoin(std::int32_t n) { CoinCollectCount += n; }
    void AddGoldenTile() { ++GoldenTileCollect; }

private:
    std::unordered_map<std::int32_t, std::int32_t> dataTileIdCounts_;
};

}  // namespace Corvane::GamePlayer::Service
