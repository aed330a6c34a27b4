// layer_check MANIFEST [KNOWN_VIOLATIONS]
// Fails when a file includes a header of a library its own library does not link. Violations
// listed in KNOWN_VIOLATIONS ("file -> header" lines) are reported but pass; a listed one that
// no longer occurs fails, so the list stays exact.
//
// layer_check --floor-plan MANIFEST NOTES [--check PAGE | --write PAGE]
// Prints the floor plan of the libraries; --check fails when the copy between PAGE's marker
// lines differs, --write puts it there.
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

#include "tools/layer_check/layer_check.h"

namespace lc = tools::layer_check;

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("cannot read " + path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

int FloorPlan(int argc, char** argv) {
    if (argc != 4 && argc != 6) {
        std::cerr << "usage: layer_check --floor-plan MANIFEST NOTES [--check PAGE | --write PAGE]\n";
        return 2;
    }
    const std::string plan =
        lc::FloorPlan(lc::ParseManifest(ReadFile(argv[2])), lc::ParseNotes(ReadFile(argv[3])));
    if (argc == 4) {
        std::cout << plan;
        return 0;
    }
    const std::string mode = argv[4];
    const std::string pagePath = argv[5];
    const std::string page = ReadFile(pagePath);
    const std::string updated = lc::WithFloorPlan(page, plan);
    if (mode == "--check") {
        if (updated == page) {
            std::cout << "the floor plan in " << pagePath << " is the build's\n";
            return 0;
        }
        std::cerr << "the floor plan in " << pagePath << " differs from the libraries the build declares; "
                  << "regenerate it with:\n  " << argv[0] << " --floor-plan " << argv[2] << ' ' << argv[3]
                  << " --write " << pagePath << '\n';
        return 1;
    }
    if (mode != "--write") {
        std::cerr << "layer_check: unknown option " << mode << '\n';
        return 2;
    }
    std::ofstream out(pagePath, std::ios::binary | std::ios::trunc);
    out << updated;
    if (!out.flush()) throw std::runtime_error("cannot write " + pagePath);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::string_view(argv[1]) == "--floor-plan") {
        try {
            return FloorPlan(argc, argv);
        } catch (const lc::ManifestError& e) {
            // Most often a library added or renamed without its line in the notes.
            std::cerr << "layer_check: " << e.what() << " (" << (argc > 3 ? argv[3] : "NOTES") << ")\n";
            return 2;
        } catch (const std::exception& e) {
            std::cerr << "layer_check: " << e.what() << '\n';
            return 2;
        }
    }
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: layer_check MANIFEST [KNOWN_VIOLATIONS]\n";
        return 2;
    }
    try {
        const lc::Manifest manifest = lc::ParseManifest(ReadFile(argv[1]));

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
