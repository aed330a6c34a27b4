#pragma once
// The home page's scene change into the next level and its refill-lives offer.
//
//   HomeViewHelper::GotoGameScene() = [](auto level) { SceneActions::GotoGameScene(level); };  // launch
//   HomeViewHelper::GotoNextLevel();
//
// Main thread only.
#include <functional>
#include <memory>

#include "home/popup_stack/home_services.h"
#include "level/progress/level_info.h"

namespace Corvane::Home::View {

class HomeViewHelper {
public:
    HomeViewHelper() = delete;

    using GotoGame = std::function<void(std::shared_ptr<Level::LevelInfo>)>;

    // Opens the play scene of the current level when there is a next one; a missing level
    // info is logged ("Home", "P0") and nothing changes.
    static void GotoNextLevel();
    // The refill-lives popup with this title, from the home page, without a close callback.
    static void DoAskToBuyLife(PopupTitleType popupTitleType);

    // The scene change, filled by the launch (the scene actions sit above the home page).
    static GotoGame& GotoGameScene();
    // The sync loading scene, filled by the launch like the scene change above.
    static std::function<void()>& GotoSyncLoadingScene();
};

}  // namespace Corvane::Home::View
