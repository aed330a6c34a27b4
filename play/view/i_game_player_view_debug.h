#pragma once
// The play view as the developer tools see it: its board, staging and registry, the back, skip
// and booster controls, and the board screenshots' side (lay out a board, leave when done).
#include "board/data/level_play_data.h"
#include "play/view/game_view_service.h"
#include "state/store/asset_enum.h"

namespace Corvane::GamePlayer::View::CorePlay::CheckerBoard {
class CheckerBoardView;
}
namespace Corvane::GamePlayer::View::CorePlay::Staging {
class StagingView;
}

namespace Corvane::GamePlayer::View {

class IGamePlayerViewDebug {
public:
    virtual ~IGamePlayerViewDebug() = default;
    virtual CorePlay::CheckerBoard::CheckerBoardView* GetCheckerBoardView() const = 0;
    virtual CorePlay::Staging::StagingView* GetStagingView() const = 0;
    // The current part's board; null without a game.
    virtual const Corvane::Data::LevelPlayData* GetLevelPlayData() const = 0;
    virtual GameViewService* GetGameViewService() = 0;
    virtual void OnBackClick() = 0;
    virtual void OnSkipClick() = 0;
    // As a press on that booster's button.
    virtual void OnPropClick(ServerData::Actions::AssetEnum propType) = 0;
};

class IScreenshotView {
public:
    virtual ~IScreenshotView() = default;
    // Shows the board's tiles in place of the current ones and hands the board back to the
    // screenshot manager once they have settled. The board must outlive that call.
    virtual void SetNextScreenShotData(const Corvane::Data::LevelPlayData& levelData) = 0;
    // The batch has ended: the play screen leaves for home.
    virtual void OnScreenshotEnd() = 0;
};

}  // namespace Corvane::GamePlayer::View
