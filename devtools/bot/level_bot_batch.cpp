/*
 * Expands a job file of ranges into a queue of levels, lets the bot play them, and hands the
 * recorded database to an external analysis script. Prepare fills the queue and must come first;
 * RunOne then plays the front entry once per call, so a caller can spread a batch over frames,
 * while RunAll loops over it and ends with Finish. Finish copies the database and starts the
 * script on this batch's record ids. One game is created at first need and reused between runs.
 * Relative paths are resolved from the working directory, which must stay the same during a batch.
 */
#include "devtools/bot/level_bot_batch.h"

#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <ctime>
#include <map>
#include <mutex>

#include "board/data/level_template_source.h"
#include "core/log/log_manager.h"
#include "core/platform/file_utils.h"
#include "core/platform/qx_preferences.h"
#include "devtools/bot/bot_database.h"
#include "engine/atomic_file.h"
#include "engine/log.h"
#include "level/loading/game_sources.h"
#include "level/loading/packaged_model_source.h"
#include "level/progress/level_raw_meta.h"
#include "remote_config/brindex/qx_db_util.h"
#include "state/config/csv_parser.h"
#include "state/config/csv_utils.h"

// POSIX leaves this declaration to the program. It is handed to posix_spawn so that the child gets
// this process's environment.
extern char** environ;

namespace Corvane::LevelBot {
namespace {

namespace fs = std::filesystem;
using Basic::Log::LogManager;
using Infrastructure::Brindex::ArchCode::Brindex::QxDBUtil;

// The templates of the bot's game, each read once from `source` and kept while the game lives: a
// batch plays the same levels again and again, and its files do not change under it. A template
// that is missing or cannot be read is asked for again next time.
class TemplatesReadOnce final : public Persist::ILevelTemplateSource {
public:
    explicit TemplatesReadOnce(std::shared_ptr<const Persist::ILevelTemplateSource> source)
        : source_(std::move(source)) {}

    std::optional<Persist::LevelTemplateBytes> FindTemplate(const std::string& templateId) const override {
        {
            std::lock_guard lock(mutex_);
            if (auto known = read_.find(templateId); known != read_.end()) return known->second;
        }
        // The source is read without the lock, so a slow read does not hold up lookups of other
        // templates. Two threads may then read the same template at once; try_emplace keeps
        // whichever copy is stored first.
        auto found = source_->FindTemplate(templateId);
        if (found) {
            std::lock_guard lock(mutex_);
            read_.try_emplace(templateId, *found);
        }
        return found;
    }

private:
    std::shared_ptr<const Persist::ILevelTemplateSource> source_;
    mutable std::mutex mutex_;
    mutable std::map<std::string, Persist::LevelTemplateBytes, std::less<>> read_;
};

// Accepts a text only if the whole of it is a non-negative 32-bit number. "12" gives 12, while an
// empty text, "12a", " 12", "+5" and "2147483648" give nothing, since from_chars skips no spaces,
// takes no plus sign and reports overflow.
std::optional<std::int32_t> WholeNumber(std::string_view text) {
    if (text.empty()) return std::nullopt;
    std::int32_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size() || value < 0) return std::nullopt;
    return value;
}

// Joins the fields in the column order of the job file, so that a rejected row can be found there
// from the log.
std::string RowText(const AutoRunBotLevelMeta& row) {
    std::string text = "AutoRunBot autobot.csv error ";
    for (const std::string* part : {&row.TemplateId, &row.TileTypeRange, &row.RandomSeedRange,
                                    &row.TowerLuckyRange, &row.TileTypeCountBRange}) {
        text += *part;
        text += ',';
    }
    text += std::to_string(row.PlayTimes);
    text += ',';
    text += row.ExpandOneInBag;
    return text;
}

// Hands out a reference to one static path, which is how SetAutoBotAssetsDir replaces it for later
// calls. There is no lock around it.
fs::path& AssetsDirSetting() {
    static fs::path dir = fs::path("..") / "TileEnv" / "CorvaneEditor" / "AutoBot";
    return dir;
}

// Relays whole lines from a child's pipe.
class LineReader {
public:
    explicit LineReader(int fd) : fd_(fd) {}
    int Fd() const { return fd_; }
    // False at the end of the pipe.
    template <class OnLine>
    bool Read(const OnLine& onLine) {
        std::array<char, 4096> buffer{};
        const ssize_t n = ::read(fd_, buffer.data(), buffer.size());
        // An interrupted read is not the end of the pipe; returning true makes the caller poll
        // again.
        if (n < 0 && errno == EINTR) return true;
        if (n <= 0) {
            // The last line may lack a line break, so whatever is still held back is passed on
            // when the pipe ends.
            if (!pending_.empty()) onLine(pending_);
            pending_.clear();
            return false;
        }
        // A chunk can stop in the middle of a line. After "ab\ncd" the line "ab" is passed on and
        // "cd" waits for the next read to complete it.
        pending_.append(buffer.data(), static_cast<std::size_t>(n));
        std::size_t start = 0;
        for (std::size_t nl; (nl = pending_.find('\n', start)) != std::string::npos; start = nl + 1)
            onLine(pending_.substr(start, nl - start));
        pending_.erase(0, start);
        return true;
    }

private:
    int fd_;
    std::string pending_;
};

}  // namespace

