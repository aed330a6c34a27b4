/*
 * Hands the current level to a function kept in a static slot, so the page can change scenes
 * without including the scene code. While a slot is empty its scene change does not happen, and
 * callers test it before the call.
 */
#include "home/view/home_view_helper.h"

#include <string>

#include "core/log/log_manager.h"
#include "launch/loading/tile_path_helper.h"
#include "level/session/level_manager.h"

namespace Corvane::Home::View {

HomeViewHelper::GotoGame& HomeViewHelper::GotoGameScene() {
    static GotoGame gotoGame;
    return gotoGame;
}

std::function<void()>& HomeViewHelper::GotoSyncLoadingScene() {
    // Allocated once and not freed, so the function stays usable while other statics are destroyed
    // at exit.
    static auto* gotoSync = new std::function<void()>();
    return *gotoSync;
}

void HomeViewHelper::GotoNextLevel() {
    auto& levels = Level::LevelManager::Instance();
    if (!levels.HasNextLevel()) return;
    auto levelInfo = levels.GetCurrentLevelId();
    if (!levelInfo) {
        std::string message = "Can not got to Game levelIndex: ";
        message += std::to_string(levels.GetCurrentLevelIndex());
        message += " level is null";
        Basic::Log::LogManager::LogFatal(message, nullptr, "Home", "P0");
        return;
    }
    // The play background starts loading now, so it is ready when the play scene opens.
    Assets::TilePathHelper::GetGameBgSprite();
    if (auto& gotoGame = GotoGameScene()) gotoGame(std::move(levelInfo));
}

void HomeViewHelper::DoAskToBuyLife(PopupTitleType popupTitleType) {
    IHomeServices::Instance().ShowRefillLivesPopup(popupTitleType, 0, nullptr);
}

}  // namespace Corvane::Home::View
