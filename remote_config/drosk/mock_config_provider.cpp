#include "remote_config/drosk/mock_config_provider.h"

#include "launch/infrastructure/infrastructure_config_mgr.h"

namespace Infrastructure::Drosk::TmpMock {

std::string MockConfigProvider::GetAppsFlyerKey() const {
    return Basic::Infrastructure::InfrastructureConfigMgr::Instance().AppsFlyerKey();
}

}  // namespace Infrastructure::Drosk::TmpMock
