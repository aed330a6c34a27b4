/*
 * Shows a matched blocker tile leaving the screen, after a key or hammer flight when its target
 * calls for one, and the hint bubble of a blocker. The match handler packs the tile's vanish and
 * `finish` into one callback, which it either runs at once or hands to the effect, so the next
 * action waits just as long as the flight. The hint holds nothing up.
 */
#include "play/replay/blocker_action_handlers.h"

#include <utility>

#include "board/data/tile_type_values.h"
#include "play/bars/bag_view.h"
#include "play/board_view/checker_board_view.h"
#include "play/replay/replay_effects.h"
#include "play/replay/replay_views.h"

namespace Corvane::GamePlayer::View::ActionHandlers::Blocker {

namespace {

using CorePlay::Bag::IBagView;
using CorePlay::CheckerBoard::ICheckerBoardView;
using Corvane::Config::AreaEnum;
using Corvane::Data::TileTypeValues;
using Data::ActionModels::Blocker::BlockerMatchActionModel;
using Data::ActionModels::Blocker::ShowTipsActionModel;
using namespace ReplayViews;

}  // namespace

void BlockerMatchActionHandler::HandleAction(const TileActionModelPtr& actionModel, GameViewService& service,
                                             std::function<void()> finish) {
    auto& model = ModelOf<BlockerMatchActionModel>(actionModel);
    auto& board = ViewOf<ICheckerBoardView>(service, "ICheckerBoardView");
    board.UpdateTileView(&model.UpdatedTiles);
    // The match tile may have left the screen already (matched out of the tray).
    auto vanish = [matchTile = model.MatchTile, finish = std::move(finish)]() {
        // The view is looked up when the callback runs, so what counts is whether the tile still
        // has one after the flight. A null tile or a missing view skips the vanish, yet the action
        // still finishes.
        if (auto* view = matchTile ? GamePlayerViewHelper::GetTileView(matchTile) : nullptr) Disappear(*view);
        finish();
    };
    const auto& target = model.AttackTarget;
    const auto targetId = target ? target->TileId() : 0;
    if (targetId != TileTypeValues::BlockerGlassBoxId && targetId != TileTypeValues::BlockerStoneId) {
        vanish();
        return;
    }
    // A tile from the bag starts at the bag's attack point. Any other start needs the match tile's
    // view, and TileViewOf throws without one, before an effect has begun.
    const auto start = model.MatchTileSource == AreaEnum::BagArea
                           ? ViewOf<IBagView>(service, "IBagView").AttackStartPos()
                           : WorldPositionOf(TileViewOf(model.MatchTile));
    auto* parent = board.GetEffectParentView();
    if (targetId == TileTypeValues::BlockerGlassBoxId)
        IReplayEffects::Instance().PlayGlassBox(parent, start, target, std::move(vanish));
    else
        IReplayEffects::Instance().PlayHammer(parent, start, target, std::move(vanish));
}

void ShowTipsActionHandler::HandleAction(const TileActionModelPtr& actionModel, GameViewService& service,
                                         std::function<void()> finish) {
    auto& model = ModelOf<ShowTipsActionModel>(actionModel);
    IReplayEffects::Instance().ShowTips(service, model.TileData);
    finish();
}

}  // namespace Corvane::GamePlayer::View::ActionHandlers::Blocker
