#pragma once
// Batch bot runs: the job file "autobot.csv" expanded into level variants, each played by the
// off-screen bot its number of times, the bot database copied into the output folder under a
// time-stamped name, and the analysis tool "level_data" run over the copy.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/game/game_manager.h"
#include "devtools/bot/level_bot_runners.h"
#include "level/progress/level_info.h"
#include "state/config/raw_meta.h"

namespace Corvane::LevelBot {

// One row of "autobot.csv".
struct AutoRunBotLevelMeta : Config::RawMeta<AutoRunBotLevelMeta> {
    std::string TemplateId;
    std::string TileTypeRange;
    std::string RandomSeedRange;
    std::string TowerLuckyRange;
    std::string TileTypeCountBRange;
    std::int32_t PlayTimes = 0;
    std::string ExpandOneInBag;
};
RAW_META_COLUMNS(AutoRunBotLevelMeta, RawMetaKey("TemplateId", &Row::TemplateId),
                 {"TileTypeRange", &Row::TileTypeRange}, {"RandomSeedRange", &Row::RandomSeedRange},
                 {"TowerLuckyRange", &Row::TowerLuckyRange},
                 {"TileTypeCountBRange", &Row::TileTypeCountBRange}, {"PlayTimes", &Row::PlayTimes},
                 {"ExpandOneInBag", &Row::ExpandOneInBag});

// One level variant to run.
struct AutoRunBotLevelInfo {
    std::string TemplateId;
    std::int32_t TileTypeCount = 0;
    std::int32_t RandomSeed = 0;
    std::int32_t TowerLucky = 0;
    std::int32_t TileTypeCountB = 0;
    std::int32_t NeedPlayTimes = 0;
    std::int32_t AlreadyRunTimes = 0;
    std::int32_t ExpandOneInBag = 0;
};

class AutoRunBotLevelInfoHelper {
public:
    static constexpr const char* JobFilePath = "Packages/tile.env/CorvaneEditor/AutoBot/autobot.csv";

    // The entries of the job file (the working directory's, unless another is given); none when
    // it is missing or cannot be read (logged).
    static std::optional<std::vector<AutoRunBotLevelInfo>> GetAutoRunLevelInfos(
        const std::optional<std::filesystem::path>& file = std::nullopt);
    // The variants of one row, tile types outermost; none for an invalid row.
    static std::optional<std::vector<AutoRunBotLevelInfo>> GetAutoRunBotLevelInfoFromMeta(
        const AutoRunBotLevelMeta& row);
    // "first-last", last >= first, both whole numbers; only the first two parts count.
    static std::optional<std::pair<std::int32_t, std::int32_t>> ParseRange(const std::string& text);
    // A one-part Normal level of the template with the dup parameter of the entry.
    static Home::Level::LevelInfo ParseAutoRunLevelInfo(const AutoRunBotLevelInfo& entry);
};

// A one-part level of the template with the dup parameter "a|seed|luck|b", variant 0.
Home::Level::LevelInfo CreateLevelManually(const std::string& templateId, std::int32_t tileTypeCount,
                                           std::int32_t randomSeed, std::int32_t towerLucky,
                                           std::int32_t tileTypeCountB);

class ShellUtils {
public:
    using Callback = std::function<void(const std::string&)>;
    // Runs `command` with `arguments` as a child process (no shell: each argument is passed as
    // it is), logging each output line; standard output lines also go to `callback`. Waits for
    // the child. Answers its exit code, or -1 when it could not be started (logged and passed to
    // `callback`).
    static int ProcessCommand(const std::string& command, const std::vector<std::string>& arguments,
                              const Callback& callback, const std::string& cwd);
    static void OpenFolderInMac(const std::string&) {}
    static void DeleteFolderInMac(const std::string&) {}
    static void AddSoftLinkInMac(const std::string&) {}
};

class LevelBotBatchUtil {
public:
    static constexpr const char* AutoBotOutputDirInProject = "Build/AutoBot/Output";

    // Where "level_data" and its "sql" folder lie, relative to the working directory unless
    // absolute.
    static std::filesystem::path AutoBotAssetsDir();
    static void SetAutoBotAssetsDir(std::filesystem::path dir);

    static void CleanOutputDir();
    static std::filesystem::path GetAutoBotOutputDir();
    // Fixed the first time it is asked for, for the life of the process.
    static const std::string& GetDbName();
    static void CopyDatabaseToOutputFolder();
    // The analysis tool's exit code, or -1 when it could not be started. With `records` ("first-last")
    // the tool counts only the rows of those record ids, else every run kept in the copy.
    static int ExportDataDiagram(const ShellUtils::Callback& callback = {}, const std::string& records = {});
    static std::filesystem::path OpenOutputDir() { return GetAutoBotOutputDir(); }
    static void PostAutoBotDiagram();
};

// "0" without entries, else the share left as a whole percentage ("43%").
std::string GetBatchProgress(std::int32_t leftLevelCount, std::int32_t totalLevelCount);

class LevelBotBatchRunManager {
public:
    using GameFactory = std::function<std::unique_ptr<GamePlayer::Data::Managers::GameManager>()>;
    struct Progress {
        std::int32_t RunsDone = 0;
        std::int32_t Wins = 0;
        std::int32_t Failed = 0;  // runs that threw or stopped on a bot error
        std::int32_t EntriesLeft = 0;
        std::int32_t TotalEntries = 0;
        std::int32_t TotalRuns = 0;
    };
    using ProgressCallback = std::function<void(const Progress&, const AutoRunBotLevelInfo&)>;

    // The game every run plays on; by default the packaged models and templates.
    explicit LevelBotBatchRunManager(GameFactory factory = {});

    // Reads the job file; with entries empties the output folder, sets the bot mode and answers
    // true; otherwise logs why and answers false.
    bool Prepare(const std::optional<std::filesystem::path>& jobFile = std::nullopt);
    // Runs every entry its number of times, then copies the database and runs the analysis tool
    // (its output lines go to `toolOutput`).
    void RunAll(const ProgressCallback& progress = {}, const ShellUtils::Callback& toolOutput = {});
    // Runs the front entry once (dropping it after its last run); whether entries are left.
    bool RunOne(const ProgressCallback& progress = {});
    // Copies the database and runs the analysis tool over this batch's runs only.
    void Finish(const ShellUtils::Callback& toolOutput = {});
    // The record ids of this batch's rows, "first-last" (first - 1 as the last while none is kept).
    std::string BatchRecords() const;
    // One run; the result, or none when it threw (logged). A run whose level could not be started
    // (its template missing) is kept as a run stopped by the error, under its variant's name.
    std::optional<LevelBotRunResult> RunNextLevel(const AutoRunBotLevelInfo& entry);

    const Progress& GetProgress() const { return progress_; }
    static std::unique_ptr<GamePlayer::Data::Managers::GameManager> MakePackagedGame();

private:
    void KeepRunThatDidNotStart(const AutoRunBotLevelInfo& entry);

    GameFactory factory_;
    std::unique_ptr<GamePlayer::Data::Managers::GameManager> game_;
    std::deque<AutoRunBotLevelInfo> levelInfos_;
    std::int32_t totalCount_ = 0;
    std::int32_t firstRecordId_ = 1;
    Progress progress_;
};

}  // namespace Corvane::LevelBot
