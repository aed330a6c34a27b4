#pragma once
// The main of a build-time generator that turns one input file into a header and a source:
//   NAME --INPUT FILE --header OUT.h --source OUT.cpp [--OPTION VALUE]...
// Options come in pairs and unknown ones are ignored. Both outputs go through temporary files, so
// a failed run never leaves half a header for the next build; an input the generator refuses
// (its Refusal exception) writes nothing and fails with the refusal's message.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/atomic_file.h"

namespace tools {

struct GeneratedFiles {
    std::string header;
    std::string source;
};

struct Generator {
    std::string name;                 // as the messages name the program
    std::string input;                // the input's option, "--table"
    std::vector<std::string> extras;  // further required options, "--include"
    std::string usage;                // the line after "usage: "
};

// `make(text, inputPath, extras)` makes the two files; `extras` holds the values of the extra
// options by name.
template <class Refusal>
int GeneratorMain(int argc, char** argv, const Generator& generator,
                  const std::function<GeneratedFiles(const std::string&, const std::string&,
                                                     const std::map<std::string, std::string>&)>& make) {
    namespace fs = std::filesystem;
    std::map<std::string, std::string> values;
    for (int i = 1; i + 1 < argc; i += 2) values[argv[i]] = argv[i + 1];
    auto value = [&](const std::string& option) {
        auto found = values.find(option);
        return found == values.end() ? std::string() : found->second;
    };
    const fs::path input = value(generator.input), header = value("--header"), source = value("--source");
    std::map<std::string, std::string> extras;
    bool complete = !input.empty() && !header.empty() && !source.empty();
    for (const std::string& option : generator.extras) {
        extras[option] = value(option);
        complete = complete && !extras[option].empty();
    }
    if (!complete) {
        std::cerr << "usage: " << generator.usage << "\n";
        return 2;
    }
    std::ifstream in(input, std::ios::binary);
    if (!in) {
        std::cerr << input.string() << ": cannot be read\n";
        return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();
    auto write = [](const fs::path& path, const std::string& content) {
        std::error_code ec;
        fs::create_directories(path.parent_path(), ec);
        return !engine::TryWriteFileAtomically(path, content, {engine::Durability::Unsynced});
    };
    try {
        const GeneratedFiles files = make(text.str(), input.string(), extras);
        if (!write(header, files.header) || !write(source, files.source)) {
            std::cerr << generator.name << ": cannot write " << header.string() << " or " << source.string()
                      << "\n";
            return 1;
        }
    } catch (const Refusal& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    return 0;
}

}  // namespace tools
