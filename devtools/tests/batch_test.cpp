// Batch bot runs: the job file's rows and ranges, the progress text, and a whole batch over two
// packaged levels that leaves the database copy and the per-level table in the output folder.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "devtools/bot/level_bot_batch.h"
#include "devtools/tests/bot_fixture.h"
#include "testing/child_process.h"
#include "testing/files.h"
#include "testing/power_cut/sync_callers.h"

namespace batchtest {

using namespace devtoolstest;
using namespace Corvane::LevelBot;
namespace fs = std::filesystem;

// Three lines stand before the data: column names, column types and a row of dashes. The text ends
// with a line break so that WriteJob can append rows directly, and with no rows it is a readable
// table that holds no job.
const std::string kHeader =
    "TemplateId,TileTypeRange,RandomSeedRange,TowerLuckyRange,TileTypeCountBRange,PlayTimes,ExpandOneInBag\n"
    "string,string,string,string,string,int,string\n-,-,-,-,-,-,-\n";

// An empty range means the text must be refused, not read as some default span.
struct RangeCase {
    const char* name;
    const char* text;
    std::optional<std::pair<std::int32_t, std::int32_t>> range;
};

class RangeText : public ::testing::TestWithParam<RangeCase> {};

TEST_P(RangeText, Reads) {
    EXPECT_EQ(AutoRunBotLevelInfoHelper::ParseRange(GetParam().text), GetParam().range);
}

// A span needs two numbers with the first not above the second. Equal ends are allowed and give
// one value, and a third part is ignored, so 1-2-9 reads as 1 to 2. The lambda turns each case's
// name into the test's suffix, which is why the names are unique and hold only letters.
INSTANTIATE_TEST_SUITE_P(
    Ranges, RangeText,
    ::testing::Values(RangeCase{"Span", "3-5", std::pair{3, 5}}, RangeCase{"One", "4-4", std::pair{4, 4}},
                      RangeCase{"FirstTwoPartsOnly", "1-2-9", std::pair{1, 2}},
                      RangeCase{"NoDash", "5", std::nullopt}, RangeCase{"Backwards", "9-3", std::nullopt},
                      RangeCase{"NotANumber", "a-3", std::nullopt}, RangeCase{"Empty", "", std::nullopt},
                      RangeCase{"Negative", "-1-3", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// Works in a folder of its own: the batch reads and writes relative to the working directory.
class BatchTest : public BotTest {
protected:
    // The folder must exist before the process can move into it, and the former directory is noted
    // before the move so that TearDown can return to it.
    void SetUp() override {
        BotTest::SetUp();
        before_ = fs::current_path();
        fs::create_directories(work_.Path());
        fs::current_path(work_.Path());
    }
    // The process leaves the folder here because work_ is destroyed only later, with the test
    // object; until then it would still be the working directory.
    void TearDown() override {
        fs::current_path(before_);
        BotTest::TearDown();
    }
    // The job path is relative, so writing it below work_ puts it where the batch code looks from
    // the current directory.
    void WriteJob(const std::string& rows) {
        corvane::testing::WriteFile(work_ / AutoRunBotLevelInfoHelper::JobFilePath, kHeader + rows);
    }

    corvane::testing::TempDir work_{"devtools-batch"};
    fs::path before_;
};

TEST_F(BatchTest, RowsExpandInNestedOrderAndBadRowsAreLoggedAndSkipped) {
    // The first row gives 2 tile type counts x 2 seeds x 2 expand flags = 8 entries. The other
    // three rows each break one rule: a range without a dash, a range that runs backwards, and
    // zero play times.
    WriteJob(
        "12,2-3,1-2,0-0,1-1,2,0-1\nT1,5,1-1,0-0,1-1,1,0-0\nT2,9-3,1-1,0-0,1-1,1,0-0\nT3,1-1,1-1,0-0,1-1,0,0-"
        "0\n");
    const auto entries = AutoRunBotLevelInfoHelper::GetAutoRunLevelInfos();
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), 8u);
    std::vector<std::string> order;
    // Play times are not part of the expansion: a row asking for two plays gives entries that each
    // carry the number 2, with none of them run yet.
    for (const auto& e : *entries) {
        EXPECT_EQ(e.NeedPlayTimes, 2);
        EXPECT_EQ(e.AlreadyRunTimes, 0);
        order.push_back(std::to_string(e.TileTypeCount) + "/" + std::to_string(e.RandomSeed) + "/" +
                        std::to_string(e.ExpandOneInBag));
    }
    // The tile type count changes slowest, then the seed, and the expand flag changes fastest.
    EXPECT_EQ(order, (std::vector<std::string>{"2/1/0", "2/1/1", "2/2/0", "2/2/1", "3/1/0", "3/1/1", "3/2/0",
                                               "3/2/1"}));
    EXPECT_EQ(Fatals("AutoRunBot autobot.csv error T1,5,1-1,0-0,1-1,1,0-0"), 1);
    EXPECT_EQ(Fatals("AutoRunBot autobot.csv error T2,9-3"), 1);
    EXPECT_EQ(Fatals("AutoRunBot autobot.csv error T3,1-1,1-1,0-0,1-1,0,0-0"), 1);
}

TEST_F(BatchTest, AMissingOrEmptyJobRunsNothingAndLeavesTheOutputAlone) {
    // A file from an earlier batch stands in the output folder. A failed Prepare must return
    // before it touches that folder, so the file has to survive all three attempts below.
    const fs::path kept = LevelBotBatchUtil::GetAutoBotOutputDir() / "kept.txt";
    corvane::testing::WriteFile(kept, "x");
    LevelBotBatchRunManager manager;
    EXPECT_FALSE(manager.Prepare());
    EXPECT_EQ(Fatals("autobot.csv not exist"), 1);
    WriteJob("");
    EXPECT_FALSE(manager.Prepare());
    // Logged lines add up over the whole test, so the count of two covers the missing file as well
    // as the empty table.
    EXPECT_EQ(Fatals("LevelBot Fatal Error: Please check autobot.csv "), 2);
    EXPECT_EQ(Fatals("LevelBot Fatal Error: Batch run fail, msg: autobot.csv is empty or error "), 2);
    // Here the play times column, declared as int in the header, holds a word, so the table as a
    // whole fails to read instead of one row being skipped.
    WriteJob("T1,1-1,1-1,x,1-1,many,0-0\n");
    EXPECT_FALSE(manager.Prepare()) << "a table that does not read";
    EXPECT_TRUE(fs::exists(kept));
}

// A total of zero gives a bare 0 without dividing. Otherwise the share is rounded to a whole
// percent: 3 of 7 is 42.86 and reads 43%.
TEST(BatchProgress, IsTheShareLeft) {
    EXPECT_EQ(GetBatchProgress(0, 0), "0");
    EXPECT_EQ(GetBatchProgress(3, 7), "43%");
    EXPECT_EQ(GetBatchProgress(7, 7), "100%");
}

TEST_F(BatchTest, ABatchOverTwoPackagedLevelsLeavesTheDatabaseCopyAndTheTable) {
    LevelBotBatchUtil::SetAutoBotAssetsDir(
        fs::path(corvane::testing::BesideThisProgram("level_data")).parent_path());
    // T1 is one variant played twice. T2 has two seeds and two expand flags, each played once, so
    // the batch makes 2 + 4 = 6 runs.
    WriteJob("T1,6-6,1-1,100-100,6-6,2,0-0\nT2,6-6,1-2,100-100,6-6,1,0-1\n");
    // The fixture has already switched bot mode on; it is switched off here so that the check
    // after Prepare shows that Prepare sets it.
    LevelBotConfig::SetIsInLevelBotMode(false);
    LevelBotBatchRunManager manager;
    ASSERT_TRUE(manager.Prepare());
    EXPECT_TRUE(LevelBotConfig::IsInLevelBotMode());
    std::vector<std::int32_t> expandFlags;
    std::vector<std::string> toolLines;
    manager.RunAll(
        [&](const auto&, const AutoRunBotLevelInfo&) {
            // The default of -1 keeps a preference that was never written apart from a stored 0.
            expandFlags.push_back(QxPreferences::GetInt(LevelBotConfig::KeyLevelBotExpandOneInBag, -1));
        },
        [&](const std::string& line) { toolLines.push_back(line); });
    const auto& progress = manager.GetProgress();
    EXPECT_EQ(progress.RunsDone, 6);
    EXPECT_EQ(progress.EntriesLeft, 0);
    EXPECT_EQ(progress.Wins + progress.Failed, 6) << "a run either wins or stops";
    // The first two flags are T1's two plays; then T2 alternates 0 and 1 within each seed.
    EXPECT_EQ(expandFlags, (std::vector<std::int32_t>{0, 0, 0, 1, 0, 1}));

    const fs::path copy = LevelBotBatchUtil::GetAutoBotOutputDir() / LevelBotBatchUtil::GetDbName();
    ASSERT_TRUE(fs::is_regular_file(copy));
    // Searching backwards from position 0 can match only at the start, so a result of 0 means the
    // name begins with this prefix.
    EXPECT_EQ(LevelBotBatchUtil::GetDbName().rfind("UserDatabase_", 0), 0u);
    const std::string table =
        corvane::testing::ReadFile(LevelBotBatchUtil::GetAutoBotOutputDir() / "level_data.csv");
    EXPECT_EQ(table.rfind("LevelDupId,Runs,Wins,WinRate,MedianTaps,BoostersUsed,Stopped\n", 0), 0u) << table;
    // The expand flag is not part of the level id. T2's runs with flag 0 and flag 1 therefore
    // share one line per seed, which is why each T2 line counts two runs.
    EXPECT_NE(table.find("T1_6|1|100|6,2,"), std::string::npos) << table;
    EXPECT_NE(table.find("T2_6|1|100|6,2,"), std::string::npos) << table;
    EXPECT_NE(table.find("T2_6|2|100|6,2,"), std::string::npos) << table;
    // The table's lines also go to the line callback, header first. The list must not be empty
    // before its front is read.
    ASSERT_FALSE(toolLines.empty());
    EXPECT_EQ(toolLines.front(), "LevelDupId,Runs,Wins,WinRate,MedianTaps,BoostersUsed,Stopped");
}

// The table's runs, wins and stops of each level variant, without the columns of how it was played.
std::vector<std::string> Counts(const std::string& table) {
    std::vector<std::string> lines;
    // Starting behind the first line break skips the header. A last line without a line break
    // would not be counted, so the table has to end with one.
    std::size_t start = table.find('\n') + 1;
    for (std::size_t end; (end = table.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string line = table.substr(start, end - start);
        std::vector<std::string> cells;
        std::size_t from = 0;
        for (std::size_t comma; (comma = line.find(',', from)) != std::string::npos; from = comma + 1)
            cells.push_back(line.substr(from, comma - from));
        // The last cell has no comma after it, so the inner loop leaves it over and it is added
        // here.
        cells.push_back(line.substr(from));
        // Cells 0, 1, 2 and 6 are the id, runs, wins and stops: "T1_6|1|100|6,2,2,1.000,30.0,0,0"
        // becomes "T1_6|1|100|6,2,2,0". A line with fewer than seven cells throws instead of being
        // read wrongly.
        lines.push_back(cells.at(0) + "," + cells.at(1) + "," + cells.at(2) + "," + cells.at(6));
    }
    return lines;
}

TEST_F(BatchTest, ARunWhoseLevelCannotStartIsKeptAsStoppedUnderItsVariant) {
    LevelBotBatchRunManager manager;
    ASSERT_TRUE(manager.RunNextLevel({"T1", 6, 1, 100, 6, 1, 0, 0}));
    // Taken after the good run, so that the check below can show that the failed level adds
    // exactly one row.
    const auto played = Rows().size();
    // The game still holds the board of the level before.
    EXPECT_FALSE(manager.RunNextLevel({"NotPackaged", 6, 1, 100, 6, 1, 0, 0}));
    EXPECT_EQ(Fatals("Batch run fail, msg: RunNextLevelFail: LeveId:NotPackaged"), 1);
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), played + 1);
    // The id is built from the entry that was asked for, not from the level still loaded in the
    // game; likewise the action and the tray count are 0 instead of figures from the old board.
    EXPECT_EQ(rows.back().LevelDupId, "NotPackaged_6|1|100|6");
    EXPECT_EQ(rows.back().ActionNum, 0);
    EXPECT_EQ(rows.back().BagTilesCount, 0);
    EXPECT_EQ(rows.back().RunResult, static_cast<std::int32_t>(LevelBotRunEnd::Threw));
    // The stored record id moves on with the row for the failed level too, so a later run does not
    // use that id again.
    EXPECT_EQ(QxPreferences::GetInt(LevelBotUserActionRecorder::KeyRecordId), rows.back().RecordId);
}

TEST_F(BatchTest, EachBatchTablesItsOwnRunsAndCountsItsStoppedOnes) {
    LevelBotBatchUtil::SetAutoBotAssetsDir(
        fs::path(corvane::testing::BesideThisProgram("level_data")).parent_path());
    WriteJob("T1,6-6,1-1,100-100,6-6,2,0-0\nNotPackaged,6-6,1-1,100-100,6-6,1,0-0\n");
    // T1 is won in both its plays, while the level that cannot start counts as one run, no win and
    // one stop.
    const std::vector<std::string> wanted{"T1_6|1|100|6,2,2,0", "NotPackaged_6|1|100|6,1,0,1"};
    const fs::path tablePath = LevelBotBatchUtil::GetAutoBotOutputDir() / "level_data.csv";
    // Each pass takes a new manager but keeps the same database. If the table were built from all
    // stored rows, the second pass would show T1 with four runs instead of two.
    for (int batch = 1; batch <= 2; ++batch) {
        LevelBotBatchRunManager manager;
        ASSERT_TRUE(manager.Prepare());
        manager.RunAll();
        EXPECT_EQ(manager.GetProgress().Wins, 2);
        EXPECT_EQ(manager.GetProgress().Failed, 1);
        EXPECT_EQ(Counts(corvane::testing::ReadFile(tablePath)), wanted) << "batch " << batch;
    }
    // Both passes play the same job and so store equally many rows, which makes the total even.
    // Together with the first id of 1 and a last id equal to the row count, this shows that
    // numbering carries on across batches.
    EXPECT_EQ(Rows().size() % 2, 0u) << "the database keeps both batches";
    EXPECT_EQ(Rows().front().RecordId, 1);
    EXPECT_EQ(Rows().back().RecordId, static_cast<std::int32_t>(Rows().size()));
}

// Every column of every stored row, one line a row in record order.
std::string TableText(const std::vector<UserActionMeta>& rows) {
    std::string text;
    for (const auto& r : rows) {
        // The order of these columns is part of the recorded hash: moving, adding or dropping one
        // changes the figure even when the bot plays the same.
        for (const std::string& cell :
             {std::to_string(r.RecordId), std::to_string(r.StepNum), std::to_string(r.ActionNum), r.TileNums,
              std::to_string(r.BagTilesCount), std::to_string(r.TowerEasyCount),
              std::to_string(r.TowerEasySuccessCount), std::to_string(r.TowerHardCount),
              std::to_string(r.TowerHardSuccessCount), r.LevelDupId, std::to_string(r.RepeatCount)})
            text += cell + ",";
        text += std::to_string(r.RunResult) + "\n";
    }
    return text;
}

// This is the 64-bit FNV-1a hash: each byte is mixed in by xor before the multiplication, which
// wraps at 64 bits by design. The bytes are read as unsigned so that values above 127 are not
// sign-extended. Unlike std::hash, it gives the same figure with every standard library, so it can
// be written into a test.
std::uint64_t Fnv1a(const std::string& text) {
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
    return hash;
}

// The same job writes the same rows and the same table, byte for byte, as this job always has:
// packaged levels with towers, debuffs, blockers and skill tiles, some played twice, one with the
// extra tray slot. The recorded figures are those of the bot as it first played the job.
TEST_F(BatchTest, TheSameJobWritesTheSameRowsAndTable) {
    LevelBotBatchUtil::SetAutoBotAssetsDir(
        fs::path(corvane::testing::BesideThisProgram("level_data")).parent_path());
    // The seven rows make 18 runs on 13 variants. T1 gives two seeds played twice, T10 two seeds
    // with both expand flags, and T100 one seed played twice; the other rows give one run per
    // seed.
    WriteJob(
        "T1,6-6,1-2,100-100,6-6,2,0-0\nT10,6-6,1-2,100-100,6-6,1,0-1\nT12,8-8,1-2,100-100,8-8,1,0-0\n"
        "T100,12-12,1-1,100-100,12-12,2,0-0\nT101,11-11,1-2,100-100,11-11,1,0-0\n"
        "T105,14-14,1-2,100-100,14-14,1,0-0\nT106,11-11,1-2,100-100,11-11,1,1-1\n");
    LevelBotBatchRunManager manager;
    ASSERT_TRUE(manager.Prepare());
    manager.RunAll();
    const auto rows = Rows();
    const std::string text = TableText(rows);
    const std::string table =
        corvane::testing::ReadFile(LevelBotBatchUtil::GetAutoBotOutputDir() / "level_data.csv");
    EXPECT_EQ(rows.size(), 2607u);
    // The hash tells only that something differs, so a mismatch prints the first 2000 characters
    // of the rows to show where to start looking.
    EXPECT_EQ(Fnv1a(text), 4173657783114112446ull) << text.substr(0, 2000);
    // A line can mix outcomes: T100 was won once in two runs, which gives the rate 0.500 and one
    // stop.
    EXPECT_EQ(table,
              "LevelDupId,Runs,Wins,WinRate,MedianTaps,BoostersUsed,Stopped\n"
              "T1_6|1|100|6,2,2,1.000,30.0,0,0\n"
              "T1_6|2|100|6,2,2,1.000,30.0,0,0\n"
              "T10_6|1|100|6,2,2,1.000,123.0,0,0\n"
              "T10_6|2|100|6,2,2,1.000,122.0,1,0\n"
              "T12_8|1|100|8,1,1,1.000,144.0,0,0\n"
              "T12_8|2|100|8,1,1,1.000,144.0,0,0\n"
              "T100_12|1|100|12,2,1,0.500,233.0,51,1\n"
              "T101_11|1|100|11,1,1,1.000,186.0,0,0\n"
              "T101_11|2|100|11,1,1,1.000,186.0,0,0\n"
              "T105_14|1|100|14,1,0,0.000,134.0,31,1\n"
              "T105_14|2|100|14,1,1,1.000,252.0,12,0\n"
              "T106_11|1|100|11,1,1,1.000,195.0,0,0\n"
              "T106_11|2|100|11,1,1,1.000,195.0,0,0\n");
}

TEST_F(BatchTest, AToolThatCannotStartIsReported) {
    std::vector<std::string> lines;
    // A program that cannot be started gives -1 and a single message through the line callback,
    // not an exception.
    EXPECT_EQ(ShellUtils::ProcessCommand((work_ / "no_such_tool").string(), {"--x"},
                                         [&](const std::string& line) { lines.push_back(line); }, ""),
              -1);
    EXPECT_EQ(lines, (std::vector<std::string>{"command execute error"}));
    EXPECT_EQ(ShellUtils::ProcessCommand(
                  "/bin/sh", {"-c", "echo one; echo two >&2; echo three"},
                  [&](const std::string& line) { lines.push_back(line); }, ""),
              0);
    // The list still holds the message of the failed start. Of the shell's three lines, the one
    // written to standard error is not passed on.
    EXPECT_EQ(lines, (std::vector<std::string>{"command execute error", "one", "three"}));
}

}  // namespace batchtest

