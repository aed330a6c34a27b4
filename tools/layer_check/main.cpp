// layer_check MANIFEST [KNOWN_VIOLATIONS]
// Fails when a file includes a header of a library its own library does not link. Violations
// listed in KNOWN_VIOLATIONS ("file -> header" lines) are reported but pass; a listed one that
// no longer occurs fails, so the list stays exact.
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>

#include "tools/layer_check/layer_check.h"

namespace lc = tools::layer_check;

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: layer_check MANIFEST [KNOWN_VIOLATIONS]\n";
        return 2;
    }
    try {
        std::ifstream manifestFile(argv[1]);
        if (!manifestFile) throw std::runtime_error(std::string("cannot read ") + argv[1]);
        std::ostringstream text;
        text << manifestFile.rdbuf();
        const lc::Manifest manifest = lc::ParseManifest(text.str());

        std::set<std::string> known;
        if (argc == 3) {
            std::ifstream list(argv[2]);
            if (!list) throw std::runtime_error(std::string("cannot read ") + argv[2]);
            for (std::string line; std::getline(list, line);)
                if (!line.empty() && !line.starts_with('#')) known.insert(line);
        }

        int failures = 0;
        std::set<std::string> seen;
        for (const lc::Violation& v : lc::CheckLayers(manifest)) {
            const std::string key = lc::AllowKey(v);
            seen.insert(key);
            if (known.contains(key)) {
                std::cout << "known: " << lc::Describe(v) << '\n';
            } else {
                std::cerr << lc::Describe(v) << '\n';
                ++failures;
            }
        }
        for (const std::string& key : known) {
            if (seen.contains(key)) continue;
            std::cerr << "known violation no longer occurs, remove it from the list: " << key << '\n';
            ++failures;
        }
        std::cout << manifest.libraries.size() << " libraries checked, " << failures << " failure(s)\n";
        return failures == 0 ? 0 : 1;
    } catch (const std::exception& e) {
        std::cerr << "layer_check: " << e.what() << '\n';
        return 2;
    }
}
