#pragma once
// The per-level table of a bot database: for every level variant (LevelDupId) the runs, wins,
// win rate, median taps of a run, boosters used and runs the bot stopped (counted in the runs,
// never won), from the rows of UserActionMeta.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tools::level_data {

struct LevelRow {
    std::string LevelDupId;
    std::int32_t Runs = 0;
    std::int32_t Wins = 0;
    double WinRate = 0;  // wins / runs
    double MedianTaps = 0;
    std::int32_t BoostersUsed = 0;
    std::int32_t Stopped = 0;
};

// The rows of one batch: record ids from First to Last.
struct RecordRange {
    std::int64_t First = 0;
    std::int64_t Last = 0;
};
// "FIRST-LAST", whole numbers, Last >= First - 1 (an empty batch); none otherwise.
std::optional<RecordRange> ParseRecordRange(std::string_view text);

// Throws core::sqlite::Error when the database cannot be read (missing, no table, no RunResult).
// Every run kept in the database, or only those of `records`.
std::vector<LevelRow> ReadLevelTable(const std::filesystem::path& database,
                                     const std::optional<RecordRange>& records = std::nullopt);
// "LevelDupId,Runs,Wins,WinRate,MedianTaps,BoostersUsed,Stopped" and one line per level.
std::string FormatCsv(const std::vector<LevelRow>& rows);

}  // namespace tools::level_data
