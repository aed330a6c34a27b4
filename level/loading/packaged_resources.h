#pragma once
// Packaged resources by relative path. Two roots are searched, in this order: the content folder
// (engine::AppPaths::ContentPath) and the content built from sources (level templates and their
// list), which the build puts into the same folder unless told otherwise (the level builder
// writes elsewhere). A file in the first root hides the same path in the second.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Corvane {

class PackagedResources {
public:
    // The built content: the folder set here, else $CORVANE_BUILT_CONTENT_DIR, else the content
    // folder.
    static std::filesystem::path BuiltContentPath();
    // Empty goes back to the default.
    static void SetBuiltContentPath(std::filesystem::path dir);

    // The roots in search order (roots that do not exist are left out).
    static std::vector<std::filesystem::path> Roots();

    // The first existing regular file at `relative` under the roots.
    static std::optional<std::filesystem::path> FindFile(const std::filesystem::path& relative);

    // Every regular file directly in the folder `relative` under each root whose name ends with
    // `extension`, root by root, by name within a root.
    static std::vector<std::filesystem::path> ListFiles(const std::filesystem::path& relative,
                                                        std::string_view extension);
};

}  // namespace Corvane
