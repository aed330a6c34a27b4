#pragma once
// Where the game keeps its files.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class AppPaths {
public:
    // The player's data folder: the --data-dir folder, else $XDG_DATA_HOME/corvane
    // (~/.local/share/corvane). Created on first use.
    static std::filesystem::path DataPath();
    // The same folder without making sure of it: for naming a file whose writer makes the
    // folder itself when it writes.
    static std::filesystem::path DataFolderPath();
    // Downloads and other files that can be fetched again: DATA/cache with --data-dir, else
    // $XDG_CACHE_HOME/corvane (~/.cache/corvane). Created on first use.
    static std::filesystem::path CachePath();
    // Why the data folder or the cache folder cannot take new files (it cannot be made, is not a
    // folder, or refuses a new file), naming the folder; nothing when both can. Makes the folders
    // when missing; logs nothing.
    static std::optional<std::string> UnwritableDataFolder();
    // The install's keys, apart from the data they protect and readable by the owner only
    // (0700): the folder set here, else $XDG_CONFIG_HOME/corvane/keys (~/.config/corvane/keys).
    // Created on first use.
    static std::filesystem::path KeysPath();
    // Packaged content: the folder set here, else $CORVANE_CONTENT_DIR, else the first of
    // "content" beside the program, "../content" (a build tree) and "../share/corvane/content"
    // (an installed game) that exists, so the game runs wherever it is moved or installed.
    static std::filesystem::path ContentPath();
    // The places looked at when neither a folder is set nor $CORVANE_CONTENT_DIR, in order.
    static std::vector<std::filesystem::path> ContentCandidates();

    static void SetDataPath(std::filesystem::path dir);
    static void SetContentPath(std::filesystem::path dir);
    static void SetKeysPath(std::filesystem::path dir);
};

}  // namespace engine
