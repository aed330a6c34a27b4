#pragma once
// The player facts and the preference the tower re-deal reads, behind small interfaces so that a
// test can script them. Without an installed source the defaults read the attribute store and the
// platform preferences.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Corvane::GamePlayer::Data::Handlers::TowerRandom {

class ITowerRandomPlayerFacts {
public:
    virtual ~ITowerRandomPlayerFacts() = default;
    // The current level number, counted from 1.
    virtual std::int32_t CurrentLevelIndex() const = 0;
    // Whether the current level is a value-test level.
    virtual bool IsTestLevel() const = 0;
    // The player's recorded cost of a level; 0 when none was recorded.
    virtual std::int32_t LevelCost(std::int32_t levelIndex) const = 0;
    // Minutes from the latest in-app purchase to now; none when there was no purchase.
    virtual std::optional<double> MinutesSinceLatestIapPurchase() const = 0;
};

// The per-device string store that carries the difficulty parameter from level to level.
class ITowerRandomPreferences {
public:
    virtual ~ITowerRandomPreferences() = default;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
};

// The current level from the attribute store, no test levels, the costs from the level record,
// and no purchase (the shop plugs the purchase time in through its own source).
class DefaultTowerRandomPlayerFacts final : public ITowerRandomPlayerFacts {
public:
    std::int32_t CurrentLevelIndex() const override;
    bool IsTestLevel() const override { return false; }
    std::int32_t LevelCost(std::int32_t levelIndex) const override;
    std::optional<double> MinutesSinceLatestIapPurchase() const override { return std::nullopt; }
};

// The platform preferences ("qx_default_prefs").
class DefaultTowerRandomPreferences final : public ITowerRandomPreferences {
public:
    std::string GetString(const std::string& key, const std::string& defaultValue) override;
    void SetString(const std::string& key, const std::string& value) override;
};

// The sources the game manager's re-deal handlers use; null puts the default back.
void SetTowerRandomPlayerFacts(std::shared_ptr<ITowerRandomPlayerFacts> facts);
void SetTowerRandomPreferences(std::shared_ptr<ITowerRandomPreferences> preferences);
std::shared_ptr<ITowerRandomPlayerFacts> TowerRandomPlayerFacts();
std::shared_ptr<ITowerRandomPreferences> TowerRandomPreferences();

}  // namespace Corvane::GamePlayer::Data::Handlers::TowerRandom
