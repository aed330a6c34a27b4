// The stand-in level manager (see level_manager.h).
#include "core/log/log_manager.h"
#include "level/session/level_manager.h"
#include "state/config/client_config.h"
#include "state/store/corvane_durnel.h"

namespace Corvane::Home::Level {

std::int32_t LevelManager::GetCurrentLevelIndex() const {
    const auto* root = ServerData::Durnel::RootAttr();
    return root ? root->level().current_level() : 1;
}

bool LevelManager::HasNextLevel() const {
    return true;
}

std::int32_t LevelManager::IsTestLevel() const {
    return 0;
}

std::shared_ptr<const IConfigLevelListRawMeta> LevelManager::GetLevelListRawMeta(
    std::int32_t indexFromZero) const {
    const auto rows = Config::ClientConfig::GetRawMetas<Config::ConfigLevelListRawMeta>();
    if (!rows || indexFromZero < 0 || static_cast<std::size_t>(indexFromZero) >= rows->size() ||
        !(*rows)[static_cast<std::size_t>(indexFromZero)]) {
        Basic::Log::LogManager::LogFatal("Level index exceeds bounds", nullptr, "LevelManager", "P1");
        return nullptr;
    }
    return std::make_shared<ConfigLevelListRow>(*(*rows)[static_cast<std::size_t>(indexFromZero)]);
}

}  // namespace Corvane::Home::Level
