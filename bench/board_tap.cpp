// The board model's hot paths: one tap on a board of about 300 tiles through the whole tap pass,
// and building a level variant of 300 placeholder tiles.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/board_bench_support.h"
#include "board/config/tile_config_manager.h"
#include "board/data/data_persist_helper.h"
#include "board/data/level_save_data.h"
#include "board/data/level_template_codec.h"
#include "board/game/game_manager.h"
#include "board/generators/level_dup_generator.h"
#include "board/services/bag_service.h"
#include "board/services/tile_service.h"
#include "engine/app_paths.h"
#include "level/loading/game_sources.h"
#include "level/loading/level_template_files.h"
#include "level/progress/level_info.h"
#include "level/progress/level_raw_meta.h"
#include "state/config/csv_table_source.h"

namespace {

namespace fs = std::filesystem;
using Corvane::Data::TileData;
using Corvane::Data::TileDataPtr;
using Corvane::GamePlayer::Data::Managers::GameManager;

using boardbench::BigTemplate;
using boardbench::BoardBenchData;

struct Setup {
    Setup() {
        for (bool placeholders : {false, true})
            BoardBenchData::WriteTemplate(
                BigTemplate(placeholders ? "bench_variant" : "bench_tap", placeholders, data.Models()));
    }
    BoardBenchData data{"bench_board_tap"};
};

Setup& TheSetup() {
    static Setup setup;
    return setup;
}

using boardbench::LevelOf;

// The next tap of a simple player: a tile whose kind the tray already holds, else any open tile.
TileDataPtr NextTap(GameManager& game) {
    auto& locator = game.GetDataLocatorForAutoTest();
    auto tray =
        locator.LocateService<Corvane::GamePlayer::Data::IServices::Dori::IBagDataService>()->GetBagTiles();
    auto open = locator.LocateService<Corvane::GamePlayer::Data::IServices::Dori::ITileDataService>()
                    ->GetHighlightNormalTiles();
    for (const auto& t : open)
        for (const auto& held : tray)
            if (held->TileId() == t->TileId()) return t;
    return open.empty() ? nullptr : open.front();
}

// The board is built again whenever it falls below 270 tiles or the tray gets crowded, so every
// measured tap meets a board of 270 to 300 tiles.
void BM_TapOn300TileBoard(benchmark::State& state) {
    GameManager game(TheSetup().data.Models(), Corvane::Loading::PackagedTemplates(),
                     Corvane::Loading::PlayerStateSources());
    const auto level = LevelOf("bench_tap");
    game.InitGame(level);
    for (auto _ : state) {
        auto& locator = game.GetDataLocatorForAutoTest();
        const auto trayCount =
            locator.LocateService<Corvane::GamePlayer::Data::IServices::Dori::IBagDataService>()
                ->GetBagTilesCount();
        if (game.GetLevelPlayDatas()[0]->TileDatas().size() < 270 || trayCount >= 5) game.InitGame(level);
        auto tile = NextTap(game);
        const auto start = std::chrono::steady_clock::now();
        auto result = game.OnClickTile(tile);
        const auto stop = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(result);
        state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
    }
}
BENCHMARK(BM_TapOn300TileBoard)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_BuildVariantOf300Tiles(benchmark::State& state) {
    auto templ = Corvane::Persist::LevelTemplateFiles::LoadTileLevelPlayData("bench_variant",
                                                                             TheSetup().data.Models());
    Corvane::Data::LevelGenerator::LevelDupGenerator generator;
    const Corvane::Data::LevelGenerator::LevelDupParameter parameter(0, "bench", "10|7|100|10");
    for (auto _ : state) {
        auto board = generator.GetRandomLevelPlayData(*templ, parameter);
        benchmark::DoNotOptimize(board);
    }
}
BENCHMARK(BM_BuildVariantOf300Tiles)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
