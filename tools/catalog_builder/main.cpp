// Builds the shipped catalog from the addressable content (CONTENT/Catalog).
//
//   catalog_builder --content CONTENT_DIR --out CATALOG_FILE
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

#include "tools/catalog_builder/shipped_catalog.h"

int main(int argc, char** argv) {
    std::filesystem::path content;
    std::filesystem::path out;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--content" && i + 1 < argc) {
            content = argv[++i];
        } else if (arg == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else {
            std::cerr << "usage: catalog_builder --content CONTENT_DIR --out CATALOG_FILE\n";
            return 2;
        }
    }
    if (content.empty() || out.empty()) {
        std::cerr << "usage: catalog_builder --content CONTENT_DIR --out CATALOG_FILE\n";
        return 2;
    }
    try {
        tools::catalog_builder::WriteShippedCatalog(content, out);
    } catch (const std::exception& e) {
        std::cerr << "catalog_builder: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
