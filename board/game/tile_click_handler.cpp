/*
 * Takes a tap from the test whether it counts to the handler for the tile's kind. The pre-click
 * step and the click step share that test, so debuffs move on only for a tap that will be taken.
 * The pre-click step has to run first, while the tile is still in place. A normal tile then goes
 * to the tray, where a triple may match, and the click record is written last; skill and blocker
 * tiles are passed to their own rule services.
 */
#include "board/game/tile_click_handler.h"

#include "board/blockers/blocker_service.h"
#include "board/blockers/debuff_service.h"
#include "board/boosters/skill_service.h"
#include "board/core/game_services.h"
#include "board/game/tile_tap_rules.h"
#include "board/services/bag_match_helper.h"
#include "board/services/bag_service.h"
#include "board/services/stage_service.h"
#include "board/services/tile_move_helper.h"
#include "board/services/tile_service.h"

namespace Corvane::GamePlayer::Data::Handlers {

using Corvane::Data::TileData;
using Corvane::Data::TileDataPtr;
using IServices::Game::PartStatus;

namespace {

// Compares addresses, so another tile with the same id in the tray does not count as this one.
bool InTray(IServices::Dori::IBagDataService& bag, const TileData& tile) {
    for (const auto& t : bag.Tiles())
        if (t.get() == &tile) return true;
    return false;
}

// By identity: a record of another part or level, or a copy, may stand at the same place.
bool InPlay(const TileData& tile, AbstractHandler::ServiceLocator& locator) {
    // The anchor cell is enough to find a board tile, which saves a walk over the whole board.
    const auto& board = locator.LocateService<IServices::Dori::ITileDataService>()->GetLevelPlayData();
    // A board tile is always listed in its anchor cell.
    if (const auto* cell = board.GetGrid(tile.X(), tile.Y()))
        for (const auto& t : cell->AssociatedTiles)
            if (t.get() == &tile) return true;
    for (const auto& column : locator.LocateService<IServices::Dori::IStageDataService>()->Columns())
        for (const auto& t : column)
            if (t.get() == &tile) return true;
    return false;
}

}  // namespace

void TileClickPreHandler::PreTileClick(ActionModels::TileActionList& actions,
                                       AbstractHandler::ServiceLocator& locator, const TileDataPtr& tile) {
    // The cheap refusals come first: a covered tile or one already in the tray ends the step
    // before the fuller test runs.
    if (tile->HasCover()) return;
    if (InTray(*locator.LocateService<IServices::Dori::IBagDataService>(), *tile)) return;
    if (!TileClickHandler::TakesTap(*tile, locator)) return;
    locator.LocateService<IServices::Debuff::IDebuffRules>()->DoHandleStateChangeType(actions, locator, tile);
}

namespace TileClick {

void ClickAbstractHandler::DoHandleTileClick(ActionModels::TileActionList& actions, ServiceLocator& locator,
                                             const TileDataPtr& tile) {
    // The guard clears the tile on every way out, exceptions included, so a handler holds no tile
    // between taps.
    struct Clear {
        ClickAbstractHandler* self;
        ~Clear() { self->ClickTile = nullptr; }
    } clear{this};
    // Must be set before the base call, because the handler's own step reads the tile from this
    // field.
    ClickTile = tile;
    AbstractHandler::DoHandle(actions, locator);
}

void ClickSkillHandler::DoHandle() {
    SkillService->OnSkillClicked();
    Locator->LocateService<IServices::Skill::ISkillRules>()->DoHandleSkillTileClick(*Actions, *Locator,
                                                                                    ClickTile);
}

void ClickBlockerHandler::DoHandle() {
    Locator->LocateService<IServices::Blocker::IBlockerRules>()->DoHandleBlocker(*Actions, *Locator,
                                                                                 ClickTile);
}

void ClickNormalHandler::DoHandle() {
    if (InTray(*BagService, *ClickTile)) return;
    // The column is read before the tile leaves it.
    const std::int32_t stageIndex = StageService->GetTilePosition(*ClickTile);
    auto move = Helper::TileMoveHelper::MoveTileToBag(*Actions, *Locator, ClickTile);
    // When no move comes back, nothing drifts or matches, and the click record keeps its earlier
    // contents.
    if (!move) return;
    Locator->LocateService<IServices::Blocker::IBlockerRules>()->DoBlockerAutoDrift(*Actions, *Locator,
                                                                                    Config::MoveType::Click);
    // Runs after the move, so the tile just tapped can complete a triple.
    Helper::BagMatchHelper::TryMatch3(*Actions, *Locator);
    auto& record = GameService->GetClickRecordInfo();
    record.ClickedTileData = ClickTile;
    record.DestinationArea = Config::AreaEnum::BagArea;
    record.SourceArea = move->From;
    // The column index is written only for a tile that came from the staging columns, so read the
    // source area before relying on it.
    if (move->From == Config::AreaEnum::StageArea) record.SourceStageIndex = stageIndex;
}

ClickAbstractHandler* TileClickHandlerFactory::GetHandler(const TileData& tile) {
    ClickAbstractHandler* const handlers[] = {&skill_, &blocker_, &normal_};
    // The order settles a tile that passes several tests: one that is both skill and blocker goes
    // to the skill handler.
    for (auto* handler : handlers)
        if (handler->CanHandleTileClick(tile)) return handler;
    return nullptr;
}

}  // namespace TileClick

void TileClickHandler::OnTileClick(const TileDataPtr& tile, ServiceLocator& locator,
                                   ClickTileResult& result) {
    struct Clear {
        TileClickHandler* self;
        ~Clear() { self->tile_ = nullptr; }
    } clear{this};
    tile_ = tile;
    AbstractHandler::DoHandle(result.Actions, locator);
}

bool TileClickHandler::TakesTap(const TileData& tile, ServiceLocator& locator) {
    // Tested first, so once the part has ended no tile is searched for.
    if (locator.LocateService<IServices::Game::IGameDataService>()->GetPartStatus() != PartStatus::OnGoing)
        return false;
    if (!InPlay(tile, locator) || !Helper::TileTapRules::CanAnswerTap(tile)) return false;
    return TileClick::TileClickHandlerFactory::Handles(tile);
}

void TileClickHandler::DoHandle() {
    if (!TakesTap(*tile_, *Locator)) return;
    // The handler is used without a null check. That holds because the test above accepts only the
    // kinds the factory covers, so a new kind must be added to both the handler list and the
    // factory's static test.
    handlers_.GetHandler(*tile_)->DoHandleTileClick(*Actions, *Locator, tile_);
}

}  // namespace Corvane::GamePlayer::Data::Handlers
