#include "core/log/util.h"

#include <filesystem>

#include "engine/app_paths.h"

namespace Basic::Log {

const std::string& Util::cacheFolderPath() {
    static const std::string path = engine::AppPaths::CachePath().string() + "/imgCache";
    return path;
}

std::string Util::GetCacheFilePath(std::string_view fileName) {
    return (std::filesystem::path(cacheFolderPath()) / fileName).string();
}

std::optional<std::string> Util::GetLogModuleName(std::string_view /*nameSpace*/) {
    // The original's namespace table maps only the empty text and its walk never answers.
    return std::nullopt;
}

}  // namespace Basic::Log
