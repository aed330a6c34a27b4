// The board model's hot paths: one tap through the whole tap pass (on about 300 tiles, and a sweep
// of board sizes beside the bare move and match, each with its heap allocations a tap, over all
// taps and over the taps that made no match), a level start on 300 tiles beside the bare clone of
// its board, and building a level variant of 300 placeholder tiles.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/alloc_counter.h"
#include "bench/board_bench_support.h"
#include "board/config/tile_config_manager.h"
#include "board/data/data_persist_helper.h"
#include "board/data/level_save_data.h"
#include "board/data/level_template_codec.h"
#include "board/game/game_manager.h"
#include "board/generators/level_dup_generator.h"
#include "board/services/bag_match_helper.h"
#include "board/services/bag_service.h"
#include "board/services/tile_move_helper.h"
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

// The tap sweep's board sizes.
constexpr int kSweep[] = {50, 150, 300, 600, 1200};

std::string TapTemplate(int tiles) {
    return "bench_tap_" + std::to_string(tiles);
}

struct Setup {
    Setup() {
        for (bool placeholders : {false, true})
            BoardBenchData::WriteTemplate(
                BigTemplate(placeholders ? "bench_variant" : "bench_tap", placeholders, data.Models()));
        for (int tiles : kSweep)
            BoardBenchData::WriteTemplate(BigTemplate(TapTemplate(tiles), false, data.Models(), tiles));
    }
    BoardBenchData data{"bench_board_tap"};
};

Setup& TheSetup() {
    static Setup setup;
    return setup;
}

using boardbench::LevelOf;
using Corvane::GamePlayer::Data::IServices::Dori::IBagDataService;
using Corvane::GamePlayer::Data::IServices::Dori::ITileDataService;

// The next tap of a simple player: a tile whose kind the tray already holds, else any open tile.
TileDataPtr NextTap(GameManager& game) {
    auto& locator = game.GetDataLocatorForAutoTest();
    auto tray = locator.LocateService<IBagDataService>()->GetBagTiles();
    auto open = locator.LocateService<ITileDataService>()->GetHighlightNormalTiles();
    for (const auto& t : open)
        for (const auto& held : tray)
            if (held->TileId() == t->TileId()) return t;
    return open.empty() ? nullptr : open.front();
}

// Every measured tap meets a board of 90 to 100 % of its tiles and a tray of at most four: the
// level starts again (outside the timing) when either runs out.
template <class Tap>
void RunTaps(benchmark::State& state, const std::string& templateId, int tiles, Tap tap) {
    GameManager game(TheSetup().data.Models(), Corvane::Loading::PackagedTemplates(),
                     Corvane::Loading::PlayerStateSources());
    const auto level = LevelOf(templateId);
    game.InitGame(level);
    const auto low = static_cast<std::size_t>(tiles * 9 / 10);
    long long allocations = 0;
    // Taps that only moved a tile into the tray (no match): those allocate at most the list of
    // the tiles they uncovered.
    long long moveTaps = 0;
    long long moveAllocations = 0;
    // Of those, the taps that uncovered no tile either: those should allocate nothing.
    long long bareMoveTaps = 0;
    long long bareMoveAllocations = 0;
    for (auto _ : state) {
        auto trayCount =
            game.GetDataLocatorForAutoTest().LocateService<IBagDataService>()->GetBagTilesCount();
        if (game.GetLevelPlayDatas()[0]->TileDatas().size() < low || trayCount >= 5) {
            game.InitGame(level);
            trayCount = 0;
        }
        auto tile = NextTap(game);
        const auto* tiles = game.GetDataLocatorForAutoTest().LocateService<ITileDataService>();
        const auto openBefore = tiles->GetHighlightNormalTiles().size();
        const long long allocatedBefore = g_allocations.load(std::memory_order_relaxed);
        const auto start = std::chrono::steady_clock::now();
        tap(game, tile);
        const auto stop = std::chrono::steady_clock::now();
        const long long made = g_allocations.load(std::memory_order_relaxed) - allocatedBefore;
        allocations += made;
        const auto* bag = game.GetDataLocatorForAutoTest().LocateService<IBagDataService>();
        if (bag->GetBagTilesCount() == trayCount + 1) {
            ++moveTaps;
            moveAllocations += made;
            if (tiles->GetHighlightNormalTiles().size() + 1 == openBefore) {
                ++bareMoveTaps;
                bareMoveAllocations += made;
            }
        }
        state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
    }
    state.counters["tiles"] = tiles;
    state.counters["allocs_per_tap"] =
        static_cast<double>(allocations) /
        static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["allocs_per_move_tap"] =
        static_cast<double>(moveAllocations) / static_cast<double>(std::max(moveTaps, 1LL));
    state.counters["allocs_per_bare_move_tap"] =
        static_cast<double>(bareMoveAllocations) / static_cast<double>(std::max(bareMoveTaps, 1LL));
}

