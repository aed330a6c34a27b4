/*
 * Supplies the CMS tables' address and decides what an app upgrade keeps of them. The packaged and
 * the downloaded index are compared by version, and the newer side becomes the installed index.
 * Files waiting in Temp are dropped either way, so the code ends as SuccessNotUpdate.
 */
#include "remote_config/brindex/qx_remote_cms_mgr.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "engine/log.h"
#include "remote_config/brindex/brindex_log.h"
#include "remote_config/brindex/brindex_server_info.h"

namespace Infrastructure::Brindex::ArchCode::Brindex {

std::string QxRemoteCmsMgr::GetBaseUrl() const {
    return BrindexServerInfo::RemoteCmsUrl();
}

void QxRemoteCmsMgr::DoInitForUpgradeUser(FinishAction finishAction) {
    bool newer = false;
    std::optional<IndexJsonModel> packaged;
    std::optional<IndexJsonModel> downloaded;
    try {
        const std::string packagedPath = PackagedIndexPath();
        std::error_code ec;
        if (!std::filesystem::exists(packagedPath, ec)) {
            // Left without a report: the facade applies the CMS tables at its time-out.
            BrindexFatal("Resources 目录下没有 " + packagedPath);
            return;
        }
        packaged = IndexJsonModel::ParseIndexJsonModel(ReadText(packagedPath));
        if (std::filesystem::exists(DiskIndexPath(), ec)) {
            downloaded = IndexJsonModel::ParseIndexJsonModel(ReadText(DiskIndexPath()));
            // Strictly greater: downloaded 8 against packaged 7 is kept, 7 against 7 gives way to
            // the package.
            newer = packaged && downloaded && downloaded->Version() > packaged->Version();
        }
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("DoInitForUpgradeUser: ") + e.what());
        // A failed read takes the else branch below: the downloaded files go, and KeepIndex, given
        // an empty model, changes nothing.
        newer = false;
        packaged.reset();
        downloaded.reset();
    }
    if (newer) {
        DeleteFolder(TempFolder());
        KeepIndex(downloaded);
    } else {
        DeleteFolder(MainFolder());
        KeepIndex(packaged);
    }
    SetUpdateCode(InitStatus::SuccessNotUpdate);
    if (finishAction) finishAction(InitStatus::SuccessNotUpdate);
}

}  // namespace Infrastructure::Brindex::ArchCode::Brindex
