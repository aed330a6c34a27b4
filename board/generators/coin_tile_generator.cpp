/*
 * Turns part of a board's placeholder tiles into coin tiles, in whole triples. The placeholders of
 * a cloned board are sorted into one bucket per id, the number of triples is worked out from the
 * full tile count and the coin share, and each triple is then drawn from one randomly picked
 * bucket. The share comes from a process-wide source that is read anew for each calculation. The
 * random state stays in the generator between calls, so a repeatable result needs a fresh object.
 */
#include "board/generators/coin_tile_generator.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "board/data/tile_type_values.h"
#include "core/pattern/guarded.h"
#include "engine/log.h"

namespace Corvane::Data::LevelGenerator {

namespace {

QxLib::Basic::Pattern::Guarded<LevelCoinTileGenerator::CoinPercentageSource>& ThePercentageSource() {
    static QxLib::Basic::Pattern::Guarded<LevelCoinTileGenerator::CoinPercentageSource> source;
    return source;
}

std::int32_t CurrentCoinPercentage() {
    const auto source = ThePercentageSource().Get();
    return source ? source() : 0;
}

// Placeholder tiles by id, the ids in the order they first appear on the board.
struct Bucket {
    std::int32_t id;
    TileDataList tiles;
};

std::string FloatText(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

}  // namespace

void LevelCoinTileGenerator::SetCoinPercentageSource(CoinPercentageSource source) {
    ThePercentageSource().Set(std::move(source));
}

std::int32_t LevelCoinTileGenerator::CalculateCoinGroupCount(std::int32_t tileCount) const {
    const std::int32_t percentage = CurrentCoinPercentage();
    // The product is an integer; the share is taken in single precision, as the tables are tuned on.
    const auto product = static_cast<std::int64_t>(tileCount) * percentage;
    // Rounds up twice, to whole tiles and then to whole triples: 100 tiles at 10 percent give x =
    // 10, n = 10 and 10 / 3 + 1 = 4 groups, so 12 coin tiles.
    const float x = static_cast<float>(product) / 100.0f;
    auto n = static_cast<std::int64_t>(x);
    if (x > static_cast<float>(n)) ++n;
    std::int64_t groups = n / 3 + (n % 3 != 0 ? 1 : 0);
    if (groups < 0) groups = 0;
    engine::Debug::Log("coin level totalTileCount:" + std::to_string(tileCount) +
                       " LevelCoinPercentage:" + std::to_string(percentage) +
                       " CalculationResult:" + FloatText(x) + " endResult" + std::to_string(groups * 3));
    return static_cast<std::int32_t>(groups);
}

std::unique_ptr<LevelPlayData> LevelCoinTileGenerator::GetCoinTileLevelPlayData(const LevelPlayData& board) {
    auto clone = board.Clone();
    std::vector<Bucket> buckets;
    for (const auto& tile : clone->TileDatas()) {
        const std::int32_t id = tile->TileId();
        if (id != TileTypeValues::RandomIdA && id != TileTypeValues::RandomIdB) continue;
        Bucket* bucket = nullptr;
        for (auto& b : buckets)
            if (b.id == id) bucket = &b;
        // The pointer is used only within this pass of the loop, as a later emplace_back may move
        // the buckets.
        if (!bucket) bucket = &buckets.emplace_back(Bucket{id, {}});
        bucket->tiles.push_back(tile);
    }

    std::int32_t groups = CalculateCoinGroupCount(static_cast<std::int32_t>(clone->TileDatas().size()));
    // Each pass either uses up a group or removes a bucket, so the loop ends even when the
    // placeholders run out before the groups do.
    while (groups > 0 && !buckets.empty()) {
        const auto b =
            static_cast<std::size_t>(_customRandom.GetRandom(static_cast<std::int32_t>(buckets.size())));
        auto& tiles = buckets[b].tiles;
        // Coin tiles come in whole triples: a bucket left with fewer than three placeholders
        // keeps them for the variant (which reports a group that is not whole triples).
        if (tiles.size() < 3) {
            buckets.erase(buckets.begin() + static_cast<std::ptrdiff_t>(b));
            continue;
        }
        for (int i = 0; i < 3; ++i) {
            const auto t =
                static_cast<std::size_t>(_customRandom.GetRandom(static_cast<std::int32_t>(tiles.size())));
            tiles[t]->SetTileId(TileTypeValues::NormalCoinId);
            tiles.erase(tiles.begin() + static_cast<std::ptrdiff_t>(t));
        }
        // An emptied bucket goes at once; left in, it could cost an extra draw and shift the later
        // picks.
        if (tiles.empty()) buckets.erase(buckets.begin() + static_cast<std::ptrdiff_t>(b));
        --groups;
    }
    return clone;
}

}  // namespace Corvane::Data::LevelGenerator
