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

#include "board/config/tile_config_manager.h"
#include "board/data/data_persist_helper.h"
#include "board/data/level_save_data.h"
#include "board/data/level_template_codec.h"
#include "board/game/game_manager.h"
#include "board/generators/level_dup_generator.h"
#include "board/services/bag_service.h"
#include "board/services/tile_service.h"
#include "engine/app_paths.h"
#include "level/progress/level_info.h"
#include "level/progress/level_raw_meta.h"
#include "state/config/csv_table_source.h"

namespace {

namespace fs = std::filesystem;
using Corvane::Data::TileData;
using Corvane::Data::TileDataPtr;
using Corvane::GamePlayer::Data::Managers::GameManager;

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
        dir = fs::temp_directory_path() / ("bench_board_tap_" + std::to_string(::getpid()));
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
        for (bool placeholders : {false, true}) {
            auto record = BigTemplate(placeholders ? "bench_variant" : "bench_tap", placeholders);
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
    TheSetup();
    auto& game = GameManager::Instance();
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
    TheSetup();
    auto templ = Corvane::Persist::DataPersistHelper::LoadTileLevelPlayData("bench_variant");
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
