// The configuration table reader: every packaged table, and one generated table of 50,000 rows.
// Bytes per second are the CSV text parsed into rows.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/log.h"
#include "state/config/csv_table_source.h"
#include "state/config/csv_utils.h"
#include "state/config/server_tables.h"

namespace {

namespace fs = std::filesystem;
using namespace Corvane::Config;

fs::path ContentTables() {
    if (const char* dir = std::getenv("CORVANE_CONTENT_DIR")) return fs::path(dir) / "config_tables";
    return fs::path(__FILE__).parent_path().parent_path() / "content" / "config_tables";
}

void BM_ParsePackagedTables(benchmark::State& state) {
    std::vector<std::pair<const RawMetaType*, std::string>> tables;
    std::int64_t bytes = 0;
    for (const auto& [name, type] : CsvTableSource::FacadeTables()) {
        fs::path path = ContentTables() / (name + ".csv");
        if (!fs::exists(path)) continue;
        tables.emplace_back(type, CSVUtils::GetDiskFileContent(path));
        bytes += static_cast<std::int64_t>(tables.back().second.size());
    }
    if (tables.empty()) {
        state.SkipWithError("no packaged tables found");
        return;
    }
    for (auto _ : state) {
        for (const auto& [type, text] : tables)
            benchmark::DoNotOptimize(CSVUtils::ModelListWithContent(text, 3, *type));
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["tables"] = static_cast<double>(tables.size());
}
BENCHMARK(BM_ParsePackagedTables)->Unit(benchmark::kMicrosecond);

// Integers, texts, booleans and a list cell, as the activity table mixes them.
std::string GeneratedTable(int rows) {
    std::string text =
        "ActivityType,TemplateId,Name,Classic,Des,StartLevel,Switch,CollectTileIds,TileReplaceStrategy,"
        "UiType,"
        "ResLocation\nint,int,string,int,string,int,bool,string,int,string,bool\n-,-,-,-,-,-,-,-,-,-,-\n";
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
        if (rows.size() != 50000) state.SkipWithError("rows went missing");
        benchmark::DoNotOptimize(rows);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_Parse50000Rows)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    engine::Debug::SetConsoleOutput(false);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
