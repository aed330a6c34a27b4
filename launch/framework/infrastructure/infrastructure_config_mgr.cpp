/*
 * Loads the build settings once and answers questions about them from that single copy. The
 * accessors go through Config(), which throws until Init() has run, so Init() has to come first.
 * Init() also passes the legacy storage key pair on to the string crypto, while IsTestEnv() and
 * GameServerMagic() interpret their raw text anew on every call.
 */
#include "launch/framework/infrastructure/infrastructure_config_mgr.h"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/logic/aes_string_crypto.h"
#include "engine/log.h"

namespace Basic::Infrastructure {

void InfrastructureConfigMgr::Init() {
    if (_config) return;
    _config = InfrastructureConfig::LoadInfrastructureConfig();
    // The pair earlier builds wrote the stores with, for reading what they left; the stores
    // themselves write with the install's own key. Set before any store opens.
    if (_config->StorageCryptoKey.empty() && _config->StorageCryptoIv.empty()) return;
    // Reached when at least one of the two is set, so a half-filled pair also gets here. A
    // std::exception from the call is logged and start-up goes on.
    try {
        Logic::AesStringCrypto::SetLegacyKeys(_config->StorageCryptoKey, _config->StorageCryptoIv);
    } catch (const std::exception& e) {
        engine::Debug::LogError(
            std::string("InfrastructureConfig: StorageCryptoKey/StorageCryptoIv not used: ") + e.what());
    }
}

// The reference points into _config, which Init() fills once and nothing here replaces, so
// references handed out by the accessors stay valid as long as the manager does.
const InfrastructureConfig& InfrastructureConfigMgr::Config() const {
    if (!_config) throw std::logic_error("InfrastructureConfigMgr: a setting was read before Init()");
    return *_config;
}

bool InfrastructureConfigMgr::IsTestEnv() const {
    const std::string& type = Config().ConfigType;
    constexpr std::string_view debug = "debug";
    if (type.size() != debug.size()) return false;
    for (std::size_t i = 0; i < type.size(); ++i) {
        char c = type[i];
        // Folds ASCII letters only, independent of the locale: "DEBUG" matches, "debug " already
        // failed on its length.
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != debug[i]) return false;
    }
    return true;
}

// The messages say where the setting goes wrong but not what it holds: it is part of the
// game-server handshake.
std::uint16_t InfrastructureConfigMgr::GameServerMagic() const {
    const std::string& text = Config().GameServerMagic;
    constexpr const char* form = "GameServerMagic must be \"0x\" followed by one to four hexadecimal digits";
    if (text.size() <= 2) {
        throw std::invalid_argument(std::string(form) + "; it has " + std::to_string(text.size()) +
                                    " characters");
    }
    auto digit = [](char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    // The whole text is checked before any arithmetic, so "0x12345G" reports its bad character
    // rather than an overflow. Positions in the message count from 1.
    for (std::size_t i = 2; i < text.size(); ++i) {
        if (digit(text[i]) < 0) {
            throw std::invalid_argument(std::string(form) + "; character " + std::to_string(i + 1) +
                                        " is not a hexadecimal digit");
        }
    }
    std::uint32_t value = 0;
    for (std::size_t i = 2; i < text.size(); ++i) {
        value = value * 16 + static_cast<std::uint32_t>(digit(text[i]));
        // Tested after each digit, so value is at most 0xFFFF before the next multiplication and
        // cannot wrap 32 bits. "0x1F" goes 1, then 1 * 16 + 15 = 31.
        if (value > 0xFFFF) throw std::overflow_error("GameServerMagic does not fit in 16 bits");
    }
    return static_cast<std::uint16_t>(value);
}

}  // namespace Basic::Infrastructure
