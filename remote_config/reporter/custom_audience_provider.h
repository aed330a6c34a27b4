#pragma once
// The AB-test client's audience values of this player, from the preference copies of the
// player values (the player state may not be loaded when the AB request goes out).
//
//   QxBrindex::Initialize(..., std::make_shared<CustomAudienceProvider>(), ...);
//
// Main thread only.
#include <string>
#include <utility>
#include <vector>

#include "remote_config/brindex/ab_audience_provider.h"

namespace Corvane::KeyLog {

class CustomAudienceProvider final : public Infrastructure::Brindex::ArchCode::Brindex::IAbAudienceProvider {
public:
    std::vector<std::pair<std::string, Logic::Object>> GetCustomAudience() override;
};

}  // namespace Corvane::KeyLog
