/*
 * Copies one data file from the root data folder to the internal one, unless the destination
 * already exists.
 */
#include "core/platform/data_migrate_util.h"

#include <filesystem>
#include <stdexcept>

#include "core/platform/file_utils.h"
#include "engine/log.h"

namespace QxFramework {

namespace fs = std::filesystem;

void DataMigrateUtil::MigrateDataToInternalStorage(const std::string& fileRelativePath) {
    try {
        // Normalising first exposes paths that climb out: "a/../../b" becomes "../b" and is
        // refused, while "a/../b" becomes "b" and passes.
        fs::path relative = fs::path(fileRelativePath).lexically_normal();
        if (fileRelativePath.empty() || relative.has_root_path() ||
            (!relative.empty() && *relative.begin() == ".."))
            throw std::invalid_argument("DataMigrateUtil: '" + fileRelativePath +
                                        "' is not a path inside the data folder");
        // Joining an absolute path with / would discard the folder on the left, which is why root
        // paths are refused above.
        fs::path dest = fs::path(FileUtils::InternalPersistentDataPath()) / relative;
        fs::path source = fs::path(FileUtils::RootPersistentDataPath()) / relative;
        // With one folder for both, dest is source: it exists exactly when there is something to move.
        if (fs::exists(dest) || !fs::is_regular_file(source)) return;
        FileUtils::CopyFile(source.string(), dest.string());
    } catch (const std::exception& e) {
        engine::Debug::LogError(e.what());
    }
}

}  // namespace QxFramework
