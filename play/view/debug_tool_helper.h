#pragma once
// What the developer tools read of the play screen: the play view of the level on screen (under
// its two debug interfaces), and the board screenshots' manager that the play view reports to.
// The tools live above the play screen, so the manager plugs itself in here; until it does,
// ScreenshotManagerStandIn runs no batch.
//
//   if (auto* view = DebugToolHelper::GetGamePlayerViewDebug()) view->OnSkipClick();
//
// Main thread only.
#include <memory>

#include "board/data/level_play_data.h"
#include "play/view/i_game_player_view_debug.h"

namespace Corvane::GamePlayer::View {

class GamePlayerView;

class DebugToolHelper {
public:
    DebugToolHelper() = delete;
    // The play view stores itself when it initialises and clears itself when it leaves.
    static void SetGamePlayerView(GamePlayerView* view);
    // Clears the registry only when it still holds `view`.
    static void ClearGamePlayerView(const GamePlayerView* view);
    static GamePlayerView* GetGamePlayerView();
    static IGamePlayerViewDebug* GetGamePlayerViewDebug();
    static IScreenshotView* GetScreenshotView();
};

class IScreenshotManager {
public:
    virtual ~IScreenshotManager() = default;
    // A batch of board screenshots is running.
    virtual bool NeedLevelScreenShot() = 0;
    // The view is ready for the next board.
    virtual void OnScreenShotViewInitialized(IScreenshotView* view) = 0;
    // The board is laid out on the screen: its screenshot can be taken.
    virtual void OnScreenShotDataReady(const Corvane::Data::LevelPlayData& levelData) = 0;

    static IScreenshotManager& Instance();
    // Null puts the stand-in back.
    static void SetInstance(std::shared_ptr<IScreenshotManager> manager);
};

class ScreenshotManagerStandIn final : public IScreenshotManager {
public:
    bool NeedLevelScreenShot() override { return false; }
    void OnScreenShotViewInitialized(IScreenshotView*) override {}
    void OnScreenShotDataReady(const Corvane::Data::LevelPlayData&) override {}
};

}  // namespace Corvane::GamePlayer::View
