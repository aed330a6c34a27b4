#pragma once
// The client and server configuration values as teams reads them: each forwards to the game's
// configuration facade with the same key and default.
#include <cstdint>
#include <string>
#include <vector>

#include "teams/i_corvane_service.h"

namespace Corvane::Launch {

class ConfigClient final : public Teams::IConfigClient {
public:
    bool GameBoolValue(const std::string& key, bool defaultValue) override;
    std::int32_t GameIntValue(const std::string& key, std::int32_t defaultValue) override;
    std::string GameStringValue(const std::string& key, const std::string& defaultValue) override;
    std::vector<std::string> GameStringArrayValue(const std::string& key,
                                                  const std::vector<std::string>& defaultValue) override;
};

class ConfigServer final : public Teams::IConfigServer {
public:
    bool GameBoolValue(const std::string& key, bool defaultValue) override;
    std::int32_t GameIntValue(const std::string& key, std::int32_t defaultValue) override;
    std::string GameStringValue(const std::string& key, const std::string& defaultValue) override;
    std::vector<std::string> GameStringArrayValue(const std::string& key,
                                                  const std::vector<std::string>& defaultValue) override;
};

}  // namespace Corvane::Launch