// Reads "6-8" as the inclusive pair 6 and 8. A single value has to be written as "6-6", because a
// text without a dash is refused, as is a range that runs backwards such as "8-6".
std::optional<std::pair<std::int32_t, std::int32_t>> AutoRunBotLevelInfoHelper::ParseRange(
    const std::string& text) {
    const std::size_t dash = text.find('-');
    if (dash == std::string::npos) return std::nullopt;
    // Only the first two parts count: "3-5-9" gives 3 and 5.
    const std::size_t next = text.find('-', dash + 1);
    auto first = WholeNumber(std::string_view(text).substr(0, dash));
    auto last = WholeNumber(std::string_view(text).substr(
        dash + 1, next == std::string::npos ? std::string_view::npos : next - dash - 1));
    if (!first || !last || *last < *first) return std::nullopt;
    return std::pair{*first, *last};
}

std::optional<std::vector<AutoRunBotLevelInfo>> AutoRunBotLevelInfoHelper::GetAutoRunBotLevelInfoFromMeta(
    const AutoRunBotLevelMeta& row) {
    if (row.TemplateId.empty()) return std::nullopt;
    std::array<std::pair<std::int32_t, std::int32_t>, 5> ranges{};
    const std::array<const std::string*, 5> texts{&row.TileTypeRange, &row.RandomSeedRange,
                                                  &row.TowerLuckyRange, &row.TileTypeCountBRange,
                                                  &row.ExpandOneInBag};
    // Every range is checked before anything is expanded, so a bad row yields no entries at all
    // rather than some of them.
    for (std::size_t i = 0; i < texts.size(); ++i) {
        auto range = ParseRange(*texts[i]);
        if (!range) return std::nullopt;
        ranges[i] = *range;
    }
    if (row.PlayTimes < 1) return std::nullopt;
    std::vector<AutoRunBotLevelInfo> entries;
    // Builds each combination of the five ranges, the last one changing fastest. Ranges 6-7 and
    // 1-3 with single values elsewhere give 2 x 3 = 6 entries, and each of these is played
    // PlayTimes times. The count is a product, so a few wide ranges soon make a very long batch.
    for (std::int32_t a = ranges[0].first; a <= ranges[0].second; ++a)
        for (std::int32_t seed = ranges[1].first; seed <= ranges[1].second; ++seed)
            for (std::int32_t luck = ranges[2].first; luck <= ranges[2].second; ++luck)
                for (std::int32_t b = ranges[3].first; b <= ranges[3].second; ++b)
                    for (std::int32_t expand = ranges[4].first; expand <= ranges[4].second; ++expand)
                        entries.push_back({row.TemplateId, a, seed, luck, b, row.PlayTimes, 0, expand});
    return entries;
}

