#pragma once
// Small helpers of the log package.
#include <optional>
#include <string>
#include <string_view>

namespace Basic::Log {

class Util {
public:
    // The engine's cache folder followed by "/imgCache", computed on first use and kept.
    static const std::string& cacheFolderPath();
    // The cache folder joined with `fileName`.
    static std::string GetCacheFilePath(std::string_view fileName);
    // The module tag of a namespace: always no name.
    static std::optional<std::string> GetLogModuleName(std::string_view nameSpace);

    Util() = delete;
};

}  // namespace Basic::Log
