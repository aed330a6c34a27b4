/*
 * Runs a batch of bot games from the command line and reports on the console. RunBatchBotCommand
 * sets up the console, loads the configuration tables, lets the manager prepare and run the jobs,
 * and prints where the database copy lies. The print functions serve as the manager's callbacks
 * and flush after each line, so output shows up at once even through a pipe.
 */
#include "devtools/bot/batch_bot_command.h"

#include <cstdio>
#include <memory>
#include <string>

#include "core/log/log_manager.h"
#include "core/log/logger.h"
#include "devtools/bot/level_bot_batch.h"
#include "engine/app_paths.h"
#include "engine/log.h"
#include "state/config/csv_table_source.h"

namespace Corvane::LevelBot {
namespace {

// The bot's error reports on the console: nothing else shows them in a run without the game.
class ConsoleLogger final : public Basic::Log::Interface::ILogger {
public:
    void LogInfo(std::string_view) override {}
    void LogFatal(std::string_view msg, Basic::Log::Interface::ModuleTag module, const std::exception_ptr&,
                  std::string_view) override {
        // The bot's own; the configuration's reports of absent keys are not the batch's business.
        if (module != std::string_view("AutoTest")) return;
        // A string_view need not end in a null character, so its length is passed as the
        // precision.
        std::fprintf(stderr, "corvane: %.*s\n", static_cast<int>(msg.size()), msg.data());
    }
};

}  // namespace

void UseBatchConsole(const std::filesystem::path& toolDir) {
    // The tool's lines are printed by the batch, once.
    engine::Debug::SetConsoleThreshold(engine::LogType::Warning);
    Basic::Log::LogManager::Instance().AddLogger(std::make_unique<ConsoleLogger>());
    LevelBotBatchUtil::SetAutoBotAssetsDir(toolDir);
}

void PrintBatchProgress(const LevelBotBatchRunManager::Progress& p, const AutoRunBotLevelInfo& entry) {
    // Before the first finished run the rate is 0 instead of a division by zero; 3 wins in 8 runs
    // give 37.5.
    const double rate = p.RunsDone ? 100.0 * p.Wins / p.RunsDone : 0.0;
    std::printf("batch bot: %d/%d runs, %d wins (%.1f%%), %d stopped, %s left; last %s %d|%d|%d|%d\n",
                p.RunsDone, p.TotalRuns, p.Wins, rate, p.Failed,
                GetBatchProgress(p.EntriesLeft, p.TotalEntries).c_str(), entry.TemplateId.c_str(),
                entry.TileTypeCount, entry.RandomSeed, entry.TowerLucky, entry.TileTypeCountB);
    std::fflush(stdout);
}

void PrintBatchToolLine(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

void PrintBatchDatabaseCopy() {
    std::printf("batch bot: database copy %s\n",
                (LevelBotBatchUtil::GetAutoBotOutputDir() / LevelBotBatchUtil::GetDbName()).string().c_str());
    std::fflush(stdout);
}

int RunBatchBotCommand(const std::optional<std::filesystem::path>& jobFile,
                       const std::filesystem::path& toolDir) {
    // Comes first so that bot errors logged by the steps below already reach standard error.
    UseBatchConsole(toolDir);
    auto tables = Config::CsvTableSource::Install();
    tables->LoadFolder(engine::AppPaths::ContentPath() / "config_tables");

    LevelBotBatchRunManager manager;
    // With nothing prepared the command ends here, before any progress line or database path is
    // printed.
    if (!manager.Prepare(jobFile)) return 1;
    manager.RunAll(&PrintBatchProgress, &PrintBatchToolLine);
    PrintBatchDatabaseCopy();
    return 0;
}

}  // namespace Corvane::LevelBot
