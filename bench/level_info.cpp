// The level managers over a generated 1,000-level list: the LevelInfo of level 500 (what the
// home screen's play button and every level analytics event ask for), and the booking of a won
// level (value-test history, streak, the pending bonus, "level_pass_with_coin", "LevelFinish",
// the pre-download) on a started player state with preferences on disk.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "core/pattern/singleton_registry.h"
#include "engine/app_paths.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "level/bonus/bonus_manager.h"
#include "level/progress/mgr/tile_level_mgr.h"
#include "state/config/csv_table_source.h"
#include "state/rules/game_actions.h"
#include "state/store/corvane_durnel.h"
#include "testing/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using Corvane::Home::Level::LevelMgr::TileLevelMgr;
using Corvane::ServerData::Durnel;

constexpr int kLevels = 1000;

std::string PackagedTable(const std::string& name) {
    std::ifstream in(
        fs::path(__FILE__).parent_path().parent_path() / "content" / "config_tables" / (name + ".csv"),
        std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A started player state, the generated level tables and a bound level manager.
class Bench {
public:
    Bench() {
        engine::Debug::SetConsoleOutput(false);
        engine::AppPaths::SetDataPath(dir_.Path());
        tables_ = Corvane::Config::CsvTableSource::Install();
        std::string list =
            "LevelIndex,LevelId,DDALevelId1,DDALevelId2,DDALevelId3,DDAMatrix,DDAType,LevelType,LevelCoin,"
            "RewardCoinMultiple,LevelDuration,LevelCoinPercentage\n-\n-\n";
        std::string levels =
            "LevelId,TemplateId,RandomType,DupPara1,DupPara2,DupPara3,DupPara4,DupPara5,DupPara6,DupPara7,"
            "DupPara8,DupPara9,DupPara10\n-\n-\n";
        for (int n = 1; n <= kLevels; ++n) {
            const std::string id = "L" + std::to_string(n);
            // Every tenth level has two parts.
            std::string ids = id;
            if (n % 10 == 0) ids += "|" + id + "b";
            list += std::to_string(n) + "," + ids + ",,,,,0," + std::to_string(n % 4) + ",0,0,0,0\n";
            for (const std::string& row : {id, id + "b"})
                levels += row + ",T" + std::to_string(n) + ",0,6|1|100|6,8|2|100|8,,,,,,,,10|3|100|10\n";
        }
        tables_->SetTableText("config_level_list", list);
        tables_->SetTableText("config_level", levels);
        tables_->SetTableText("config_server_asset", PackagedTable("config_server_asset"));
        tables_->SetTableText("config_client_game",
                              "Key,Value,U0_0,U1_0,U2_0,U0_2\n-\n-\n"
                              "level_coin_loop_range,10|20|30,10|20|30,10|20|30,10|20|30,10|20|30\n"
                              "level_coin_loop_rv_range,2|3|4,2|3|4,2|3|4,2|3|4,2|3|4\n");

        Durnel::SetupProtoHierarchy();
        Infrastructure::Durnel::Config config;
        config.PersistentFilePath = (dir_.Path() / Durnel::KSaveFileName).string();
        config.RootAttrType = Durnel::RootAttrType();
        config.ActionCollectionType = [] {
            return std::make_unique<Corvane::ServerData::Actions::ActionCollection>();
        };
        store_.Init(config, nullptr);
        Durnel::RootAttr()->mutable_level()->set_current_level(500);
        Corvane::Home::BonusSystem::BonusManager::Instance().Init(nullptr);
        manager_.Init();
    }
    ~Bench() {
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
        engine::AppPaths::SetDataPath({});
    }

    TileLevelMgr& Manager() { return manager_; }

private:
    engine::Engine engine_;
    corvane::testing::TempDir dir_{"level-info-bench"};
    std::shared_ptr<Corvane::Config::CsvTableSource> tables_;
    Durnel store_;
    TileLevelMgr manager_;
};

void BM_LevelInfoOfLevel500(benchmark::State& state) {
    Bench bench;
    for (auto _ : state) {
        auto info = bench.Manager().GetLevelInfoByIndex(499);
        benchmark::DoNotOptimize(info);
    }
}
BENCHMARK(BM_LevelInfoOfLevel500);

void BM_BookAWin(benchmark::State& state) {
    Bench bench;
    Corvane::ServerData::Requests::ActivityRelated::LevelPassUpdateModel model;
    for (auto _ : state) {
        state.PauseTiming();
        // The same level each time, and no pending bonus growing from win to win.
        Durnel::RootAttr()->mutable_level()->set_current_level(500);
        Corvane::Home::BonusSystem::BonusManager::Instance().Init(nullptr);
        state.ResumeTiming();
        bench.Manager().FinishCurrentLevel(5, 20, 1, model);
    }
}
BENCHMARK(BM_BookAWin);

}  // namespace

BENCHMARK_MAIN();
