// The stand-in level manager (see level_manager.h).
#include "level/session/level_manager.h"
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

}  // namespace Corvane::Home::Level
