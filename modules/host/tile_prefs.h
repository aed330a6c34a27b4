/*
 * Declares text, 32-bit integer and float settings stored under string keys; each getter takes the
 * caller's own default next to the key, so the fallback is stated at the point of reading.
 */
#pragma once
// The game's IUserPrefs: the device preferences (QxPreferences).
#include "modules/host/tile_host_apis.h"

namespace Corvane::Launch::Modules {

class TilePrefs final : public ZurTile::IUserPrefs {
public:
    void SetString(const std::string& key, const std::string& value) override;
    std::string GetString(const std::string& key, const std::string& defaultValue) override;
    void SetInt(const std::string& key, std::int32_t value) override;
    std::int32_t GetInt(const std::string& key, std::int32_t defaultValue) override;
    void SetFloat(const std::string& key, float value) override;
    float GetFloat(const std::string& key, float defaultValue) override;
};

}  // namespace Corvane::Launch::Modules
