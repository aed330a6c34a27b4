// The off-screen level bot over every packaged level (each "config_level" row with its first
// dup parameter), on the calling thread, rows written to the user database as in a batch run.
// The figure is levels a minute, beside a bare greedy player on the same board model over the
// same levels (the open tile whose kind the tray holds most, nothing written): the board's own
// pace. Beside them, one level's rows written as the recorder writes them,
// the same rows with every commit synced to the disk, and with the INSERT prepared again for
// every row as well.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "board/core/i_bag_service.h"
#include "board/core/i_tile_service.h"
#include "board/game/tile_tap_rules.h"
#include "core/platform/file_utils.h"
#include "core/platform/qx_preferences.h"
#include "core/sqlite/transaction.h"
#include "devtools/bot/bot_database.h"
#include "devtools/bot/level_bot_batch.h"
#include "devtools/bot/level_bot_config.h"
#include "devtools/bot/level_bot_runners.h"
#include "devtools/bot/user_action_recorder.h"
#include "engine/app_paths.h"
#include "remote_config/brindex/qx_db_util.h"
#include "state/config/client_config.h"
#include "state/config/client_tables.h"
#include "state/config/csv_table_source.h"
#include "testing/temp_dir.h"

namespace {

using namespace Corvane::LevelBot;

using PlayLevel = bool (*)(Corvane::GamePlayer::Data::Managers::GameManager& game);

void OverThePackagedLevels(benchmark::State& state, PlayLevel play) {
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
            won += play(*game);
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

bool BotPlays(Corvane::GamePlayer::Data::Managers::GameManager& game) {
    LevelBotRunnerWithoutView runner(game);
    runner.StartRun();
    return runner.Result().Won();
}

bool GreedyPlays(Corvane::GamePlayer::Data::Managers::GameManager& game) {
    namespace Dori = Corvane::GamePlayer::Data::IServices::Dori;
    using Corvane::GamePlayer::Data::IServices::Game::PartStatus;
    auto& locator = game.GetDataLocatorForAutoTest();
    int idle = 0;
    for (int step = 0; step < 2000 && idle < 30; ++step) {
        const PartStatus status = game.GetPartStatus();
        if (status == PartStatus::Success && !game.HasNextPart()) return true;
        if (status == PartStatus::Failed || status == PartStatus::Disaster) return false;
        const auto counts = locator.LocateService<Dori::IBagDataService>()->GetTileCountInfo();
        Corvane::Data::TileDataPtr best;
        std::int32_t bestCount = -1;
        for (const auto& tile : locator.LocateService<Dori::ITileDataService>()->GetHighlightTiles()) {
            if (!tile || !Corvane::GamePlayer::Data::Handlers::Helper::TileTapRules::CanAnswerTap(*tile))
                continue;
            std::int32_t inTray = 0;
            for (const auto& [id, count] : counts)
                if (id == tile->TileId()) inTray = count;
            if (inTray > bestCount) {
                best = tile;
                bestCount = inTray;
            }
        }
        if (!best) return false;
        idle = game.OnClickTile(best).Actions.empty() ? idle + 1 : 0;
    }
    return false;
}

void BM_OffScreenBotOverThePackagedLevels(benchmark::State& state) {
    OverThePackagedLevels(state, &BotPlays);
}
BENCHMARK(BM_OffScreenBotOverThePackagedLevels)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_GreedyPlayerReferenceOverThePackagedLevels(benchmark::State& state) {
    OverThePackagedLevels(state, &GreedyPlays);
}
BENCHMARK(BM_GreedyPlayerReferenceOverThePackagedLevels)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// One level's rows as the recorder writes them (a hundred, the bot's average), in one transaction
// through the statement prepared once for them all...
std::vector<Corvane::LevelBot::UserActionMeta> LevelRows(std::int32_t& nextId) {
    std::vector<Corvane::LevelBot::UserActionMeta> rows(100);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i].RecordId = nextId++;
        rows[i].StepNum = static_cast<std::int32_t>(i + 1);
        rows[i].ActionNum = 1;
        rows[i].TileNums = std::to_string(i * 7 % 300);
        rows[i].LevelDupId = "T100_12|1|100|12";
        rows[i].RepeatCount = 1;
        rows[i].RunResult = 1;
    }
    return rows;
}

void WriteLevelRows(benchmark::State& state, bool quickCommits) {
    using Infrastructure::Brindex::ArchCode::Brindex::QxDBUtil;
    corvane::testing::TempDir dir("bench-level-bot-rows");
    engine::AppPaths::SetDataPath(dir.Path());
    QxFramework::FileUtils::ResetForTests();
    QxDBUtil::ResetForTests();
    auto db = QxDBUtil::GetSqLiteConnection(QxDBUtil::UserDbName);
    if (quickCommits) Corvane::LevelBot::UseQuickCommits(*db);
    std::int32_t nextId = 1;
    for (auto _ : state) {
        const auto rows = LevelRows(nextId);
        benchmark::DoNotOptimize(QxDBUtil::InsertOrReplaceList(rows, *db));
    }
    db.reset();
    QxDBUtil::ResetForTests();
}

void BM_RecorderLevelRowsPreparedOnce(benchmark::State& state) {
    WriteLevelRows(state, true);
}
BENCHMARK(BM_RecorderLevelRowsPreparedOnce)->Unit(benchmark::kMicrosecond);

// ... the same with every commit synced (a rollback journal made, synced and removed per level)...
void BM_RecorderLevelRowsReferenceSyncedCommit(benchmark::State& state) {
    WriteLevelRows(state, false);
}
BENCHMARK(BM_RecorderLevelRowsReferenceSyncedCommit)->Unit(benchmark::kMicrosecond);

// ... and with the INSERT built and prepared again for every row as well.
void BM_RecorderLevelRowsReferencePreparedPerRow(benchmark::State& state) {
    using Corvane::LevelBot::UserActionMeta;
    using Infrastructure::Brindex::ArchCode::Brindex::QxDBUtil;
    corvane::testing::TempDir dir("bench-level-bot-rows-ref");
    engine::AppPaths::SetDataPath(dir.Path());
    QxFramework::FileUtils::ResetForTests();
    QxDBUtil::ResetForTests();
    auto db = QxDBUtil::GetSqLiteConnection(QxDBUtil::UserDbName);
    db->CreateTable(UserActionMeta::Table());
    std::int32_t nextId = 1;
    for (auto _ : state) {
        const auto rows = LevelRows(nextId);
        db->Use([&](core::sqlite::Database& database) {
            core::sqlite::Transaction transaction(database);
            for (const auto& row : rows)
                Logic::Storage::InsertRow(database, UserActionMeta::Table(),
                                          Logic::Object::Make<UserActionMeta>(row),
                                          Logic::Storage::OnConflict::Replace);
            transaction.Commit();
        });
    }
    db.reset();
    QxDBUtil::ResetForTests();
}
BENCHMARK(BM_RecorderLevelRowsReferencePreparedPerRow)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
