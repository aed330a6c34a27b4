/*
 * Plays the board model by itself, one step at a time. BeginAutoTest stores the game and callback
 * and takes the first step; _doAutoClick then dispatches itself again for as long as StepOnce
 * reports the part as ongoing. StepOnce asks ChooseTile for a tile, taps it, gathers the resulting
 * actions and passes them on, so it can also be called by hand once a game is set.
 */
#include "devtools/bot/auto_test_handler.h"

#include <algorithm>
#include <set>

#include "board/core/i_bag_service.h"
#include "board/core/i_stage_service.h"
#include "board/core/i_tile_service.h"
#include "core/platform/coroutine_util.h"
#include "engine/engine.h"
#include "engine/random.h"

namespace Corvane::LevelBot {
namespace {

using Data::TileDataList;
using Data::TileDataPtr;
using GamePlayer::Data::ActionModels::TileActionList;
using GamePlayer::Data::ActionModels::TileActionType;
namespace Dori = GamePlayer::Data::IServices::Dori;

// Highlighted tiles win over staged ones, and of a staging column only the front tile is
// considered. Null and empty columns are skipped.
TileDataPtr Lookup(const std::set<std::int32_t>& ids, const TileDataList& highlighted,
                   const std::vector<TileDataList*>& staging) {
    if (ids.empty()) return nullptr;
    for (const auto& tile : highlighted)
        if (ids.count(tile->TileId())) return tile;
    for (const auto* column : staging)
        if (column && !column->empty()) {
            if (ids.count(column->front()->TileId())) return column->front();
        }
    return nullptr;
}

std::set<std::int32_t> IdsInTray(const GamePlayer::Data::TileCountMap& counts, std::int32_t wanted) {
    std::set<std::int32_t> ids;
    for (const auto& [id, count] : counts)
        if (count == wanted) ids.insert(id);
    return ids;
}

}  // namespace

AutoTestHandler::~AutoTestHandler() {
    // A pending dispatch refers to this object and has to be withdrawn before it goes. Without
    // game_ no run was begun, so none can be pending.
    if (game_ && engine::Engine::Current())
        QxFramework::CoroutineUtil::CancelDispatch({this, &AutoTestHandler::_doAutoClick});
}

void AutoTestHandler::BeginAutoTest(ActionCallback handlerAc, GamePlayer::Data::Managers::GameManager& game) {
    handlerAc_ = std::move(handlerAc);
    game_ = &game;
    if (AutoTestEnabled) _doAutoClick();
}

void AutoTestHandler::_doAutoClick() {
    if (StepOnce()) QxFramework::CoroutineUtil::DispatchAfter(0.5f, {this, &AutoTestHandler::_doAutoClick});
}

TileDataPtr AutoTestHandler::ChooseTile() const {
    auto& locator = game_->GetDataLocatorForAutoTest();
    const auto* bag = locator.LocateService<Dori::IBagDataService>();
    const TileDataList highlighted = locator.LocateService<Dori::ITileDataService>()->GetHighlightTiles();
    const auto staging = locator.LocateService<Dori::IStageDataService>()->GetStagingTiles();
    const auto counts = bag->GetTileCountInfo();
    const TileDataPtr triple = Lookup(IdsInTray(counts, 2), highlighted, staging);
    // One free slot or less and no pair to complete: with a maximum of 7 this starts at 6 tiles.
    // Only a skill tile is acceptable then, otherwise the step taps nothing.
    if (bag->GetBagMaxCount() - bag->GetBagTilesCount() <= 1 && !triple) {
        for (const auto& tile : highlighted)
            if (tile->IsSkillTile()) return tile;
        return nullptr;
    }
    // This comes before the triple check, so even two equal tiles in the tray do not stop the
    // random pick.
    if (bag->GetBagTilesCount() <= 2 && !highlighted.empty())
        return highlighted[static_cast<std::size_t>(
            engine::Random::Range(0, static_cast<std::int32_t>(highlighted.size())))];
    if (triple) return triple;
    if (auto pair = Lookup(IdsInTray(counts, 1), highlighted, staging)) return pair;
    GamePlayer::Data::TileCountMap visible;
    auto count = [&](const TileDataPtr& tile) {
        auto found = std::find_if(visible.begin(), visible.end(),
                                  [&](const auto& e) { return e.first == tile->TileId(); });
        if (found == visible.end())
            visible.emplace_back(tile->TileId(), 1);
        else
            ++found->second;
    };
    for (const auto& tile : highlighted) count(tile);
    for (const auto* column : staging)
        if (column && !column->empty()) count(column->front());
    if (visible.empty()) return nullptr;
    auto most = visible.front();
    // The strict comparison keeps the earlier id on a tie, and highlighted tiles were counted
    // before staged ones: with id 5 and then id 8 seen twice each, 5 stays.
    for (const auto& entry : visible)
        if (entry.second > most.second) most = entry;
    return Lookup({most.first}, highlighted, staging);
}

bool AutoTestHandler::StepOnce() {
    if (!game_) return false;
    ++clickCount_;
    TileActionList actions;
    // A step without a tile taps nothing: the board model takes no empty tap.
    if (const TileDataPtr tile = ChooseTile()) {
        // The tile is chosen once and tapped four times; the actions of all four taps end up in
        // the same list.
        for (int i = 0; i < 4; ++i) {
            auto result = game_->OnClickTile(tile);
            actions.insert(actions.end(), result.Actions.begin(), result.Actions.end());
        }
    }
    // The counter was raised at the top, so the booster fires on steps 3, 6, 9 and so on,
    // including steps that found no tile.
    if (clickCount_ % 3 == 0) {
        auto result = game_->OnPropClick(ServerData::Actions::AssetEnum::add_skill);
        actions.insert(actions.end(), result.Actions.begin(), result.Actions.end());
    }
    // Read before the callback runs, so the answer describes the part as the taps and the booster
    // left it.
    const bool ongoing = game_->GetPartStatus() == GamePlayer::Data::IServices::Game::PartStatus::OnGoing;
    TileActionList ordered;
    // Two passes keep the order within each half: other A, add B, other C, add D becomes B, D, A,
    // C.
    for (const auto& action : actions)
        if (action->GetActionType() == TileActionType::AddTile) ordered.push_back(action);
    for (const auto& action : actions)
        if (action->GetActionType() != TileActionType::AddTile) ordered.push_back(action);
    if (handlerAc_) handlerAc_(ordered);
    return ongoing;
}

}  // namespace Corvane::LevelBot
