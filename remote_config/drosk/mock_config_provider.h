#pragma once
// The upload settings of this build. Until the log collector is wired up only the attribution
// key is answered (from the build settings); the collector's address, secret, batch size and
// the further analytics key answer empty, so nothing can be sent anywhere.
#include <cstdint>
#include <string>

#include "remote_config/drosk/i_drosk_config_provider.h"

namespace Infrastructure::Drosk::TmpMock {

class MockConfigProvider final : public Interface::IDroskConfigProvider {
public:
    std::string GetEsUrl() override { return {}; }
    std::string GetEsSecret() override { return {}; }
    std::int32_t GetEsBatchCount() override { return 0; }
    std::string GetFlurryKey() override { return {}; }
    // InfrastructureConfigMgr's AppsFlyerKey.
    std::string GetAppsFlyerKey() const;
};

}  // namespace Infrastructure::Drosk::TmpMock
