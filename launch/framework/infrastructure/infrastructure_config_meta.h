#pragma once
// One row of a build-time key/value table of the build settings.
#include <string>

namespace Basic::Infrastructure {

struct InfrastructureConfigMeta {
    std::string Key;
    std::string Value;
};

}  // namespace Basic::Infrastructure
