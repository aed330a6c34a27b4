#pragma once
// The per-level table of a bot database: for every level variant (LevelDupId) the runs, wins,
// win rate, median taps of a run and boosters used, from the rows of UserActionMeta.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tools::level_data {

struct LevelRow {
    std::string LevelDupId;
    std::int32_t Runs = 0;
    std::int32_t Wins = 0;
    double WinRate = 0;  // wins / runs
    double MedianTaps = 0;
    std::int32_t BoostersUsed = 0;
};

// Throws core::sqlite::Error when the database cannot be read (missing, no table, no RunResult).
std::vector<LevelRow> ReadLevelTable(const std::filesystem::path& database);
// "LevelDupId,Runs,Wins,WinRate,MedianTaps,BoostersUsed" and one line per level.
std::string FormatCsv(const std::vector<LevelRow>& rows);

}  // namespace tools::level_data