namespace batchtest {

// The rows a database file holds, opened on its own as a later process would.
std::int64_t RowsIn(const fs::path& file) {
    core::sqlite::Database db(file, core::sqlite::OpenMode::ReadOnly);
    auto count = db.Prepare("SELECT COUNT(*) FROM UserActionMeta");
    // The -1 cannot be mistaken for a count, so a query that yields no row fails the comparison
    // even where zero rows would be right.
    return count.Step() ? count.ColumnInt64(0) : -1;
}

TEST_F(BatchTest, LevelsCommitWithoutWaitingOnTheDiskAndTheCopyStandsAlone) {
    LevelBotBatchUtil::SetAutoBotAssetsDir(
        fs::path(corvane::testing::BesideThisProgram("level_data")).parent_path());
    WriteJob("T1,6-6,1-2,100-100,6-6,2,0-0\nT10,6-6,1-1,100-100,6-6,2,0-0\n");
    LevelBotBatchRunManager manager;
    ASSERT_TRUE(manager.Prepare());
    const fs::path database = QxDBUtil::GetDbFullPath(QxDBUtil::UserDbName);
    // The first level makes the file and its log.
    ASSERT_TRUE(manager.RunOne({}));
    std::string databaseSyncs;
    {
        // Recording covers only the levels after the first and ends with this block, so neither
        // the making of the files nor the work of Finish is counted.
        corvane::testing::SyncCallers syncs;
        while (manager.RunOne({})) {
        }
        // The file name is searched for as a part of the path, so syncs of the database's -wal and
        // -shm companions are caught as well.
        for (const auto& call : syncs.Calls())
            if (call.path.find(database.filename().string()) != std::string::npos)
                databaseSyncs += call.path + "\n";
    }
    EXPECT_EQ(databaseSyncs, "") << "a level's commit waited on the disk";
    const auto rows = Rows();
    ASSERT_FALSE(rows.empty());

    // A process killed now leaves what it wrote: the next one reads every level back.
    corvane::testing::TempDir killed("devtools-batch-killed");
    // In write-ahead mode, committed rows can still sit in the -wal file. The main file copied
    // without it could lack them, so the companions go along, under names that match the main
    // file's.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        const fs::path file = database.string() + suffix;
        if (fs::exists(file)) fs::copy_file(file, killed / (database.filename().string() + suffix));
    }
    EXPECT_EQ(RowsIn(killed / database.filename()), static_cast<std::int64_t>(rows.size()));

    // Finish is what folds the log back into the main file and puts the copy in the output folder;
    // the rows are counted before it so that the copy can be compared with them.
    manager.Finish({});
    const fs::path copy = LevelBotBatchUtil::GetAutoBotOutputDir() / LevelBotBatchUtil::GetDbName();
    EXPECT_FALSE(fs::exists(database.string() + "-wal")) << "the log was not written back";
    corvane::testing::TempDir alone("devtools-batch-copy");
    // The copy is opened under a new name in a folder of its own, where no log can supply rows
    // that the main file lacks.
    fs::copy_file(copy, alone / "copy.db");
    EXPECT_EQ(RowsIn(alone / "copy.db"), static_cast<std::int64_t>(rows.size()));
}

}  // namespace batchtest
