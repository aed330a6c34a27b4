// The configuration table reader: every packaged table, and one generated table of 50,000 rows.
// Bytes per second are the CSV text parsed into rows; each set also runs the two references (a
// memchr scan for line ends and a bare comma-and-newline splitter) over the same text.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/log.h"
#include "state/config/csv_table_source.h"
#include "state/config/csv_utils.h"
#include "state/config/server_tables.h"

namespace {

namespace fs = std::filesystem;
using namespace Corvane::Config;

// Measures how fast CSV table text becomes rows, next to two much simpler passes over the same
// text. The packaged tables are found on disk by trying the content folder from the environment,
// then the source tree, then the folders above the working one; the large table is generated in
// memory. Text is loaded or built before the timed loop, so disk reads are not measured. Each
// benchmark reports bytes per second from the same text sizes, which is what makes the three rates
// of a set comparable.
fs::path ContentTables() {
    // The built content folder holds the tables only inside their archive; the sources have them.
    if (const char* dir = std::getenv("CORVANE_CONTENT_DIR"))
        if (fs::exists(fs::path(dir) / "config_tables")) return fs::path(dir) / "config_tables";
    // Two parents up from this source file: bench/config_tables.cpp leads to content/config_tables
    // beside the bench folder.
    const fs::path besideSource =
        fs::path(__FILE__).parent_path().parent_path() / "content" / "config_tables";
    if (fs::exists(besideSource)) return besideSource;
    // The compiler cache may leave only a relative source name: the sources above the working folder.
    std::error_code error;
    // If the working folder cannot be read, the path is empty and the loop does not run.
    for (fs::path dir = fs::current_path(error); !dir.empty(); dir = dir.parent_path()) {
        if (fs::exists(dir / "content" / "config_tables", error)) return dir / "content" / "config_tables";
        // The parent of a root folder is the root itself, so without this check the climb would
        // never end.
        if (dir == dir.parent_path()) break;
    }
    // This folder was not found above; returning it lets PackagedTables come back empty, and the
    // benchmarks then skip with an error.
    return besideSource;
}

using Tables = std::vector<std::pair<const RawMetaType*, std::string>>;

// Pairs each table's row type with its whole text. Tables without a CSV file are left out, so the
// "tables" counter shows how many were really parsed.
Tables PackagedTables() {
    Tables tables;
    for (const auto& [name, type] : CsvTableSource::FacadeTables()) {
        fs::path path = ContentTables() / (name + ".csv");
        if (!fs::exists(path)) continue;
        tables.emplace_back(type, CSVUtils::GetDiskFileContent(path));
    }
    return tables;
}

std::int64_t TotalBytes(const Tables& tables) {
    std::int64_t bytes = 0;
    for (const auto& table : tables) bytes += static_cast<std::int64_t>(table.second.size());
    return bytes;
}

// The references the reader is held against: memchr finding every line end, and a bare splitter
// that cuts cells at commas and line ends one byte at a time and keeps nothing.
std::size_t MemchrLines(const std::string& text) {
    // Counts line ends, not lines: text after the last line end adds nothing. Once the position
    // reaches the end, the search length is 0, memchr finds nothing and the loop stops.
    std::size_t lines = 0;
    const char* at = text.data();
    const char* end = text.data() + text.size();
    while (const void* found = std::memchr(at, '\n', static_cast<std::size_t>(end - at))) {
        ++lines;
        at = static_cast<const char*>(found) + 1;
    }
    return lines;
}

// Quotes have no meaning here, so a comma inside a quoted cell still cuts it. Cells are counted
// when their line end is reached: a row of two cells and a row of one give 3. The cells are views
// into the text, which must outlive them.
std::size_t PlainSplit(const std::string& text, std::vector<std::string_view>& cells) {
    std::size_t count = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != ',' && c != '\n') continue;
        cells.emplace_back(text.data() + start, i - start);
        start = i + 1;
        if (c == '\n') {
            count += cells.size();
            benchmark::DoNotOptimize(cells.data());
            // Clearing keeps the capacity, so later rows no wider than the widest so far need no
            // allocation.
            cells.clear();
        }
    }
    return count;
}