// No value means the file is missing or could not be read. A file without a usable row gives an
// empty list instead; Prepare refuses both.
std::optional<std::vector<AutoRunBotLevelInfo>> AutoRunBotLevelInfoHelper::GetAutoRunLevelInfos(
    const std::optional<fs::path>& file) {
    const fs::path path = file ? *file : fs::current_path() / JobFilePath;
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        LogManager::LogFatal(path.string() + " not exist", nullptr, "AutoTest", "P1");
        return std::nullopt;
    }
    Config::CSVUtils::Rows rows;
    try {
        rows = Config::CSVUtils::ModelListWithPath(path, 3, Config::RawMetaTypeOf<AutoRunBotLevelMeta>());
    } catch (...) {
        LogManager::LogFatal("AutoRunBot autobot.csv unreadable: " + path.string(), std::current_exception(),
                             "AutoTest", "P1");
        return std::nullopt;
    }
    std::vector<AutoRunBotLevelInfo> entries;
    for (const auto& raw : rows) {
        const auto* row = dynamic_cast<const AutoRunBotLevelMeta*>(raw.get());
        if (!row) continue;
        // A bad row is logged and left out, and the rows around it still run.
        if (auto expanded = GetAutoRunBotLevelInfoFromMeta(*row))
            entries.insert(entries.end(), expanded->begin(), expanded->end());
        else
            LogManager::LogFatal(RowText(*row), nullptr, "AutoTest", "P1");
    }
    return entries;
}

// Builds a one-part level straight from the template id, which also serves as the level id. The
// four numbers travel in DupPara1, separated by bars in a fixed order: types 6, seed 1, luck 100
// and second type count 6 become "6|1|100|6".
Home::Level::LevelInfo CreateLevelManually(const std::string& templateId, std::int32_t tileTypeCount,
                                           std::int32_t randomSeed, std::int32_t towerLucky,
                                           std::int32_t tileTypeCountB) {
    Config::ConfigLevelRawMeta row;
    row.LevelId = templateId;
    row.TemplateId = templateId;
    row.DupPara1 = std::to_string(tileTypeCount);
    for (const std::int32_t value : {randomSeed, towerLucky, tileTypeCountB}) {
        row.DupPara1 += '|';
        row.DupPara1 += std::to_string(value);
    }
    std::vector<Home::Level::LevelPartInfo> parts;
    parts.emplace_back(std::make_shared<Home::Level::ConfigLevelRow>(row), 0);
    return Home::Level::LevelInfo(Home::Level::LevelType::Normal, std::move(parts), 0, "", 0, 0);
}

Home::Level::LevelInfo AutoRunBotLevelInfoHelper::ParseAutoRunLevelInfo(const AutoRunBotLevelInfo& entry) {
    return CreateLevelManually(entry.TemplateId, entry.TileTypeCount, entry.RandomSeed, entry.TowerLucky,
                               entry.TileTypeCountB);
}

