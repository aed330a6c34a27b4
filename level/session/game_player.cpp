/*
 * Holds one shared level pointer in a function-local static; GetLevelInfo returns a reference to
 * it, so a later SetLevelInfo changes what that reference shows.
 */
#include "level/session/game_player.h"

#include <utility>

namespace Corvane::Home::Level {

namespace {

std::shared_ptr<LevelInfo>& TheLevelInfo() {
    static std::shared_ptr<LevelInfo> levelInfo;
    return levelInfo;
}

}  // namespace

const std::shared_ptr<LevelInfo>& GamePlayer::GetLevelInfo() {
    return TheLevelInfo();
}

void GamePlayer::SetLevelInfo(std::shared_ptr<LevelInfo> levelInfo) {
    TheLevelInfo() = std::move(levelInfo);
}

}  // namespace Corvane::Home::Level
