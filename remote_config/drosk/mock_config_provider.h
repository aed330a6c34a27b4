#pragma once
// The upload settings of this build, from the build settings (InfrastructureConfigMgr): the
// collector's address and secret, 10 records a batch in a test build and 20 otherwise. Before
// the settings are loaded the address and keys answer empty, so nothing is recorded.
#include <cstdint>
#include <string>

#include "remote_config/drosk/i_drosk_config_provider.h"

namespace Infrastructure::Drosk::TmpMock {

class MockConfigProvider final : public Interface::IDroskConfigProvider {
public:
    std::string GetEsUrl() override;
    std::string GetEsSecret() override;
    std::int32_t GetEsBatchCount() override;
    std::string GetFlurryKey() override;
    // InfrastructureConfigMgr's AppsFlyerKey.
    std::string GetAppsFlyerKey() const;
};

}  // namespace Infrastructure::Drosk::TmpMock
