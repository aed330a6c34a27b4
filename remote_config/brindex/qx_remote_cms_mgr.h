#pragma once
// The CMS (text) tables' manager. An upgrade keeps downloaded texts that are newer than the
// packaged ones.
#include <string>

#include "remote_config/brindex/qx_remote_base_mgr.h"

namespace Infrastructure::Brindex::ArchCode::Brindex {

class QxRemoteCmsMgr : public QxRemoteBaseMgr<QxRemoteCmsMgr> {
public:
    QxRemoteCmsMgr() = default;

    std::string IndexJson() const override { return "cms_index"; }
    std::string MainFolder() const override { return "RemoteCSV/CMS"; }
    std::string UpdateCodeKey() const override { return "QxRemoteCmsMgrUpdateCodeKey"; }
    std::string LogTag() const override { return "MasterLog CMS"; }
    std::string EsType() const override { return "cms"; }
    // Without the app version.
    std::string GetBaseUrl() const override;

protected:
    void DoInitForUpgradeUser(FinishAction finishAction) override;
};

}  // namespace Infrastructure::Brindex::ArchCode::Brindex
