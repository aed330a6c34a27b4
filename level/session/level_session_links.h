#pragma once
// What the level session reads of the layers started after it: the play screen's game and
// flags, the ads, the running events' settlement, the pre-game boosters and the win streak.
// The launch fills them in; each left empty answers as an absent service does (no game, no ad,
// nothing to settle, pre-game popup off, no streak).
#include <cstdint>
#include <functional>
#include <string>

#include "board/game/game_manager.h"
#include "level/progress/level_info.h"

namespace engine {
class Transform;
}

namespace Corvane::Home::Level {

struct LevelSessionLinks {
    using GameManager = GamePlayer::Data::Managers::GameManager;

    // The game on the play screen; null when none.
    std::function<GameManager*()> CurrentGame;
    // Makes a game of the level, starts it and puts it on the play screen.
    std::function<void(const LevelInfo&)> StartGame;
    // The level progress at the part's first dead end; -1 when there was none.
    std::function<std::int32_t()> FirstDeadEndLevelProgress;
    // Tile views left on the board.
    std::function<std::int32_t()> LeftTileCount;
    // The top bar's level timer ran out.
    std::function<bool()> IsTimeout;

    std::function<void(const std::string& chance)> ShowInterstitial;
    std::function<void()> ShowBanner;
    std::function<void()> HideBanner;
    // The running events settle what a quit or lost level costs.
    std::function<void()> GameCalculate;
    std::function<void(engine::Transform*)> BumperDuelArtGameMainTips;

    // The loading time of the level last loaded, in milliseconds.
    std::function<std::int32_t()> LoadingMilliSeconds;
    // Where the level was entered from ("none", "home", "Level_failed", ...).
    std::function<std::string()> EnterGamePlayerSource;
    std::function<std::int32_t()> UsePreGamePropCount;
    std::function<bool()> PreGameSwitch;
    std::function<std::int32_t()> LevelWinningStreak;
    // Consecutive wins counted by the win streak.
    std::function<std::int32_t()> WinStreakProgress;
    // A won level for the events that count its stars: the level number, the seconds left on
    // its clock, its duration and the stars it granted. Called after the pass is recorded.
    std::function<void(std::int32_t level, std::int32_t timeLeft, std::int32_t duration, std::int32_t stars)>
        LevelWon;

    static LevelSessionLinks& Current();
};

}  // namespace Corvane::Home::Level
