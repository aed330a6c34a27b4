/*
 * Passes both row lookups to the level manager singleton, fetched on each call, so this class
 * holds no state and a replaced instance would be picked up.
 */
#include "level/difficulty/module/dda_level_manager.h"

#include "level/session/level_manager.h"

namespace ZurLevelDda {

std::shared_ptr<const Corvane::Home::Level::IConfigLevelListRawMeta> DdaLevelManager::GetLevelListRawMeta(
    std::int32_t indexFromZero) const {
    return Corvane::Home::Level::LevelManager::Instance().GetLevelListRawMeta(indexFromZero);
}

std::shared_ptr<const Corvane::Home::Level::IConfigLevelRawMeta> DdaLevelManager::GetLevelRawMeta(
    std::int32_t indexFromZero) const {
    return Corvane::Home::Level::LevelManager::Instance().GetLevelRawMeta(indexFromZero);
}

}  // namespace ZurLevelDda
