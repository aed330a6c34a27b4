#include "level/pregame/winning_streak_manager.h"

#include <limits>

#include "core/platform/qx_preferences.h"

namespace Corvane::Home::PreGame::Data {

using QxFramework::QxPreferences;

std::int32_t WinningStreakManager::GetLevelWinningStreak() const {
    return QxPreferences::GetInt(LevelWinningStreakKey, 0);
}

void WinningStreakManager::AddLevelWinningStreak() {
    const std::int32_t streak = GetLevelWinningStreak();
    if (streak < std::numeric_limits<std::int32_t>::max())
        QxPreferences::SetInt(LevelWinningStreakKey, streak + 1);
}

void WinningStreakManager::ResetLevelWinningStreak() {
    QxPreferences::SetInt(LevelWinningStreakKey, 0);
}

}  // namespace Corvane::Home::PreGame::Data
