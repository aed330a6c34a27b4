#pragma once
// How often the player entered a level: one preference text, the level number, "+++" and the
// count; only the level counted last is kept.
#include <cstdint>

namespace Corvane::Home::Level {

class LevelPlayCounter {
public:
    static constexpr const char* KeyEnterCount = "GamePlayLogEnterLevelCount";

    LevelPlayCounter() = delete;

    // 0 unless the stored text counts this level.
    static std::int32_t GetPlayCount(std::int32_t levelNumber);
    static void RecordPlayCount(std::int32_t levelNumber);
};

}  // namespace Corvane::Home::Level
