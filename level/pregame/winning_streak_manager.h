#pragma once
// The win streak. Two counts: the user state's `continue_win_count` (kept by the level actions
// and capped by the server) decides the free boosters of the next level; the preference
// "level_winning_streak" counts levels won in a row without a cap, for the difficulty selection
// and the level-enter report (the level managers add one for each win and clear it on a loss).
// Main thread only.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "core/pattern/singleton.h"
#include "state/rules/reward2.h"

namespace Corvane::Home::PreGame::Data {

class WinningStreakManager : public QxLib::Basic::Pattern::Singleton<WinningStreakManager> {
public:
    static constexpr std::int32_t MaxWinningStreak = 3;
    static constexpr const char* LevelWinningStreakKey = "level_winning_streak";

    WinningStreakManager() = default;

    // The current level has reached the streak's first level.
    bool Switch() const;
    // (count, max): (min(count, 3), 3) with the switch on, else (0, 0).
    std::pair<std::int32_t, std::int32_t> GetProgress() const;
    // The reward text of the streak step; empty without one.
    std::string GetPrizeString() const;
    std::optional<ServerData::Model::Reward2> GetReward() const;

    std::int32_t GetLevelWinningStreak() const;
    void AddLevelWinningStreak();
    void ResetLevelWinningStreak();
};

}  // namespace Corvane::Home::PreGame::Data
