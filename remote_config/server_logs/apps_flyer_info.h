#pragma once
// The attribution SDK's facts. Stand-in until attribution is built: the SDK never delivers, so
// there is no device id and the install values read as not yet known.
#include <string>

namespace Infrastructure::ServerLogs::Platforms {

class AppsFlyerInfo {
public:
    static constexpr const char* Initializing = "af_initializing";

    AppsFlyerInfo() = delete;

    static std::string flyerId() { return {}; }
    static std::string media_source() { return Initializing; }
    static std::string campaign() { return Initializing; }
    static std::string adset() { return Initializing; }
};

}  // namespace Infrastructure::ServerLogs::Platforms
