/*
 * Finds and loads effect data files. A location becomes a normalised path, and reading it gives
 * either the whole text or an FxDataError, so callers have one error type to handle for a bad
 * location, a missing file or an unreadable one.
 */
#include "engine/ui/fx/fx_data.h"

#include "engine/app_paths.h"
#include "engine/read_file.h"

namespace engine::fx {

namespace fs = std::filesystem;

fs::path ResolveFxPath(std::string_view location) {
    constexpr std::string_view kFileScheme = "file://";
    if (location.starts_with(kFileScheme)) location.remove_prefix(kFileScheme.size());
    if (location.empty()) throw FxDataError("no effect data file named");
    fs::path path{std::string(location)};
    if (path.is_absolute()) return path.lexically_normal();
    // Normalised before the check, so a climb hidden in the middle shows at the front: "a/../../b"
    // becomes "../b" and is refused, while "a/../b" becomes "b" and passes.
    const fs::path relative = path.lexically_normal();
    if (relative.empty() || *relative.begin() == "..")
        throw FxDataError("effect data file outside the content folder: " + std::string(location));
    return AppPaths::ContentPath() / relative;
}

std::string ReadFxFile(const fs::path& file) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) throw FxDataError("effect data file not found: " + file.string());
    std::optional<std::string> text = ReadWholeFile(file);
    if (!text) throw FxDataError("effect data file cannot be read: " + file.string());
    return std::move(*text);
}

}  // namespace engine::fx