void BM_ParsePackagedTables(benchmark::State& state) {
    const Tables tables = PackagedTables();
    if (tables.empty()) {
        state.SkipWithError("no packaged tables found");
        return;
    }
    for (auto _ : state) {
        // The 3 is the number of heading lines before the data: names, types and notes. The parsed
        // rows are destroyed within the iteration, so freeing them is timed too.
        for (const auto& [type, text] : tables)
            benchmark::DoNotOptimize(CSVUtils::ModelListWithContent(text, 3, *type));
    }
    state.SetBytesProcessed(state.iterations() * TotalBytes(tables));
    state.counters["tables"] = static_cast<double>(tables.size());
}
BENCHMARK(BM_ParsePackagedTables)->Unit(benchmark::kMicrosecond);

void BM_PackagedTablesMemchrReference(benchmark::State& state) {
    const Tables tables = PackagedTables();
    if (tables.empty()) {
        state.SkipWithError("no packaged tables found");
        return;
    }
    for (auto _ : state)
        for (const auto& table : tables) benchmark::DoNotOptimize(MemchrLines(table.second));
    state.SetBytesProcessed(state.iterations() * TotalBytes(tables));
}
BENCHMARK(BM_PackagedTablesMemchrReference)->Unit(benchmark::kMicrosecond);

void BM_PackagedTablesSplitterReference(benchmark::State& state) {
    const Tables tables = PackagedTables();
    if (tables.empty()) {
        state.SkipWithError("no packaged tables found");
        return;
    }
    std::vector<std::string_view> cells;
    for (auto _ : state)
        for (const auto& table : tables) benchmark::DoNotOptimize(PlainSplit(table.second, cells));
    state.SetBytesProcessed(state.iterations() * TotalBytes(tables));
}
BENCHMARK(BM_PackagedTablesSplitterReference)->Unit(benchmark::kMicrosecond);

// Integers, texts, booleans and a list cell, as the activity table mixes them.
std::string GeneratedTable(int rows) {
    // Three heading lines of eleven columns each. The rows below must keep the same column order.
    std::string text =
        "ActivityType,TemplateId,Name,Classic,Des,StartLevel,Switch,CollectTileIds,TileReplaceStrategy,"
        "UiType,"
        "ResLocation\nint,int,string,int,string,int,bool,string,int,string,bool\n-,-,-,-,-,-,-,-,-,-,-\n";
    // Row 20 becomes 20, 3, activity_20, 1, the text, 30, T, 101|102|103, 2, default, F. No cell
    // contains a comma, so the reader and the plain splitter see the same cells.
    for (int i = 0; i < rows; ++i) {
        text += std::to_string(i) + "," + std::to_string(i % 17) + ",activity_" + std::to_string(i) + ",1,";
        text += "a generated row for the benchmark," + std::to_string(10 + i % 90) + ",T,101|102|103," +
                std::to_string(i % 3) + ",default,F\n";
    }
    return text;
}

void BM_Parse50000Rows(benchmark::State& state) {
    const std::string text = GeneratedTable(50000);
    const RawMetaType& type = RawMetaTypeOf<ConfigServerActivityRawMeta>();
    for (auto _ : state) {
        auto rows = CSVUtils::ModelListWithContent(text, 3, type);
        // 50,000 data lines must give 50,000 rows; without this check, a parser that dropped rows
        // would simply look faster.
        if (rows.size() != 50000) state.SkipWithError("rows went missing");
        benchmark::DoNotOptimize(rows);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_Parse50000Rows)->Unit(benchmark::kMillisecond);

void BM_50000RowsMemchrReference(benchmark::State& state) {
    const std::string text = GeneratedTable(50000);
    for (auto _ : state) benchmark::DoNotOptimize(MemchrLines(text));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_50000RowsMemchrReference)->Unit(benchmark::kMillisecond);

void BM_50000RowsSplitterReference(benchmark::State& state) {
    const std::string text = GeneratedTable(50000);
    // Kept across iterations, so the splitter's rate is not weighed down by growing the vector
    // again.
    std::vector<std::string_view> cells;
    for (auto _ : state) benchmark::DoNotOptimize(PlainSplit(text, cells));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_50000RowsSplitterReference)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Done before the benchmarks run, so that engine log output does not mix with the results or
    // add to the time.
    engine::Debug::SetConsoleOutput(false);
    benchmark::Initialize(&argc, argv);
    // An unknown argument ends the program with status 1 before anything is measured.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
