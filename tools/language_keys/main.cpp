// Writes the LanguageKey enumeration from the packaged text table:
//   language_keys --table content/config_tables/cms_language.csv --header OUT.h --source OUT.cpp
// A broken table writes nothing and fails with its file and line.
#include "tools/generator_main.h"
#include "tools/language_keys/language_keys.h"

int main(int argc, char** argv) {
    namespace lk = tools::language_keys;
    return tools::GeneratorMain<lk::TableError>(
        argc, argv,
        {"language_keys", "--table", {}, "language_keys --table CSV --header OUT.h --source OUT.cpp"},
        [](const std::string& text, const std::string& path, const std::map<std::string, std::string>&) {
            auto ids = lk::ReadTextIds(text, path);
            return tools::GeneratedFiles{lk::LanguageKeyHeader(ids), lk::LanguageKeySource(ids)};
        });
}
