/*
 * Builds a level's data and works out the stars its type gives. Construction takes a snapshot: the
 * stars and tile replacements are read once, so a later change of the config or of the replacement
 * source doesn't reach an existing level. The replacement source is shared by the whole process
 * and must be set before the levels that need it are made.
 */
#include "level/progress/level_info.h"

#include "core/log/log_manager.h"
#include "state/config/server_config.h"

namespace Corvane::Home::Level {
namespace {

// Created on first use, so it can be set during start-up whatever the order of static
// initialisation.
LevelInfo::ReplaceTilesSource& TheReplaceTilesSource() {
    static LevelInfo::ReplaceTilesSource source;
    return source;
}

}  // namespace

LevelInfo::LevelInfo(Level::LevelType levelType, std::vector<LevelPartInfo> partInfos,
                     std::int32_t ddaLevelId, std::string ddaLevelStatus, std::int32_t levelCoin,
                     std::int32_t levelMultiple)
    : levelType_(levelType),
      partInfos_(std::move(partInfos)),
      ddaLevelId_(ddaLevelId),
      ddaLevelStatus_(std::move(ddaLevelStatus)),
      levelCoin_(levelCoin),
      levelMultiple_(levelMultiple) {
    levelStar_ = GetLevelStarByLevelType(levelType);
    if (const auto& source = TheReplaceTilesSource()) replaceTiles_ = source();
}

std::int32_t LevelInfo::GetLevelStarByLevelType(Level::LevelType levelType) {
    using Basic::Log::LogManager;
    auto counts = Config::ServerConfig::GameIntArrayValue("story_star_level_get_count", {1, 1, 1, 1});
    // A short table can't be indexed by type, so each type then gives 1 star.
    if (counts.size() < 4) {
        LogManager::LogFatal("Config error: story_star_level_get_count", nullptr, "LevelManager", "P1");
        return 1;
    }
    for (std::size_t i = 0; i < 4; ++i) {
        if (counts[i] < 1) {
            LogManager::LogFatal("Config error: story_star_level_get_count less than 1", nullptr,
                                 "LevelManager", "P1");
            // One bad entry is enough for a report; the break avoids logging the same table up to
            // four times.
            break;
        }
    }
    switch (levelType) {
        case Level::LevelType::Normal:
            return counts[0];
        case Level::LevelType::Hard:
            return counts[1];
        case Level::LevelType::SuperHard:
            return counts[2];
        case Level::LevelType::Coin:
            return counts[3];
        // MiniGame has no entry in the table and lands here.
        default:
            return 1;
    }
}

void LevelInfo::SetReplaceTilesSource(ReplaceTilesSource source) {
    TheReplaceTilesSource() = std::move(source);
}

}  // namespace Corvane::Home::Level
