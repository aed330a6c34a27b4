/*
 * Supplies the config tables' address and resets them on an upgrade, comparing no versions.
 */
#include "remote_config/brindex/qx_remote_config_mgr.h"

#include "remote_config/brindex/brindex_server_info.h"

namespace Infrastructure::Brindex::ArchCode::Brindex {

std::string QxRemoteConfigMgr::GetBaseUrl() const {
    return BrindexServerInfo::RemoteConfigUrl();
}

void QxRemoteConfigMgr::DoInitForUpgradeUser(FinishAction finishAction) {
    // Removes Disk and Temp together, so no older table can be chosen over a packaged one.
    DeleteFolder(MainFolder());
    ReadPackagedIndexJson();
    SetUpdateCode(InitStatus::SuccessNotUpdate);
    if (finishAction) finishAction(InitStatus::SuccessNotUpdate);
}

}  // namespace Infrastructure::Brindex::ArchCode::Brindex
