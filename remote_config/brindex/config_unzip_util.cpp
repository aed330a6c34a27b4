#include "remote_config/brindex/config_unzip_util.h"

#include <filesystem>
#include <system_error>

#include "core/platform/qx_f_app_info.h"
#include "core/platform/qx_preferences.h"
#include "remote_config/brindex/brindex_log.h"
#include "remote_config/brindex/qx_config_path_util.h"
#include "remote_config/brindex/zip_extract.h"

namespace Infrastructure::Brindex::ArchCode::Brindex {

namespace fs = std::filesystem;
using Basic::Log::Interface::FatalLevel::P0;
using QxFramework::QxPreferences;

void ConfigUnzipUtil::UnzipRemoteConfigZipToFolder() {
    UnzipOneConfigZipToFolder(QxConfigPathUtil::RemoteCsvFolderName() + ".zip");
}

bool ConfigUnzipUtil::UnzipOneConfigZipToFolder(const std::string& fileName) {
    const std::string version = QxFramework::QxFAppInfo::GetAppVersion();
    const std::string stampKey = StampPrefix + fileName;
    std::string stamp;
    try {
        stamp = QxPreferences::GetString(stampKey, "");
    } catch (const std::exception&) {
        stamp.clear();
    }
    if (stamp == version) return true;

    const std::string runtime = QxConfigPathUtil::GetFileInitRuntimeFolder();
    const std::string archive = QxConfigPathUtil::Join(runtime, fileName);
    const std::string folder = QxConfigPathUtil::Join(runtime, fs::path(fileName).stem().string());
    // Unpacked aside first, so a broken archive leaves the tables unpacked before.
    const std::string staging = folder + ".unpacking";
    std::error_code ec;
    fs::remove_all(staging, ec);
    try {
        ZipExtract::ExtractTree(archive, staging);
        fs::remove_all(folder);
        fs::rename(staging, folder);
    } catch (const std::exception&) {
        BrindexFatal("Unzip " + fileName + " failed, the tables unpacked before stay",
                     std::current_exception(), P0);
        fs::remove_all(staging, ec);
        return false;
    }
    QxPreferences::SetString(stampKey, version);
    return true;
}

}  // namespace Infrastructure::Brindex::ArchCode::Brindex