void BM_TapOn300TileBoard(benchmark::State& state) {
    RunTaps(state, "bench_tap", 300, [](GameManager& game, const TileDataPtr& tile) {
        auto result = game.OnClickTile(tile);
        benchmark::DoNotOptimize(result);
    });
}
BENCHMARK(BM_TapOn300TileBoard)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The whole tap pass on boards of 50 to 1,200 tiles.
void BM_TapSweep(benchmark::State& state) {
    const int tiles = static_cast<int>(state.range(0));
    RunTaps(state, TapTemplate(tiles), tiles, [](GameManager& game, const TileDataPtr& tile) {
        auto result = game.OnClickTile(tile);
        benchmark::DoNotOptimize(result);
    });
}

// Its reference on the same boards: only the move of the tile into the tray and the match, on
// the part's services, without the pass around them.
void BM_TapSweepBareMoveAndMatch(benchmark::State& state) {
    const int tiles = static_cast<int>(state.range(0));
    RunTaps(state, TapTemplate(tiles), tiles, [](GameManager& game, const TileDataPtr& tile) {
        using namespace Corvane::GamePlayer::Data::Handlers::Helper;
        Corvane::GamePlayer::Data::ActionModels::TileActionList actions;
        auto& locator = game.GetDataLocatorForAutoTest();
        TileMoveHelper::MoveTileToBag(actions, locator, tile);
        BagMatchHelper::TryMatch3(actions, locator);
        benchmark::DoNotOptimize(actions);
    });
}

void SweepSizes(benchmark::internal::Benchmark* b) {
    for (int tiles : kSweep) b->Arg(tiles);
}
BENCHMARK(BM_TapSweep)->Apply(SweepSizes)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TapSweepBareMoveAndMatch)->Apply(SweepSizes)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A level start on the 300-tile template: template, variant, event tiles, services, first step.
void BM_InitGameOn300Tiles(benchmark::State& state) {
    GameManager game(TheSetup().data.Models(), Corvane::Loading::PackagedTemplates(),
                     Corvane::Loading::PlayerStateSources());
    const auto level = LevelOf("bench_tap");
    for (auto _ : state) {
        game.InitGame(level);
        benchmark::DoNotOptimize(game.GetLevelPlayDatas());
    }
}
BENCHMARK(BM_InitGameOn300Tiles)->Unit(benchmark::kMicrosecond);

// Its reference: the bare clone of the 300-tile board.
void BM_InitGameReferenceCloneOf300Tiles(benchmark::State& state) {
    auto templ =
        Corvane::Persist::LevelTemplateFiles::LoadTileLevelPlayData("bench_tap", TheSetup().data.Models());
    for (auto _ : state) {
        auto board = templ->Clone();
        benchmark::DoNotOptimize(board);
    }
}
BENCHMARK(BM_InitGameReferenceCloneOf300Tiles)->Unit(benchmark::kMicrosecond);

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
