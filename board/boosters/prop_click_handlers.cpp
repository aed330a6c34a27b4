/*
 * Runs a booster use from the click to its effect. The pass checks that the use is allowed, finds
 * the handler for the id, spends the use, appends the booster model and then lets the handler
 * append the models of the effect. Handlers read the id being run from a field that is set just
 * for the length of the call, and they derive their amounts from it through GetTargetCount and
 * Factor. Most of the effects move tiles between tray, board and staging, and their models land in
 * the list in the order of the moves.
 */
#include "board/boosters/prop_click_handlers.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "board/boosters/magneto_helper.h"
#include "board/boosters/prop_facts.h"
#include "board/boosters/propeller_helper.h"
#include "board/boosters/shuffle_helper.h"
#include "board/core/i_debuff_rules.h"
#include "board/data/helper.h"
#include "board/data/tile_type_values.h"
#include "board/services/bag_service.h"
#include "board/services/expansion_bag_service.h"
#include "board/services/stage_service.h"
#include "board/services/tile_move_helper.h"
#include "board/services/tile_service.h"
#include "engine/random.h"
#include "state/config/client_config.h"
#include "state/rules/bag_spring_boosters.h"

namespace Corvane::GamePlayer::Data::Handlers {

using ActionModels::AddTileActionModel;
using ActionModels::MoveActionModel;
using ActionModels::Prop::PropActionModel;
using Config::AreaEnum;
using Corvane::Data::TileData;
using Corvane::Data::TileDataList;
using Corvane::Data::TileDataPtr;
using Helper::TileMoveHelper;
using ServerData::Actions::AssetEnum;

void PropClickHandler::OnPropClick(AssetEnum propType, ServiceLocator& locator, PropClickResult& result) {
    // Clears the id on every way out, including the exception for an id without a handler, so no
    // later call finds a stale one.
    struct Reset {
        AssetEnum& type;
        ~Reset() { type = AssetEnum::none; }
    } reset{_propType};
    _propType = propType;
    DoHandle(result.Actions, locator);
}

void PropClickHandler::DoHandle() {
    if (!_canHandle()) return;
    // An id without a handler is the caller's error: found out before anything is spent.
    PropAbstractClickHandler* handler = handlers_.GetHandler(_propType);
    if (!handler)
        throw std::invalid_argument("no booster handler for id " +
                                    std::to_string(ServerData::Actions::ToInt(_propType)));
    // The use is spent and its model appended before the effect runs. A handler that finds nothing
    // to do therefore still leaves a spent use and a booster model.
    _propConsume();
    Actions->push_back(std::make_shared<PropActionModel>(_propType));
    handler->DoHandlePropClick(*Actions, *Locator, _propType);
}

// The part's status and the empty id are tested first, so the booster service is asked only about
// a real id in a running part.
bool PropClickHandler::_canHandle() {
    if (GameService->GetPartStatus() != IServices::Game::PartStatus::OnGoing) return false;
    if (_propType == AssetEnum::none) return false;
    return PropService->CanUseProp(_propType);
}

void PropClickHandler::_propConsume() {
    PropService->OnPropConsume(_propType);
}

void PropAbstractClickHandler::DoHandlePropClick(ActionModels::TileActionList& actions,
                                                 ServiceLocator& locator, AssetEnum propType) {
    struct Reset {
        AssetEnum& type;
        ~Reset() { type = AssetEnum::none; }
    } reset{_propType};
    // Has to be set before DoHandle, because GetTargetCount and Factor look up their values by
    // this field.
    _propType = propType;
    DoHandle(actions, locator);
}

std::int32_t PropAbstractClickHandler::GetTargetCount() const {
    return Locator->LocateService<Services::Prop::IPropFacts>()->GetTargetCount(_propType);
}

std::int32_t PropAbstractClickHandler::Factor() const {
    return PropService->AmplificationFactor(_propType);
}

// Gives each id a handler object of its own, even where several ids share a class. emplace leaves
// an existing entry alone, so an id registered twice would keep its first handler.
PropClickHandlerFactory::PropClickHandlerFactory() {
    using namespace Prop;
    auto& t = handlers_;
    t.emplace(AssetEnum::add_skill, std::make_unique<PropAddSkillClickHandler>());
    t.emplace(AssetEnum::undo, std::make_unique<PropUndoClickHandler>());
    t.emplace(AssetEnum::magneto, std::make_unique<PropMagnetoClickHandler>());
    t.emplace(AssetEnum::storm, std::make_unique<PropStormClickHandler>());
    t.emplace(AssetEnum::spring, std::make_unique<PropSpringClickHandler>());
    for (AssetEnum id : ServerData::Actions::kBagSpringBoosters)
        t.emplace(id, std::make_unique<PropBagSpringClickHandler>());
    t.emplace(AssetEnum::propeller, std::make_unique<PropPropellerClickHandler>());
    // These ids share one class, so each object is told its asset at construction and passes that
    // on when it is used.
    for (AssetEnum id : {AssetEnum::extra_space_booster, AssetEnum::extra_space,
                         AssetEnum::unlimited_extra_space, AssetEnum::unlimited_extra_space_booster})
        t.emplace(id, std::make_unique<PropBagExpansionOneClickHandler>(id));
    t.emplace(AssetEnum::shuffle, std::make_unique<Shuffle::PropShuffleClickHandler>());
    t.emplace(AssetEnum::new_undo, std::make_unique<PropPowerBagSpringClickHandler>());
    t.emplace(AssetEnum::new_crane, std::make_unique<PropPowerBagSpringClickHandler>());
    t.emplace(AssetEnum::new_magnet, std::make_unique<PropBagMagnetoClickHandler>());
    t.emplace(AssetEnum::new_shuffle, std::make_unique<Shuffle::PropShuffleNewClickHandler>());
}

PropClickHandlerFactory::~PropClickHandlerFactory() = default;

PropAbstractClickHandler* PropClickHandlerFactory::GetHandler(AssetEnum propType) const {
    const auto found = handlers_.find(propType);
    return found == handlers_.end() ? nullptr : found->second.get();
}

namespace Prop {

void PropAddSkillClickHandler::DoHandle() {
    const TileCountMap add{{Corvane::Data::TileTypeValues::MagicTileId, GetTargetCount()}};
    AddTilesResult added = TileService->AddTilesToLevelPlayDataOnRandomPosition(add);
    auto model = std::make_shared<AddTileActionModel>();
    model->Source = ActionModels::AddTileSource::PropPrize;
    model->AddToArea = AreaEnum::CoreArea;
    model->AddedTiles = std::move(added.AddedTiles);
    model->UpdatedTiles = std::move(added.UpdatedTiles);
    Actions->push_back(std::move(model));
}

// Collects up to Factor tiles to take back: the last clicked tile first if it qualifies, then tray
// tiles from the end. With a factor of 3, a tray of A, B, C and C just clicked, the result is C,
// B, A.
TileDataList PropUndoClickHandler::GetUndoTiles() {
    TileDataList undo;
    std::int32_t n = Factor();
    if (n <= 0) return undo;
    const auto& record = GameService->GetClickRecordInfo();
    const TileDataPtr& clicked = record.ClickedTileData;
    // A click that led to a match or changed a blocker is not taken back, and neither is a tile
    // that is not normal.
    if (clicked && clicked->IsNormalTile() && !record.BagMatched && !record.BlockerChanged) {
        undo.push_back(clicked);
        --n;
    }
    TileDataList copy = BagService->GetBagTiles();
    // The clicked tile leaves the copy whether or not it qualified above. Otherwise it could be
    // listed twice, or come back in through the tray after being refused.
    if (clicked) copy.erase(std::remove(copy.begin(), copy.end(), clicked), copy.end());
    const auto take = std::min<std::size_t>(static_cast<std::size_t>(std::max(n, 0)), copy.size());
    for (std::size_t i = 0; i < take; ++i) undo.push_back(copy[copy.size() - 1 - i]);
    return undo;
}

void PropUndoClickHandler::DoHandle() {
    for (const auto& tile : GetUndoTiles()) TileMoveHelper::MoveBagTileToStageArea(*Actions, *Locator, tile);
}

void PropMagnetoClickHandler::DoHandle() {
    // Target count times factor: 2 and 3 give six groups. Each group chooses its own target, so
    // the groups can pull different ids.
    const std::int32_t groups = GetTargetCount() * Factor();
    for (std::int32_t i = 0; i < groups; ++i) Helper::MagnetoHelper::HandleOneGroup(*Actions, *Locator);
}

void PropStormClickHandler::DoHandle() {
    auto& board = TileService->GetLevelPlayData();
    const auto empty = Corvane::Data::Helper::GetEmptyPositions(board);
    // Without an empty place there is nowhere to raise the tower: nothing changes.
    if (empty.empty()) return;
    const Vector2Int cell =
        empty[static_cast<std::size_t>(engine::Random::Range(0, static_cast<std::int32_t>(empty.size())))];
    TileService->AddTowerData(cell, Corvane::Data::TileTowerData::DirectionUp);
    // Read once, after the tower is raised and before the first move, so tiles that these moves
    // uncover are not picked up in the same use.
    const TileDataList open = TileService->GetHighlightNormalTiles();
    const std::int32_t target = GetTargetCount();
    std::int32_t moved = 0;
    for (const auto& tile : open) {
        if (moved >= target) break;
        // Tiles with a debuff or already in a tower are passed over without counting towards the
        // target, so later tiles can fill their places.
        if (tile->GetDebuffData() || tile->TowerData()) continue;
        TileMoveHelper::CoreAreaMove(*Actions, *Locator, tile, cell);
        ++moved;
    }
}

void PropSpringClickHandler::MoveFromEnd(std::int32_t count) {
    if (count < 1) return;
    // Works on its own copy, so the indexes stay valid while the moves empty the tray.
    const TileDataList tray = BagService->GetBagTiles();
    std::int32_t moved = 0;
    // The decrement sits in the condition so that the unsigned index stops after 0. With five
    // tiles and a count of 2, indexes 4 and 3 are moved; a count above the tray's size moves all
    // of them.
    for (std::size_t i = tray.size(); i-- > 0 && moved < count; ++moved)
        TileMoveHelper::MoveBagTileToStageArea(*Actions, *Locator, tray[i]);
}

void PropSpringClickHandler::DoHandle() {
    MoveFromEnd(GetTargetCount());
}

void PropPropellerClickHandler::DoHandle() {
    auto* debuffs = Locator->LocateService<IServices::Debuff::IDebuffRules>();
    const std::int32_t count = GetTargetCount() * Factor();
    // The list and the index live outside the loop, so every pick is handed the same two variables
    // as the one before.
    TileDataList walk;
    std::size_t index = 0;
    for (std::int32_t i = 0; i < count; ++i) {
        TileDataPtr tile = Helper::PropellerHelper::GetMoveTile(*TileService, walk, index);
        // No tile left to move ends the whole use; the moves already made stay.
        if (!tile) return;
        // The debuff is lifted before the tile leaves the board, so its models come ahead of the
        // move model in the list.
        debuffs->ForceRemoveDebuffOfTile(*Actions, *Locator, tile);
        // A tile leaving a tower shifts the tower tiles above it, as a move to the tray does.
        TileDataList updated = TileService->UpdateTowerLeaveTile(*tile);
        auto removed = TileService->RemoveTilesFromLevelPlayData(tile);
        StageService->AddTile(tile, -1);
        // One move model reports both groups of changed tiles: those shifted in the tower and
        // those whose cover changed through the removal.
        updated.insert(updated.end(), removed.CoverChangedTiles.begin(), removed.CoverChangedTiles.end());
        Actions->push_back(std::make_shared<MoveActionModel>(AreaEnum::CoreArea, AreaEnum::StageArea, tile,
                                                             std::move(updated)));
    }
}

void PropBagExpansionOneClickHandler::DoHandle() {
    // Passes the asset fixed at construction and always 1; the target count and the factor play no
    // part here.
    ExpansionBagService->UsePropForExpansionBag(1, useAsset);
}

// The switch picks which end of the tray is emptied. When it is off, which is also the default,
// this works like the plain spring.
void PropPowerBagSpringClickHandler::DoHandle() {
    const std::int32_t target = GetTargetCount();
    if (!Config::ClientConfig::GameBoolValue("spring_from_the_front_switch", false)) {
        MoveFromEnd(target);
        return;
    }
    const TileDataList tray = BagService->GetBagTiles();
    // The target is raised to at least 0 before the cast, since a negative number would turn into
    // a huge unsigned one and select the whole tray.
    const auto n = std::min<std::size_t>(static_cast<std::size_t>(std::max(target, 0)), tray.size());
    // Takes the first n tiles but moves them in reverse: with n at 3, indexes 2, 1 and 0, so the
    // front tile goes last.
    for (std::size_t i = n; i-- > 0;) TileMoveHelper::MoveBagTileToStageArea(*Actions, *Locator, tray[i]);
}

// Each group reads the tray again, so once a match has cleared tiles the next group may follow
// another id. The factor is not applied.
void PropBagMagnetoClickHandler::DoHandle() {
    const std::int32_t groups = GetTargetCount();
    for (std::int32_t i = 0; i < groups; ++i) Helper::MagnetoHelper::HandleBagOneGroup(*Actions, *Locator);
}

}  // namespace Prop
}  // namespace Corvane::GamePlayer::Data::Handlers
