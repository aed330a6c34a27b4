// The shuffle booster's board work on a board of 300 tiles: gather, rotate, rebuild the tile
// list, decide and apply the help.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/board_bench_support.h"
#include "board/boosters/prop_facts.h"
#include "board/boosters/shuffle_helper.h"
#include "board/config/tile_config_manager.h"
#include "board/data/data_persist_helper.h"
#include "board/data/level_save_data.h"
#include "board/data/level_template_codec.h"
#include "board/game/game_manager.h"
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
using Corvane::ServerData::Actions::AssetEnum;

using boardbench::BigTemplate;
using boardbench::BoardBenchData;

// The member data is initialised before the constructor's body runs, although it is declared below
// it, so the data folder, tables and models are ready when the template is written. Passing false
// gives real tile kinds in triples: tiles 0 to 2 get 1001, tiles 3 to 5 get 1008.
struct Setup {
    Setup() { BoardBenchData::WriteTemplate(BigTemplate("bench_shuffle", false, data.Models())); }
    BoardBenchData data{"bench_board_shuffle"};
};

// Built on the first call and kept until the process ends, so both variants of the benchmark share
// one folder and one template.
Setup& TheSetup() {
    static Setup setup;
    return setup;
}

using boardbench::LevelOf;

// Player facts without the attribute store or the preferences file.
struct BenchFacts final : Corvane::GamePlayer::Data::Services::Prop::IPropFacts {
    std::int32_t GetPropLeftCount(AssetEnum) override { return 1; }
    std::int32_t GetTargetCount(AssetEnum) override { return 1; }
    std::int32_t GetUnlockLevel(AssetEnum) override { return 0; }
    std::int32_t GetCurrentLevelIndex() override { return 1; }
    std::int32_t GetCurrentLevelCost() override { return 0; }
    bool IsFreeGuidedUse(AssetEnum) override { return false; }
    void SpendProp(AssetEnum) override {}
    std::int32_t GetShuffleUseTimes() override { return 1; }
    void SetShuffleUseTimes(std::int32_t) override {}
    void ReportEvent(const std::string&,
                     const Corvane::GamePlayer::Data::Services::Prop::ReportParams&) override {}
    void LogAbAction(const std::string&, std::int32_t) override {}
};

void BM_ShuffleOf300TileBoard(benchmark::State& state) {
    // Called here for its effect alone: the data path and the template have to be in place before
    // the sources and the game are made.
    TheSetup();
    auto player = Corvane::Loading::PlayerStateSources();
    // Only the prop facts are swapped; the other player sources stay as PlayerStateSources made
    // them.
    player.PropFacts = std::make_shared<BenchFacts>();
    GameManager game(TheSetup().data.Models(), Corvane::Loading::PackagedTemplates(), player);
    // The level starts once, outside the timing, so each shuffle works on the board the previous
    // one left. The locator is fetched after this start and used for the whole loop, which never
    // restarts the level.
    game.InitGame(LevelOf("bench_shuffle"));
    auto& locator = game.GetDataLocatorForAutoTest();
    // Argument 0 runs the old rule and 1 the new one, shown as new_rule in the results.
    const bool newRule = state.range(0) != 0;
    for (auto _ : state) {
        Corvane::GamePlayer::Data::Handlers::Helper::ShuffleHelper::Shuffle(locator, newRule);
        // Makes the compiler treat the board's memory as read, so the shuffle's writes can't be
        // dropped as unused.
        benchmark::ClobberMemory();
    }
    // Counted after the last shuffle. Index 0 is enough because LevelOf builds a level with a
    // single part.
    state.counters["tiles"] = static_cast<double>(game.GetLevelPlayDatas()[0]->TileDatas().size());
}
BENCHMARK(BM_ShuffleOf300TileBoard)->Arg(0)->Arg(1)->ArgName("new_rule")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
