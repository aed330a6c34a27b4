#pragma once
// The player facts and the preference the tower re-deal reads, behind small interfaces so that a
// test can script them. A game is given its sources (level/loading reads the player's).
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

}  // namespace Corvane::GamePlayer::Data::Handlers::TowerRandom
