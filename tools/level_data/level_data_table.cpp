/*
 * Turns the recorded actions of a bot database into one summary per level, and that summary into
 * CSV text. ReadLevelTable reads the rows in record order, adds each to the tally of its run, then
 * folds the runs of a level into one LevelRow. FormatCsv only lays those rows out, so the counting
 * rules stand in the reader. ParseRecordRange supplies the optional bounds that the query applies.
 */
#include "tools/level_data/level_data_table.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <limits>
#include <map>
#include <tuple>

#include "core/sqlite/database.h"

namespace tools::level_data {
namespace {

constexpr std::int64_t kClickTile = 1;
constexpr std::int64_t kRevive = 6;
// A value of RunResult, unlike the two above, which are values of ActionNum; both sets use 1.
constexpr std::int64_t kWon = 1;
// The run ends from this on are the bot's stops (devtools/bot/user_action_recorder.h).
constexpr std::int64_t kFirstStop = 10;

// The tally of one run while its rows are read: the counts grow by row, but Result is overwritten,
// so the last row decides it.
struct Run {
    std::int64_t Result = 0;
    std::int32_t Taps = 0;
    std::int32_t Boosters = 0;
};

std::string Fixed(double value, const char* format) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

// A text cell, quoted when it holds a separator.
std::string Cell(const std::string& text) {
    // A quote inside is doubled: a"b becomes "a""b".
    if (text.find_first_of(",\"\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

}  // namespace

std::optional<RecordRange> ParseRecordRange(std::string_view text) {
    const std::size_t dash = text.find('-');
    if (dash == std::string_view::npos) return std::nullopt;
    auto whole = [](std::string_view part) -> std::optional<std::int64_t> {
        std::int64_t value = 0;
        auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
        // The whole part has to be digits: "12x" stops short of the end, "3--4" leaves "-4" for
        // the second part, and "-5" leaves the first part empty.
        if (part.empty() || ec != std::errc{} || end != part.data() + part.size() || value < 0)
            return std::nullopt;
        return value;
    };
    auto first = whole(text.substr(0, dash));
    auto last = whole(text.substr(dash + 1));
    // "5-4" passes, as 4 + 1 is not below 5, and selects no rows; "5-3" is refused.
    if (!first || !last || *last + 1 < *first) return std::nullopt;
    return RecordRange{*first, *last};
}

std::vector<LevelRow> ReadLevelTable(const std::filesystem::path& database,
                                     const std::optional<RecordRange>& records) {
    core::sqlite::Database db(database, core::sqlite::OpenMode::ReadOnly);
    // A run's record ids follow each other from its first step: RecordId - StepNum names the run.
    auto statement = db.Prepare(
        "SELECT LevelDupId, RepeatCount, RecordId - StepNum, ActionNum, RunResult FROM UserActionMeta "
        "WHERE RecordId BETWEEN ? AND ? ORDER BY RecordId");
    statement.Bind(1, records ? records->First : std::numeric_limits<std::int64_t>::min());
    statement.Bind(2, records ? records->Last : std::numeric_limits<std::int64_t>::max());
    std::map<std::string, std::map<std::tuple<std::int64_t, std::int64_t>, Run>> levels;
    std::vector<std::string> order;
    while (statement.Step()) {
        const std::string level = statement.ColumnText(0);
        if (!levels.count(level)) order.push_back(level);
        // The level, the repeat count and the run's start together pick the tally, which is
        // created zeroed on first use. Records 41 and 42 with steps 1 and 2 both give 40, so they
        // fall into one run.
        Run& run = levels[level][{statement.ColumnInt64(1), statement.ColumnInt64(2)}];
        const std::int64_t action = statement.ColumnInt64(3);
        // This relies on ORDER BY RecordId: in another order an earlier step could replace the
        // run's final result.
        run.Result = statement.ColumnInt64(4);
        if (action == kClickTile)
            ++run.Taps;
        else if (action != kRevive && action > kClickTile)
            ++run.Boosters;
    }
    std::vector<LevelRow> rows;
    for (const auto& level : order) {
        LevelRow row;
        row.LevelDupId = level;
        std::vector<std::int32_t> taps;
        for (const auto& [key, run] : levels[level]) {
            ++row.Runs;
            if (run.Result == kWon) ++row.Wins;
            if (run.Result >= kFirstStop) ++row.Stopped;
            row.BoostersUsed += run.Boosters;
            taps.push_back(run.Taps);
        }
        row.WinRate = row.Runs ? static_cast<double>(row.Wins) / row.Runs : 0;
        std::sort(taps.begin(), taps.end());
        if (!taps.empty()) {
            const std::size_t mid = taps.size() / 2;
            // Taps 3, 5, 8, 10 give (5 + 8) / 2.0 = 6.5; an integer divisor would lose the half.
            row.MedianTaps = taps.size() % 2 ? taps[mid] : (taps[mid - 1] + taps[mid]) / 2.0;
        }
        rows.push_back(row);
    }
    return rows;
}

std::string FormatCsv(const std::vector<LevelRow>& rows) {
    std::string text = "LevelDupId,Runs,Wins,WinRate,MedianTaps,BoostersUsed,Stopped\n";
    for (const auto& row : rows) {
        text += Cell(row.LevelDupId);
        text += ',';
        text += std::to_string(row.Runs);
        text += ',';
        text += std::to_string(row.Wins);
        text += ',';
        text += Fixed(row.WinRate, "%.3f");
        text += ',';
        text += Fixed(row.MedianTaps, "%.1f");
        text += ',';
        text += std::to_string(row.BoostersUsed);
        text += ',';
        text += std::to_string(row.Stopped);
        text += '\n';
    }
    return text;
}

}  // namespace tools::level_data
