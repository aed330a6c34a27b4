#pragma once
// Coin levels: a share of a template's placeholder tiles become coin tiles (normal tiles of id
// 9000, matched in triples like any other) before the variant fills the rest. The generator's
// random is never seeded, so the same template and coin share always give the same coin tiles.
#include <cstdint>
#include <functional>
#include <memory>

#include "board/data/level_play_data.h"
#include "board/generators/custom_random.h"

namespace Corvane::Data::LevelGenerator {

class LevelCoinTileGenerator {
public:
    // The coin share in percent of the current level's list row; the level list plugs it in.
    using CoinPercentageSource = std::function<std::int32_t()>;

    LevelCoinTileGenerator() = default;

    // A clone of the board with coin tiles set; the given board is not changed.
    std::unique_ptr<LevelPlayData> GetCoinTileLevelPlayData(const LevelPlayData& board);
    // Coin triples for a board of tileCount tiles (tiles of every kind count).
    std::int32_t CalculateCoinGroupCount(std::int32_t tileCount) const;

    // Without a source the share is 0 (no coin tiles). Null removes the source.
    static void SetCoinPercentageSource(CoinPercentageSource source);

private:
    CustomRandom _customRandom;
};

}  // namespace Corvane::Data::LevelGenerator
