// Writes the LanguageKey enumeration from the packaged text table:
//   language_keys --table content/config_tables/cms_language.csv --header OUT.h --source OUT.cpp
// A broken table writes nothing and fails with its file and line.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "engine/atomic_file.h"
#include "tools/language_keys/language_keys.h"

namespace {

namespace fs = std::filesystem;

// Through a temporary file, so a failed run never leaves half a header for the next build.
bool Write(const fs::path& path, const std::string& text) {
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    return !engine::TryWriteFileAtomically(path, text, {engine::Durability::Unsynced});
}

}  // namespace

int main(int argc, char** argv) {
    fs::path table, header, source;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--table") == 0)
            table = argv[i + 1];
        else if (std::strcmp(argv[i], "--header") == 0)
            header = argv[i + 1];
        else if (std::strcmp(argv[i], "--source") == 0)
            source = argv[i + 1];
    }
    if (table.empty() || header.empty() || source.empty()) {
        std::cerr << "usage: language_keys --table CSV --header OUT.h --source OUT.cpp\n";
        return 2;
    }
    std::ifstream in(table, std::ios::binary);
    if (!in) {
        std::cerr << table.string() << ": cannot be read\n";
        return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();
    try {
        auto ids = tools::language_keys::ReadTextIds(text.str(), table.string());
        if (!Write(header, tools::language_keys::LanguageKeyHeader(ids)) ||
            !Write(source, tools::language_keys::LanguageKeySource(ids))) {
            std::cerr << "language_keys: cannot write " << header.string() << " or " << source.string()
                      << "\n";
            return 1;
        }
    } catch (const tools::language_keys::TableError& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    return 0;
}