// Blocks until the child has closed both pipes and ended. Returns its exit code, or -1 when it
// could not be started or did not exit normally. `callback` receives the lines of standard output
// and the start-up error message; standard error goes to the log alone.
int ShellUtils::ProcessCommand(const std::string& command, const std::vector<std::string>& arguments,
                               const Callback& callback, const std::string& cwd) {
    auto fail = [&](const std::string& message) {
        engine::Debug::LogError(message);
        if (callback) callback(message);
        return -1;
    };
    std::array<int, 2> out{-1, -1};
    std::array<int, 2> err{-1, -1};
    if (::pipe(out.data()) != 0) return fail("command execute error");
    if (::pipe(err.data()) != 0) {
        ::close(out[0]);
        ::close(out[1]);
        return fail("command execute error");
    }
    std::vector<std::string> argv{command};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<char*> args;
    // The pointers are taken only after `argv` is complete, since a growing vector would move its
    // strings. `argv` must outlive the spawn call, and the null pointer added below marks the end
    // of the list.
    for (auto& arg : argv) args.push_back(arg.data());
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    // The actions run in the child in the order they were added, so the original descriptors are
    // closed only after they have been duplicated onto the standard streams.
    for (int fd : {out[0], out[1], err[0], err[1]}) posix_spawn_file_actions_addclose(&actions, fd);
    if (!cwd.empty()) posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
    pid_t pid = -1;
    const int spawned = ::posix_spawn(&pid, command.c_str(), &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    ::close(err[1]);
    // posix_spawn returns the error number itself, which is why the message is made from `spawned`
    // and not from errno.
    if (spawned != 0) {
        ::close(out[0]);
        ::close(err[0]);
        std::string where = "Shell cmd: ";
        where += cwd.empty() ? fs::current_path().string() : cwd;
        engine::Debug::Log(where);
        std::string why = command;
        why += ": ";
        why += std::strerror(spawned);
        engine::Debug::LogError(why);
        return fail("command execute error");
    }
    LineReader stdoutLines(out[0]);
    LineReader stderrLines(err[0]);
    bool outOpen = true;
    bool errOpen = true;
    auto onOut = [&](const std::string& line) {
        engine::Debug::Log(line);
        if (callback) callback(line);
    };
    auto onErr = [](const std::string& line) { engine::Debug::Log(line); };
    // Both pipes are served in one loop, because a child that fills an unread pipe blocks and
    // would never finish the other. The parent has closed its own write ends by now; otherwise the
    // end of a pipe would never be reported.
    while (outOpen || errOpen) {
        // poll skips negative descriptors, so a pipe that has ended is no longer waited for.
        std::array<pollfd, 2> fds{{{outOpen ? out[0] : -1, POLLIN, 0}, {errOpen ? err[0] : -1, POLLIN, 0}}};
        if (::poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        // A hang-up can arrive with data still in the pipe. Read is therefore called for it too,
        // and it alone decides when the pipe is done.
        if (outOpen && (fds[0].revents & (POLLIN | POLLHUP | POLLERR))) outOpen = stdoutLines.Read(onOut);
        if (errOpen && (fds[1].revents & (POLLIN | POLLHUP | POLLERR))) errOpen = stderrLines.Read(onErr);
    }
    ::close(out[0]);
    ::close(err[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A child ended by a signal has no exit code and is reported as -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

fs::path LevelBotBatchUtil::AutoBotAssetsDir() {
    return AssetsDirSetting();
}

void LevelBotBatchUtil::SetAutoBotAssetsDir(fs::path dir) {
    AssetsDirSetting() = std::move(dir);
}

fs::path LevelBotBatchUtil::GetAutoBotOutputDir() {
    return fs::current_path() / AutoBotOutputDirInProject;
}

void LevelBotBatchUtil::CleanOutputDir() {
    QxFramework::FileUtils::DeleteFolder(GetAutoBotOutputDir().string());
}

const std::string& LevelBotBatchUtil::GetDbName() {
    // The stamp is taken once per process. The copy and the script's argument are built from
    // separate calls, and a name made afresh could differ between them once the minute changes.
    static const std::string name = [] {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        std::array<char, 32> stamp{};
        std::strftime(stamp.data(), stamp.size(), "%Y-%m-%d-%H-%M", &local);
        std::string text = QxDBUtil::UserDbName;
        text += '_';
        text += stamp.data();
        text += ".db";
        return text;
    }();
    return name;
}

// Does nothing when no database has been written. A failure is logged and not passed on, so Finish
// still goes on to its next steps.
void LevelBotBatchUtil::CopyDatabaseToOutputFolder() {
    const fs::path source = QxDBUtil::GetDbFullPath(QxDBUtil::UserDbName);
    std::error_code ec;
    if (!fs::is_regular_file(source, ec)) return;
    try {
        // This must come before the copy: rows still in the write-ahead log are not in the
        // database file yet, and only that file is copied.
        EndQuickCommits(*QxDBUtil::GetSqLiteConnection(QxDBUtil::UserDbName));
        fs::create_directories(GetAutoBotOutputDir());
        engine::CopyFileAtomically(source, GetAutoBotOutputDir() / GetDbName());
    } catch (...) {
        LogManager::LogFatal("AutoRunBot database copy failed", std::current_exception(), "AutoTest", "P1");
    }
}

// `records` limits the script to a span of record ids, such as "41-42"; when it is empty the
// option is left out altogether.
int LevelBotBatchUtil::ExportDataDiagram(const ShellUtils::Callback& callback, const std::string& records) {
    const std::string copy = (fs::path(AutoBotOutputDirInProject) / GetDbName()).string();
    // An absolute assets folder replaces the working directory in this join, so either kind of
    // setting works.
    const fs::path script = fs::current_path() / AutoBotAssetsDir() / "level_data";
    const std::string sqlDir = (AutoBotAssetsDir() / "sql").string();
    std::string line = "execute py ";
    line += copy;
    line += ' ';
    line += script.string();
    engine::Debug::Log(line);
    std::vector<std::string> arguments{"--filename", copy, "--sqlDir", sqlDir};
    if (!records.empty()) arguments.insert(arguments.end(), {"--records", records});
    // The empty folder argument leaves the child in this process's working directory, against
    // which the relative database path has to resolve.
    return ShellUtils::ProcessCommand(script.string(), arguments, callback, "");
}

// The same closing steps as Finish, but without a span of records and without passing on the
// script's output.
void LevelBotBatchUtil::PostAutoBotDiagram() {
    CopyDatabaseToOutputFolder();
    ExportDataDiagram();
    OpenOutputDir();
}

std::string GetBatchProgress(std::int32_t leftLevelCount, std::int32_t totalLevelCount) {
    if (totalLevelCount == 0) return "0";
    // Three of seven entries left is 0.4286, which lround turns into "43%". The division is done
    // in doubles because whole numbers would give 0, and the check above keeps a zero total out of
    // it.
    const double share = static_cast<double>(leftLevelCount) / static_cast<double>(totalLevelCount);
    return std::to_string(static_cast<long long>(std::lround(share * 100.0))) + "%";
}

// An empty factory falls back to the packaged game; a caller can pass its own to play on something
// else.
LevelBotBatchRunManager::LevelBotBatchRunManager(GameFactory factory)
    : factory_(factory ? std::move(factory) : GameFactory(&LevelBotBatchRunManager::MakePackagedGame)) {}

// The template cache is created together with the game, so it lasts for the batch's repeated runs
// and goes when the game does.
std::unique_ptr<GamePlayer::Data::Managers::GameManager> LevelBotBatchRunManager::MakePackagedGame() {
    return std::make_unique<GamePlayer::Data::Managers::GameManager>(
        Config::PackagedModelSource::LoadModels()->WithClientTiles(),
        std::make_shared<TemplatesReadOnce>(Loading::PackagedTemplates()), Loading::PlayerStateSources());
}

bool LevelBotBatchRunManager::Prepare(const std::optional<fs::path>& jobFile) {
    auto entries = AutoRunBotLevelInfoHelper::GetAutoRunLevelInfos(jobFile);
    if (!entries || entries->empty()) {
        LevelBotUtils::LogFatal("Please check autobot.csv");
        LevelBotUtils::LogFatal("Batch run fail, msg: autobot.csv is empty or error");
        return false;
    }
    // The old output is deleted only once the job file has proved usable, so a mistake in that
    // file does not cost the results of an earlier batch.
    LevelBotBatchUtil::CleanOutputDir();
    levelInfos_.assign(entries->begin(), entries->end());
    LevelBotConfig::SetIsInLevelBotMode(true);
    totalCount_ = static_cast<std::int32_t>(levelInfos_.size());
    // Every run writes its rows after the record id kept so far: this batch's rows start after it.
    firstRecordId_ = QxFramework::QxPreferences::GetInt(LevelBotUserActionRecorder::KeyRecordId, 0) + 1;
    progress_ = {};
    progress_.TotalEntries = totalCount_;
    progress_.EntriesLeft = totalCount_;
    // Entries and runs are counted apart: one entry with PlayTimes 2 makes TotalEntries 1 and
    // TotalRuns 2.
    for (const auto& entry : levelInfos_) progress_.TotalRuns += entry.NeedPlayTimes;
    return true;
}

std::optional<LevelBotRunResult> LevelBotBatchRunManager::RunNextLevel(const AutoRunBotLevelInfo& entry) {
    // Tells the handler below who records a failed run. Before the runner takes over nobody has
    // written it, so KeepRunThatDidNotStart does; after that a second record would count the run
    // twice.
    bool running = false;
    try {
        // The preference outlives a run, so it is cleared each time. Without this, an entry that
        // asks for the expansion would pass it on to the entries after it.
        QxFramework::QxPreferences::SetInt(LevelBotConfig::KeyLevelBotExpandOneInBag, 0);
        if (entry.ExpandOneInBag == 1)
            QxFramework::QxPreferences::SetInt(LevelBotConfig::KeyLevelBotExpandOneInBag, 1);
        // If the factory throws, `game_` stays empty and the next run tries again.
        if (!game_) game_ = factory_();
        LevelBotConfig::ApplyToGame(*game_);
        game_->InitGame(AutoRunBotLevelInfoHelper::ParseAutoRunLevelInfo(entry));
        LevelBotRunnerWithoutView runner(*game_);
        // From here the runner writes the run, however it ends.
        running = true;
        runner.StartRun();
        return runner.Result();
    } catch (const std::exception& e) {
        std::string message = "Batch run fail, msg: RunNextLevelFail: ";
        message += e.what();
        message += ' ';
        LevelBotUtils::LogFatal(message);
        if (!running) KeepRunThatDidNotStart(entry);
        // RunOne counts a missing result as a failed run and the batch goes on.
        return std::nullopt;
    }
}

void LevelBotBatchRunManager::KeepRunThatDidNotStart(const AutoRunBotLevelInfo& entry) {
    // The recorder needs a game, so a run that failed while the game was being made leaves only
    // its log line.
    if (!game_) return;
    try {
        const auto level = AutoRunBotLevelInfoHelper::ParseAutoRunLevelInfo(entry);
        LevelBotUserActionRecorder recorder(
            *game_, entry.TemplateId + '_' + level.PartInfos().front().PartRawMeta()->GetDupPara(0));
        recorder.WriteRun(LevelBotRunEnd::Threw);
    } catch (...) {
        // A record that cannot be written is logged here and goes no further, so it does not stop
        // the remaining runs.
        LogManager::LogFatal("AutoRunBot run not kept: " + entry.TemplateId, std::current_exception(),
                             "AutoTest", "P1");
    }
}

void LevelBotBatchRunManager::RunAll(const ProgressCallback& progress,
                                     const ShellUtils::Callback& toolOutput) {
    // The condition does the playing. With an empty queue the first call returns false and Finish
    // follows at once.
    while (RunOne(progress)) {
    }
    Finish(toolOutput);
}

// Plays the front entry once and tells whether anything is left to play. An entry stays in front
// until its play times are used up, so its repeats come one after another.
bool LevelBotBatchRunManager::RunOne(const ProgressCallback& progress) {
    if (levelInfos_.empty()) return false;
    AutoRunBotLevelInfo& entry = levelInfos_.front();
    // Counted before the run, so a failing run uses up a turn as well; otherwise an entry that
    // fails each time would never leave the queue.
    ++entry.AlreadyRunTimes;
    const auto result = RunNextLevel(entry);
    ++progress_.RunsDone;
    // A run that ended without an error but was not won adds to neither count; losses are RunsDone
    // less Failed and Wins.
    if (!result || result->ErrorExit)
        ++progress_.Failed;
    else if (result->Won())
        ++progress_.Wins;
    // pop_front destroys the object that `entry` refers to, so the callback is given a copy taken
    // beforehand.
    const AutoRunBotLevelInfo current = entry;
    if (entry.AlreadyRunTimes >= entry.NeedPlayTimes) levelInfos_.pop_front();
    progress_.EntriesLeft = static_cast<std::int32_t>(levelInfos_.size());
    if (progress) progress(progress_, current);
    return !levelInfos_.empty();
}

// Gives the inclusive span of record ids written since Prepare. If the kept id was 40 then and is
// 42 now, the result is "41-42". If nothing was recorded it is "41-40", an empty span, and the max
// stops the end from falling any lower.
std::string LevelBotBatchRunManager::BatchRecords() const {
    const std::int32_t last = QxFramework::QxPreferences::GetInt(LevelBotUserActionRecorder::KeyRecordId, 0);
    return std::to_string(firstRecordId_) + '-' + std::to_string(std::max(last, firstRecordId_ - 1));
}

// The copy comes first because the script is given the copy and not the live database.
void LevelBotBatchRunManager::Finish(const ShellUtils::Callback& toolOutput) {
    LevelBotBatchUtil::CopyDatabaseToOutputFolder();
    LevelBotBatchUtil::ExportDataDiagram(toolOutput, BatchRecords());
    LevelBotBatchUtil::OpenOutputDir();
}

LOGIC_REGISTER(AutoRunBotLevelMeta);

}  // namespace Corvane::LevelBot
