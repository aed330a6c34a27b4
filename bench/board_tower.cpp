// The tower re-deal after a tap on a board of 300 tiles: 240 tiles in three layers and ten towers
// of six, with and without the fully hidden board tiles among the candidates.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "bench/board_bench_support.h"
#include "board/boosters/tower_random_handler.h"
#include "board/config/tile_config_manager.h"
#include "board/data/data_persist_helper.h"
#include "board/data/level_save_data.h"
#include "board/data/level_template_codec.h"
#include "board/game/game_manager.h"
#include "board/generators/custom_random.h"
#include "engine/app_paths.h"
#include "level/loading/game_sources.h"
#include "level/loading/level_template_files.h"
#include "level/progress/level_info.h"
#include "level/progress/level_raw_meta.h"
#include "state/config/csv_table_source.h"

namespace {

namespace fs = std::filesystem;
using Corvane::Data::TileData;
using Corvane::Data::TileTowerData;
using Corvane::GamePlayer::Data::Managers::GameManager;
namespace TowerRandom = Corvane::GamePlayer::Data::Handlers::TowerRandom;
namespace ActionModels = Corvane::GamePlayer::Data::ActionModels;

// Measures one tower re-deal on a generated board, as it would follow a tap on a tower tile. The
// level template is written once, on first use; each run then sets the hidden-tile switch, builds
// a new game from that template and gives its board to the re-deal handler. The timed loop goes
// round the towers, handing over one move from the board to the bag at a time. A fixed random seed
// and simple in-memory player facts and preferences keep a real player's state out of the result.
constexpr int kTowers = 10;
constexpr int kTowerHeight = 6;

// The counter n runs on through the layers and the towers, and n / 3 gives three tiles in a row
// the same id. Tiles 0 to 2 get 1001, 3 to 5 get 1008 and 6 to 8 get 1005. As 7 and 10 share no
// factor, ten triples pass through all ten ids, so the 300 tiles hold 30 of each. Keep the total a
// multiple of three, or the last triple is left incomplete.
Corvane::Persist::LevelSaveData TowerTemplate(const Corvane::Config::BoardModelsPtr& models) {
    Corvane::Persist::LevelSaveData record;
    record.Version = 1;
    record.TemplateId = "bench_tower";
    record.LevelWidth = 24;
    record.LevelHeight = 30;
    int n = 0;
    // Tiles stand two cells apart and layer 1 is shifted by one cell both ways, so its tile at (1,
    // 1) lies between four tiles of layer 0. Layer 2 lines up with layer 0 again.
    for (int z = 0; z < 3; ++z)
        for (int i = 0; i < 10; ++i)
            for (int j = 0; j < 8; ++j, ++n)
                record.LevelData.push_back(std::make_shared<TileData>(2 * i + z % 2, 2 * j + z % 2, z,
                                                                      1001 + (n / 3 * 7) % 10, models));
    for (int t = 0; t < kTowers; ++t) {
        // The stack entry and its six tiles share the column (2t, 24), clear of the layers, whose
        // y ends at 15.
        record.StackData.push_back(std::make_shared<TileTowerData>(2 * t, 24, 0));
        for (int z = 0; z < kTowerHeight; ++z, ++n)
            record.LevelData.push_back(
                std::make_shared<TileData>(2 * t, 24, z, 1001 + (n / 3 * 7) % 10, models));
    }
    return record;
}

struct NoPurchase final : TowerRandom::ITowerRandomPlayerFacts {
    std::int32_t CurrentLevelIndex() const override { return 40; }
    bool IsTestLevel() const override { return false; }
    std::int32_t LevelCost(std::int32_t) const override { return 0; }
    std::optional<double> MinutesSinceLatestIapPurchase() const override { return std::nullopt; }
};

// Keeps one value whatever the key, so a second key would overwrite the first. An empty value
// counts as unset and gives the fallback.
struct MemoryPrefs final : TowerRandom::ITowerRandomPreferences {
    std::string value;
    std::string GetString(const std::string&, const std::string& fallback) override {
        return value.empty() ? fallback : value;
    }
    void SetString(const std::string&, const std::string& v) override { value = v; }
};

struct Setup {
    Setup() { boardbench::BoardBenchData::WriteTemplate(TowerTemplate(data.Models())); }
    // The same values go into every value column, so the switch does not depend on which column is
    // read. The first three lines are names, types and notes, not data.
    void UseHiddenBoardTiles(bool on) {
        const std::string flag = on ? "true" : "false";
        data.Tables().SetTableText(
            "config_client_game",
            "Key,Value,U0_0,U1_0,U2_0,U0_2\ntypes\nnotes\n"
            "tower_help_game_progress_param,60|60|60,60|60|60,60|60|60,60|60|60,60|60|60\n"
            "tower_help_bag_tile_param,100|100|100|100|100|100|100|100,100|100|100|100|100|100|100|100,"
            "100|100|100|100|100|100|100|100,100|100|100|100|100|100|100|100,"
            "100|100|100|100|100|100|100|100\n"
            "all_hide_tile_tower_random_switch," +
                flag + "," + flag + "," + flag + "," + flag + "," + flag + "\n");
    }
    // Declared after the constructor but initialised before its body runs, which is why the body
    // can already use it.
    boardbench::BoardBenchData data{"bench_board_tower"};
};

Setup& TheSetup() {
    static Setup setup;
    return setup;
}

Corvane::Home::Level::LevelInfo TowerLevel() {
    Corvane::Config::ConfigLevelRawMeta row;
    row.LevelId = "bench_tower";
    // Has to equal the TemplateId set in TowerTemplate, since that is how the level refers to the
    // written template.
    row.TemplateId = "bench_tower";
    row.DupPara1 = "10|7|100|10";
    Corvane::Home::Level::LevelInfo level;
    level.PartInfos().emplace_back(std::make_shared<Corvane::Home::Level::ConfigLevelRow>(row), 0);
    return level;
}

// Each iteration re-deals the top of the next tower, as after a tap on it; the board keeps its
// 300 tiles, since a re-deal only trades places.
void BM_TowerRedealOn300TileBoard(benchmark::State& state) {
    auto& setup = TheSetup();
    // The setup is shared between runs, so the table still holds the previous run's switch until
    // this call.
    setup.UseHiddenBoardTiles(state.range(0) != 0);
    GameManager game(setup.data.Models(), Corvane::Loading::PackagedTemplates(),
                     Corvane::Loading::PlayerStateSources());
    game.InitGame(TowerLevel());
    auto& board = *game.GetLevelPlayDatas()[0];
    // The handler's lambda holds this by reference, so it must outlive the handler.
    Corvane::Data::LevelGenerator::CustomRandom random;
    random.SetSeed(11);
    TowerRandom::TowerRandomHandler handler(
        board, game.GetDataLocatorForAutoTest(),
        [&random](std::int32_t max) { return random.GetRandom(max); }, std::make_shared<NoPurchase>(),
        std::make_shared<MemoryPrefs>());
    std::vector<Corvane::Data::TileDataPtr> towerTiles;
    for (const auto& tile : board.TileDatas())
        if (tile->TowerData() && tile->Z() == 0) towerTiles.push_back(tile);
    // Gathered before timing. The list must not be empty, because the loop takes the index modulo
    // its size; with ten towers, iterations 0 and 10 tap the same entry.
    std::size_t next = 0;
    for (auto _ : state) {
        const auto& tapped = towerTiles[next++ % towerTiles.size()];
        // A new list for each iteration, so every call starts from a single move; building it is
        // part of the measured time.
        ActionModels::TileActionList actions{std::make_shared<ActionModels::MoveActionModel>(
            Corvane::Config::AreaEnum::CoreArea, Corvane::Config::AreaEnum::BagArea, tapped,
            Corvane::Data::TileDataList{})};
        handler.RandomizeTiles(actions, tapped);
        benchmark::DoNotOptimize(actions);
    }
    state.counters["tiles"] = static_cast<double>(board.TileDatas().size());
    const auto& report = board.ReportInfo();
    // Adds both kinds of success and averages over the iterations: 500 re-deals in 1000 taps show
    // as 0.5. A low figure means that much of the time went on taps that re-dealt nothing.
    const auto redealt = static_cast<double>(report.TowerHelpSuccessCount + report.TowerNotHelpSuccessCount);
    state.counters["redealt"] = benchmark::Counter(redealt, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TowerRedealOn300TileBoard)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
