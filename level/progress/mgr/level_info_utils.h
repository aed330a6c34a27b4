#pragma once
// A one-part level made by hand, for the developer tools.
#include <cstdint>
#include <string>

#include "level/progress/level_info.h"

namespace Corvane::Home::Level {

class LevelInfoUtils {
public:
    LevelInfoUtils() = delete;

    // A new level row named after the template, with the four numbers as its first variant.
    static LevelPartInfo CreateLevelManually(const std::string& templateId, std::int32_t tileTypeCount,
                                             std::int32_t randomSeed, std::int32_t towerLucky,
                                             std::int32_t tileTypeCountB);
};

}  // namespace Corvane::Home::Level
