// Builds the shipped catalog from the addressable content (CONTENT/Catalog) and the content the
// build generates (each FOLDER, found at run time at PREFIX below the content folder).
//
//   catalog_builder --content CONTENT_DIR --out CATALOG_FILE [--generated FOLDER PREFIX]...
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "tools/catalog_builder/shipped_catalog.h"

int main(int argc, char** argv) {
    std::filesystem::path content;
    std::filesystem::path out;
    std::vector<tools::catalog_builder::GeneratedRoot> generated;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--content" && i + 1 < argc) {
            content = argv[++i];
        } else if (arg == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else if (arg == "--generated" && i + 2 < argc) {
            generated.push_back({argv[i + 1], argv[i + 2]});
            i += 2;
        } else {
            std::cerr << "usage: catalog_builder --content CONTENT_DIR --out CATALOG_FILE [--generated "
                         "FOLDER PREFIX]...\n";
            return 2;
        }
    }
    if (content.empty() || out.empty()) {
        std::cerr << "usage: catalog_builder --content CONTENT_DIR --out CATALOG_FILE [--generated FOLDER "
                     "PREFIX]...\n";
        return 2;
    }
    try {
        tools::catalog_builder::WriteShippedCatalog(content, out, generated);
    } catch (const std::exception& e) {
        std::cerr << "catalog_builder: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
