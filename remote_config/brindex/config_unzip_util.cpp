#include "remote_config/brindex/config_unzip_util.h"

#include <exception>
#include <filesystem>
#include <system_error>

#include "engine/atomic_file.h"
#include "engine/deferred_syncs.h"
#include "remote_config/brindex/app_version_stamp.h"
#include "remote_config/brindex/brindex_log.h"
#include "remote_config/brindex/qx_config_path_util.h"
#include "remote_config/brindex/zip_extract.h"

namespace Infrastructure::Brindex::ArchCode::Brindex {

namespace fs = std::filesystem;
using Basic::Log::Interface::FatalLevel::P0;

void ConfigUnzipUtil::UnzipRemoteConfigZipToFolder() {
    UnzipOneConfigZipToFolder(QxConfigPathUtil::RemoteCsvFolderName() + ".zip");
}

bool ConfigUnzipUtil::UnzipOneConfigZipToFolder(const std::string& fileName) {
    const std::string stampKey = StampPrefix + fileName;
    const std::string runtime = QxConfigPathUtil::GetFileInitRuntimeFolder();
    const std::string archive = QxConfigPathUtil::Join(runtime, fileName);
    const std::string folder = QxConfigPathUtil::Join(runtime, fs::path(fileName).stem().string());
    if (AppVersionStamp::IsCurrent(stampKey)) {
        if (ZipExtract::IsUnpackedIn(archive, folder)) return true;
        // Stamped by a start whose tables never reached the disk.
        BrindexFatal("The tables of " + fileName + " are missing although unpacked; unpacking again", nullptr,
                     P0);
    }
    // Unpacked aside first, so a broken archive leaves the tables unpacked before.
    const std::string staging = folder + ".unpacking";
    std::error_code ec;
    fs::remove_all(staging, ec);
    try {
        ZipExtract::ExtractTree(archive, staging);
        // Named at once, so the tables read now come from the page cache; on the disk off the
        // main thread.
        fs::remove_all(folder);
        fs::rename(staging, folder);
    } catch (const std::exception&) {
        BrindexFatal("Unzip " + fileName + " failed, the tables unpacked before stay",
                     std::current_exception(), P0);
        fs::remove_all(staging, ec);
        return false;
    }
    // Stamped only once the tables and their name are on the disk: a start cut off before that
    // finds no stamp and unpacks again from the copied archive.
    engine::DeferredSyncs::Add(
        [folder, runtime] {
            engine::SyncTree(folder);
            engine::SyncFolder(runtime);
        },
        [stampKey, fileName](const std::exception_ptr& failed) {
            if (failed) {
                BrindexFatal(
                    "The tables of " + fileName + " did not reach the disk; the next start unpacks again",
                    failed, P0);
                return;
            }
            AppVersionStamp::Mark(stampKey);
        });
    return true;
}

}  // namespace Infrastructure::Brindex::ArchCode::Brindex
