#pragma once
// The tower re-deal's sources of the player: the current level from the attribute store, no test
// levels, the costs from the level record and no purchase (the shop plugs the purchase time in
// through its own source); the difficulty parameter in the platform preferences
// ("qx_default_prefs").
#include "board/boosters/tower_random_sources.h"

namespace Corvane::GamePlayer::Data::Handlers::TowerRandom {

class PlayerTowerRandomFacts final : public ITowerRandomPlayerFacts {
public:
    std::int32_t CurrentLevelIndex() const override;
    bool IsTestLevel() const override { return false; }
    std::int32_t LevelCost(std::int32_t levelIndex) const override;
    std::optional<double> MinutesSinceLatestIapPurchase() const override { return std::nullopt; }
};

class PlayerTowerRandomPreferences final : public ITowerRandomPreferences {
public:
    std::string GetString(const std::string& key, const std::string& defaultValue) override;
    void SetString(const std::string& key, const std::string& value) override;
};

}  // namespace Corvane::GamePlayer::Data::Handlers::TowerRandom
