#pragma once
#include <cstdint>

namespace Corvane::Home::Level {

enum class LevelType : std::int32_t { Normal = 0, Hard = 1, SuperHard = 2, Coin = 3, MiniGame = 4 };

// A table's integer as a level type; a value that names none is Normal.
constexpr LevelType LevelTypeFromInt(std::int32_t value) {
    return value >= 0 && value <= 4 ? static_cast<LevelType>(value) : LevelType::Normal;
}

}  // namespace Corvane::Home::Level
