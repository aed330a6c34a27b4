// Writes the view classes of one view definition:
//   view_gen --view Popup.view --header OUT.h --source OUT.cpp --include path/of/OUT.h
// A broken definition writes nothing and fails naming the file.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "engine/atomic_file.h"
#include "tools/view_gen/view_gen.h"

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
    fs::path view, header, source;
    std::string include;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--view") == 0)
            view = argv[i + 1];
        else if (std::strcmp(argv[i], "--header") == 0)
            header = argv[i + 1];
        else if (std::strcmp(argv[i], "--source") == 0)
            source = argv[i + 1];
        else if (std::strcmp(argv[i], "--include") == 0)
            include = argv[i + 1];
    }
    if (view.empty() || header.empty() || source.empty() || include.empty()) {
        std::cerr << "usage: view_gen --view FILE.view --header OUT.h --source OUT.cpp --include "
                     "OUT.h-AS-INCLUDED\n";
        return 2;
    }
    std::ifstream in(view, std::ios::binary);
    if (!in) {
        std::cerr << view.string() << ": cannot be read\n";
        return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();
    try {
        auto definition = tools::view_gen::ReadViewDefinition(text.str(), view.string());
        if (!Write(header, tools::view_gen::ViewHeader(definition)) ||
            !Write(source, tools::view_gen::ViewSource(definition, include))) {
            std::cerr << "view_gen: cannot write " << header.string() << " or " << source.string() << "\n";
            return 1;
        }
    } catch (const tools::view_gen::ViewError& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    return 0;
}
