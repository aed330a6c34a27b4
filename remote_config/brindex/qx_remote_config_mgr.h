#pragma once
// The config tables' manager. An upgrade always starts again from the packaged tables: config
// rows may depend on code of the new version.
#include <string>

#include "remote_config/brindex/qx_remote_base_mgr.h"

namespace Infrastructure::Brindex::ArchCode::Brindex {

class QxRemoteConfigMgr : public QxRemoteBaseMgr<QxRemoteConfigMgr> {
public:
    QxRemoteConfigMgr() = default;

    std::string IndexJson() const override { return "config_index"; }
    std::string MainFolder() const override { return "RemoteCSV/Config"; }
    std::string UpdateCodeKey() const override { return "QxRemoteConfigMgrUpdateCodeKey"; }
    std::string LogTag() const override { return "MasterLog Config"; }
    std::string EsType() const override { return "config"; }
    // Carries the app version.
    std::string GetBaseUrl() const override;

protected:
    void DoInitForUpgradeUser(FinishAction finishAction) override;
};

}  // namespace Infrastructure::Brindex::ArchCode::Brindex
