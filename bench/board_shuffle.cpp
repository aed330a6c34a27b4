// The shuffle booster's board work on a board of 300 tiles: gather, rotate, rebuild the tile
// list, decide and apply the help.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "board/boosters/prop_facts.h"
#include "board/boosters/shuffle_helper.h"
#include "board/config/tile_config_manager.h"
#include "board/data/data_persist_helper.h"
#include "board/data/level_save_data.h"
#include "board/data/level_template_codec.h"
#include "board/game/game_manager.h"
#include "engine/app_paths.h"
#include "level/progress/level_info.h"
#include "level/progress/level_raw_meta.h"
#include "state/config/csv_table_source.h"

namespace {

namespace fs = std::filesystem;
using Corvane::Data::TileData;
using Corvane::Data::TileDataPtr;
using Corvane::GamePlayer::Data::Managers::GameManager;
using Corvane::ServerData::Actions::AssetEnum;

// Three layers of 100 tiles, the middle one half a tile off, ten kinds in whole triples.
Corvane::Persist::LevelSaveData BigTemplate(const std::string& id, bool placeholders) {
    Corvane::Persist::LevelSaveData record;
    record.Version = 1;
    record.TemplateId = id;
    record.LevelWidth = 24;
    record.LevelHeight = 24;
    int n = 0;
    for (int z = 0; z < 3; ++z)
        for (int i = 0; i < 10; ++i)
            for (int j = 0; j < 10; ++j, ++n) {
                const int kind = placeholders ? (n % 2 ? -11 : -10) : 1001 + (n / 3 * 7) % 10;
                record.LevelData.push_back(std::make_shared<TileData>(2 * i + z % 2, 2 * j + z % 2, z, kind));
            }
    return record;
}

struct Setup {
    Setup() {
        dir = fs::temp_directory_path() / ("bench_board_shuffle_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        engine::AppPaths::SetDataPath(dir);
        auto tables = Corvane::Config::CsvTableSource::Install();
        std::string tiles = "TileId,Board,Icon,IconType\nint,string,string,int\n-,-,-,-\n";
        for (int id = 1001; id <= 1030; ++id) tiles += std::to_string(id) + ",tile_bg,tile,0\n";
        tables->SetTableText("config_client_tile", tiles);
        tables->SetTableText("config_client_level_tile",
                             "Id,StartLevel,TileList1,TileList2\nint,int,string,string\n-,-,-,-\n"
                             "1,1,1001|1002|1003|1004|1005|1006|1007|1008|1009|1010,1011|1012\n");
        Corvane::Config::TileConfigManager::Instance().InitAfterBrindex();
        for (bool placeholders : {false}) {
            auto record = BigTemplate("bench_shuffle", placeholders);
            fs::path file =
                Corvane::Persist::DataPersistHelper::GetDiskFullPathWithTemplateId(record.TemplateId);
            fs::create_directories(file.parent_path());
            std::ofstream(file, std::ios::binary) << Corvane::Persist::LevelTemplateCodec::Encode(record);
        }
    }
    ~Setup() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path dir;
};

Setup& TheSetup() {
    static Setup setup;
    return setup;
}

Corvane::Home::Level::LevelInfo LevelOf(const std::string& templateId) {
    Corvane::Config::ConfigLevelRawMeta row;
    row.LevelId = templateId;
    row.TemplateId = templateId;
    row.DupPara1 = "10|7|100|10";
    Corvane::Home::Level::LevelInfo level;
    level.PartInfos().emplace_back(std::make_shared<Corvane::Home::Level::ConfigLevelRow>(row), 0);
    return level;
}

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
    void ReportEvent(const std::string&, const Corvane::GamePlayer::Data::Services::Prop::ReportParams&) override {}
    void LogAbAction(const std::string&, std::int32_t) override {}
};

void BM_ShuffleOf300TileBoard(benchmark::State& state) {
    TheSetup();
    Corvane::GamePlayer::Data::Services::Prop::PropFacts::Set(std::make_shared<BenchFacts>());
    auto& game = GameManager::Instance();
    game.InitGame(LevelOf("bench_shuffle"));
    auto& locator = game.GetDataLocatorForAutoTest();
    const bool newRule = state.range(0) != 0;
    for (auto _ : state) {
        Corvane::GamePlayer::Data::Handlers::Helper::ShuffleHelper::Shuffle(locator, newRule);
        benchmark::ClobberMemory();
    }
    state.counters["tiles"] = static_cast<double>(game.GetLevelPlayDatas()[0]->TileDatas().size());
    Corvane::GamePlayer::Data::Services::Prop::PropFacts::Set(nullptr);
}
BENCHMARK(BM_ShuffleOf300TileBoard)->Arg(0)->Arg(1)->ArgName("new_rule")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
