#pragma once
// The count of levels won in a row, without a cap: the level managers add one for each win and
// clear it on a loss; the difficulty selection and the level-enter report read it. Kept in the
// preference "level_winning_streak". Main thread only.
#include <cstdint>

#include "core/pattern/singleton.h"

namespace Corvane::Home::PreGame::Data {

class WinningStreakManager : public QxLib::Basic::Pattern::Singleton<WinningStreakManager> {
public:
    static constexpr std::int32_t MaxWinningStreak = 3;
    static constexpr const char* LevelWinningStreakKey = "level_winning_streak";

    WinningStreakManager() = default;

    std::int32_t GetLevelWinningStreak() const;
    void AddLevelWinningStreak();
    void ResetLevelWinningStreak();
};

}  // namespace Corvane::Home::PreGame::Data
