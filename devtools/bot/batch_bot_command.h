#pragma once
// The desktop command of batch bot runs (corvane --batch-bot [FILE]): the shipped configuration
// tables, the job file (the working directory's "autobot.csv" unless FILE), a progress line per
// run, then the database copy and the analysis tool's table. Headless; no engine runs.
#include <filesystem>
#include <optional>
#include <string>

#include "devtools/bot/level_bot_batch.h"

namespace Corvane::LevelBot {

// The analysis tool "level_data" is looked for in `toolDir` (the program's own folder). Answers
// the process exit code: 0 after a batch, 1 when there was nothing to run.
int RunBatchBotCommand(const std::optional<std::filesystem::path>& jobFile,
                       const std::filesystem::path& toolDir);

// The console of a batch run, for this command and the batch-run scene: the bot's errors on
// standard error, a progress line per run, the analysis tool's lines and the copy's path.
void UseBatchConsole(const std::filesystem::path& toolDir);
void PrintBatchProgress(const LevelBotBatchRunManager::Progress& p, const AutoRunBotLevelInfo& entry);
void PrintBatchToolLine(const std::string& line);
void PrintBatchDatabaseCopy();

}  // namespace Corvane::LevelBot
