#pragma once
// The shipped catalog: every file under CONTENT/Catalog (and under the folders of generated
// content) listed under its path below that folder,
// typed by extension, with "base": "content" and "path": "Catalog/<key>". Each file is read the
// way the engine will read it, so broken content fails the build instead of the game.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/content/catalog_format.h"

namespace tools::catalog_builder {

// The folder below the content folder that holds the addressable content.
inline constexpr std::string_view kCatalogFolder = "Catalog";

// One line per broken file, each naming it.
class CatalogBuildError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// ".png" sprite, ".spriteatlas" atlas, ".settings" settings, ".wav" audio, ".view" view,
// ".scene" scene, anything else text.
engine::catalog::AssetType AssetTypeOfFile(const std::filesystem::path& file);

// Addressable content made by the build (placeholder art): its files are keyed by their path
// below `folder` and found at run time at `pathPrefix` + "/" + key below the content folder.
struct GeneratedRoot {
    std::filesystem::path folder;
    std::string pathPrefix;
};

// Walks CONTENT/Catalog and the generated roots and checks every file; entries are sorted by
// key, and a key found twice is a fault. Throws CatalogBuildError listing every broken file.
engine::catalog::CatalogFile BuildShippedCatalog(const std::filesystem::path& contentDir);
engine::catalog::CatalogFile BuildShippedCatalog(const std::filesystem::path& contentDir,
                                                 const std::vector<GeneratedRoot>& generated);

// Builds the catalog and writes it to `outFile` through a temporary file and a rename, so a
// failed build leaves any earlier catalog whole.
void WriteShippedCatalog(const std::filesystem::path& contentDir, const std::filesystem::path& outFile,
                         const std::vector<GeneratedRoot>& generated = {});

}  // namespace tools::catalog_builder
