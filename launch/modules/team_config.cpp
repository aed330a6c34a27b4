/*
 * Lets the teams library read configuration through two interfaces, one per source. ConfigClient
 * passes its calls to ClientConfig and ConfigServer to ServerConfig, and neither class keeps state
 * or changes a result.
 */
#include "launch/modules/team_config.h"

#include "state/config/client_config.h"
#include "state/config/server_config.h"

namespace Corvane::Launch {

using Config::ClientConfig;
using Config::ServerConfig;

// The default comes from the caller in teams, so a key's fallback is chosen there and not in this
// adapter.
bool ConfigClient::GameBoolValue(const std::string& key, bool defaultValue) {
    return ClientConfig::GameBoolValue(key, defaultValue);
}
std::int32_t ConfigClient::GameIntValue(const std::string& key, std::int32_t defaultValue) {
    return ClientConfig::GameIntValue(key, defaultValue);
}
std::string ConfigClient::GameStringValue(const std::string& key, const std::string& defaultValue) {
    return ClientConfig::GameStringValue(key, defaultValue);
}
std::vector<std::string> ConfigClient::GameStringArrayValue(const std::string& key,
                                                            const std::vector<std::string>& defaultValue) {
    return ClientConfig::GameStringArrayValue(key, defaultValue);
}

// The same key can hold different values in the two sources. These methods ask only the server
// facade and do not turn to the client one when a key is unset.
bool ConfigServer::GameBoolValue(const std::string& key, bool defaultValue) {
    return ServerConfig::GameBoolValue(key, defaultValue);
}
std::int32_t ConfigServer::GameIntValue(const std::string& key, std::int32_t defaultValue) {
    return ServerConfig::GameIntValue(key, defaultValue);
}
std::string ConfigServer::GameStringValue(const std::string& key, const std::string& defaultValue) {
    return ServerConfig::GameStringValue(key, defaultValue);
}
std::vector<std::string> ConfigServer::GameStringArrayValue(const std::string& key,
                                                            const std::vector<std::string>& defaultValue) {
    return ServerConfig::GameStringArrayValue(key, defaultValue);
}

}  // namespace Corvane::Launch
