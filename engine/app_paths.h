#pragma once
// Where the game keeps its files.
#include <filesystem>

namespace engine {

class AppPaths {
public:
    // The player's data folder: the --data-dir folder, else $XDG_DATA_HOME/corvane
    // (~/.local/share/corvane). Created on first use.
    static std::filesystem::path DataPath();
    // Downloads and other files that can be fetched again: DATA/cache with --data-dir, else
    // $XDG_CACHE_HOME/corvane (~/.cache/corvane). Created on first use.
    static std::filesystem::path CachePath();
    // Packaged content: $CORVANE_CONTENT_DIR, else the content folder the build was made from.
    static std::filesystem::path ContentPath();

    static void SetDataPath(std::filesystem::path dir);
    static void SetContentPath(std::filesystem::path dir);
};

}  // namespace engine
