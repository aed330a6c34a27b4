// The off-screen level bot over every packaged level (each "config_level" row with its first
// dup parameter), on the calling thread, rows written to the user database as in a batch run.
// The figure is levels a minute.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "core/platform/file_utils.h"
#include "core/platform/qx_preferences.h"
#include "devtools/bot/level_bot_batch.h"
#include "devtools/bot/level_bot_config.h"
#include "devtools/bot/level_bot_runners.h"
#include "engine/app_paths.h"
#include "remote_config/brindex/qx_db_util.h"
#include "state/config/client_config.h"
#include "state/config/client_tables.h"
#include "state/config/csv_table_source.h"
#include "testing/temp_dir.h"

namespace {

using namespace Corvane::LevelBot;

void BM_OffScreenBotOverThePackagedLevels(benchmark::State& state) {
    corvane::testing::TempDir dir("bench-level-bot");
    engine::AppPaths::SetDataPath(dir.Path());
    QxFramework::FileUtils::ResetForTests();
    QxFramework::QxPreferences::SetPlatformApiForTests(nullptr);
    Infrastructure::Brindex::ArchCode::Brindex::QxDBUtil::ResetForTests();
    auto tables = Corvane::Config::CsvTableSource::Install();
    tables->LoadFolder(engine::AppPaths::ContentPath() / "config_tables");
    std::vector<Corvane::Home::Level::LevelInfo> levels;
    const auto rows = Corvane::Config::ClientConfig::GetRawMetas<Corvane::Config::ConfigLevelRawMeta>();
    for (const auto& row :
         rows ? *rows : std::vector<std::shared_ptr<const Corvane::Config::ConfigLevelRawMeta>>{}) {
        const auto& meta = *row;
        std::vector<Corvane::Home::Level::LevelPartInfo> parts;
        parts.emplace_back(std::make_shared<Corvane::Home::Level::ConfigLevelRow>(meta), 0);
        levels.emplace_back(Corvane::Home::Level::LevelType::Normal, std::move(parts), 0, "", 0, 0);
    }
    if (levels.empty()) {
        state.SkipWithError("no packaged levels");
        return;
    }
    LevelBotConfig::SetIsInLevelBotMode(true);
    auto game = LevelBotBatchRunManager::MakePackagedGame();
    LevelBotConfig::ApplyToGame(*game);
    std::int64_t played = 0;
    std::int64_t won = 0;
    for (auto _ : state) {
        for (const auto& level : levels) {
            game->InitGame(level);
            LevelBotRunnerWithoutView runner(*game);
            runner.StartRun();
            won += runner.Result().Won();
            ++played;
        }
    }
    state.counters["levels_per_minute"] =
        benchmark::Counter(static_cast<double>(played) * 60.0, benchmark::Counter::kIsRate);
    state.counters["levels"] = static_cast<double>(levels.size());
    state.counters["win_rate"] = played ? static_cast<double>(won) / static_cast<double>(played) : 0.0;
    LevelBotConfig::SetIsInLevelBotMode(false);
    game.reset();
    Infrastructure::Brindex::ArchCode::Brindex::QxDBUtil::ResetForTests();
}
BENCHMARK(BM_OffScreenBotOverThePackagedLevels)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
