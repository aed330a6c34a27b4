// level_data --filename DB [--sqlDir DIR] [--records FIRST-LAST]: reads the batch bot's database
// copy and writes the per-level table "level_data.csv" beside it, then prints it. With --records
// only the rows of those record ids count (one batch's runs); DIR (the folder of extra queries of
// older tools) is accepted and not needed.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/atomic_file.h"
#include "tools/level_data/level_data_table.h"

namespace {

constexpr const char* kUsage = "usage: level_data --filename DB [--sqlDir DIR] [--records FIRST-LAST]\n";

}  // namespace

int main(int argc, char** argv) {
    std::string database;
    std::optional<tools::level_data::RecordRange> records;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if ((arg == "--filename" || arg == "--sqlDir" || arg == "--records") && i + 1 < argc) {
            if (arg == "--filename") database = argv[i + 1];
            if (arg == "--records") {
                records = tools::level_data::ParseRecordRange(argv[i + 1]);
                if (!records) {
                    std::fprintf(stderr, "level_data: --records takes FIRST-LAST, not '%s'\n", argv[i + 1]);
                    return 2;
                }
            }
            ++i;
        } else {
            std::fputs(kUsage, stderr);
            return 2;
        }
    }
    if (database.empty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    try {
        const std::string table =
            tools::level_data::FormatCsv(tools::level_data::ReadLevelTable(database, records));
        const auto out = std::filesystem::path(database).parent_path() / "level_data.csv";
        engine::WriteFileAtomically(out, table);
        std::fputs(table.c_str(), stdout);
        std::printf("table written: %s\n", out.string().c_str());
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "level_data: %s: %s\n", database.c_str(), e.what());
        return 1;
    }
}
