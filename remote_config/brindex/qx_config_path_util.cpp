/*
 * Builds the configuration's paths by joining strings, without checking that anything exists at
 * them. The one piece of state is the streaming-assets override, read and written under a mutex
 * and returned as a copy, so a change affects only paths built afterwards.
 */
#include "remote_config/brindex/qx_config_path_util.h"

#include <mutex>

#include "core/platform/file_utils.h"
#include "engine/app_paths.h"

namespace Infrastructure::Brindex::ArchCode::Brindex {

namespace {

std::mutex g_mutex;
std::string g_streamingAssets;

}  // namespace

std::string QxConfigPathUtil::Join(std::string_view a, std::string_view b) {
    std::string joined(a);
    if (!joined.empty() && joined.back() != '/') joined += '/';
    joined += b;
    return joined;
}

std::string QxConfigPathUtil::GetFileInitRuntimeFolder() {
    return Join(QxFramework::FileUtils::InternalPersistentDataPath(), "InitConfig");
}

std::string QxConfigPathUtil::GetInitCsvFilePath(std::string_view filePath, std::string_view fileName,
                                                 std::string_view fileExtension) {
    std::string file(fileName);
    file += '.';
    file += fileExtension;
    // An empty filePath adds no extra slash: the inner Join gives "InitConfig/", the outer one
    // sees the trailing slash, and "t" with "csv" ends in InitConfig/t.csv.
    return Join(Join(GetFileInitRuntimeFolder(), filePath), file);
}

std::string QxConfigPathUtil::GetBundledZipFolder() {
    return Join(StreamingAssetsPath(), "config");
}

std::string QxConfigPathUtil::StreamingAssetsPath() {
    std::lock_guard lock(g_mutex);
    return g_streamingAssets.empty() ? engine::AppPaths::ContentPath().string() : g_streamingAssets;
}

void QxConfigPathUtil::SetStreamingAssetsPath(std::string path) {
    std::lock_guard lock(g_mutex);
    g_streamingAssets = std::move(path);
}

}  // namespace Infrastructure::Brindex::ArchCode::Brindex
