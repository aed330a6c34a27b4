/*
 * Removes debuffs or steps their state, and records the outcome as actions. The automatic and
 * explode passes choose their tiles and share one loop, where CanHandle decides per tile and a
 * common routine takes the debuff off, gathers it in the pass's remove model, marks the click
 * record and appends the prizes. A forced removal uses the same routine but skips CanHandle, so
 * neither cover nor dispel type holds it back. The state step has its own loop and its own model.
 */
#include "board/blockers/debuff_helper.h"

#include <cstdlib>

#include "board/core/game_services.h"
#include "board/data/debuff_data.h"
#include "board/services/tile_service.h"

namespace Corvane::GamePlayer::Data::Handlers::Helper {

using ActionModels::Debuff::DebuffRemoveActionModel;
using ActionModels::Debuff::DebuffStateChangeActionModel;
using Config::DispelType;
using Corvane::Data::TileData;
using Corvane::Data::TileDataList;
using Corvane::Data::TileDataPtr;
using IServices::Dori::ITileDataService;
using IServices::Game::IGameDataService;

const Debuff::DebuffAcquireAssetHandler DebuffHelper::DebuffAcquireAssetHandler{};

namespace {

// The tile's debuff when its model has this dispel type.
bool HasDebuffOfType(const TileData& tile, DispelType type) {
    const auto& debuff = tile.GetDebuffData();
    return debuff && debuff->GetDebuffModel() && debuff->GetDebuffModel()->DispelType == type;
}

// Two positions qualify when one coordinate is equal and the other differs by exactly 2: (4, 4)
// and (6, 4) do, while (6, 6) and (5, 4) do not.
bool OneTileApartOnAnAxis(const TileData& a, const TileData& b) {
    return (a.X() == b.X() && std::abs(a.Y() - b.Y()) == 2) ||
           (a.Y() == b.Y() && std::abs(a.X() - b.X()) == 2);
}

void MarkDebuffChanged(DebuffHelper::ServiceLocator& locator) {
    locator.LocateService<IGameDataService>()->GetClickRecordInfo().DebuffChanged = true;
}

}  // namespace

bool DebuffHelper::CanHandle(DispelType dispelType, ServiceLocator& locator, const TileData& target,
                             const TileData* trigger) {
    if (target.HasCover()) return false;
    switch (dispelType) {
        case DispelType::Explode:
            // Without a trigger tile nothing explodes, and the null test must stay ahead of the
            // dereference in the distance check.
            return trigger && HasDebuffOfType(target, DispelType::Explode) &&
                   OneTileApartOnAnAxis(target, *trigger);
        case DispelType::Auto:
            if (HasDebuffOfType(target, DispelType::Auto)) return true;
            // The type test comes first, so the board is searched for neighbours only when an
            // uncovered tile really holds an explode debuff.
            return HasDebuffOfType(target, DispelType::Explode) &&
                   !locator.LocateService<ITileDataService>()->HasBesideNormalTile(target);
        // State-change debuffs end up here: no removal pass takes them, they go by their own steps
        // or by a forced removal.
        default:
            return false;
    }
}

void DebuffHelper::HandleRemoveActionModel(ActionModels::TileActionList& actions, ServiceLocator& locator,
                                           DebuffRemoveActionModel& model, const TileDataPtr& tile) {
    // Held here: the service drops the tile's reference.
    auto debuff = tile->GetDebuffData();
    locator.LocateService<ITileDataService>()->RemoveTileDebuff(tile);
    model.RemoveDebuffDatas.push_back(debuff);
    MarkDebuffChanged(locator);
    // Works on the held debuff, whose model and state are still needed after the tile has let go
    // of it. As the prizes are appended here, it is the caller's own push that decides whether the
    // remove model stands before or after them.
    DebuffAcquireAssetHandler.DoHandleDebuff(actions, *debuff, tile);
}

void DebuffHelper::ForceRemoveDebuffOfTile(ActionModels::TileActionList& actions, ServiceLocator& locator,
                                           const TileDataPtr& tile) {
    if (!tile || !tile->GetDebuffData()) return;
    auto model = std::make_shared<DebuffRemoveActionModel>();
    // The remove model goes first here, so that the prizes follow it.
    actions.push_back(model);
    // The model is already in the list and is filled only now; this works because the list shares
    // the same object.
    HandleRemoveActionModel(actions, locator, *model, tile);
}

void DebuffHelper::DoHandleRemoveResult(ActionModels::TileActionList& actions, ServiceLocator& locator,
                                        const TileDataList& tiles, DispelType dispelType,
                                        const TileDataPtr& triggerTile) {
    // Made at the first removal: most passes remove nothing.
    std::shared_ptr<DebuffRemoveActionModel> model;
    // Walking backwards sets the order of both the gathered debuffs and the prizes: for tiles A,
    // B, C the debuff of C comes first.
    for (auto it = tiles.rbegin(); it != tiles.rend(); ++it) {
        // Each tile is judged when its turn comes, after the removals made earlier in this loop.
        if (!CanHandle(dispelType, locator, **it, triggerTile.get())) continue;
        if (!model) model = std::make_shared<DebuffRemoveActionModel>();
        HandleRemoveActionModel(actions, locator, *model, *it);
    }
    // Pushed after the loop, so the model follows the prizes of all its debuffs: two removals with
    // one prize each give prize, prize, remove model.
    if (model && !model->RemoveDebuffDatas.empty()) actions.push_back(std::move(model));
}

void DebuffHelper::DoHandleAutoType(ActionModels::TileActionList& actions, ServiceLocator& locator) {
    auto* tiles = locator.LocateService<ITileDataService>();
    // Only a tile that holds a debuff can lose one, and the pass gives none: the open tiles
    // without one need not be walked (or copied).
    DoHandleRemoveResult(actions, locator, tiles->GetHighlightNormalDebuffTiles(), DispelType::Auto, nullptr);
    // The blockers get a separate call with its own remove model, so one automatic pass can append
    // two of them, the one for normal tiles first.
    DoHandleRemoveResult(actions, locator, tiles->GetHighlightBlockerDebuffTiles(), DispelType::Auto,
                         nullptr);
}

void DebuffHelper::DoHandleExplodeType(ActionModels::TileActionList& actions, ServiceLocator& locator,
                                       const TileDataPtr& triggerTile) {
    if (!triggerTile) return;
    DoHandleRemoveResult(actions, locator, locator.LocateService<ITileDataService>()->GetDebuffTiles(),
                         DispelType::Explode, triggerTile);
}

void DebuffHelper::DoHandleStateChangeType(ActionModels::TileActionList& actions, ServiceLocator& locator,
                                           const TileDataPtr& triggerTile) {
    auto* tiles = locator.LocateService<ITileDataService>();
    std::shared_ptr<DebuffStateChangeActionModel> model;
    for (const auto& tile : tiles->GetDebuffTiles()) {
        // The trigger is recognised by pointer, so a null trigger exempts no tile and every open
        // state-change debuff steps.
        if (tile == triggerTile || tile->HasCover()) continue;
        if (!HasDebuffOfType(*tile, DispelType::StateChange)) continue;
        if (!model) model = std::make_shared<DebuffStateChangeActionModel>();
        // Taken before the step, because an ending step removes the debuff from the tile while the
        // model below still has to carry it.
        auto debuff = tile->GetDebuffData();
        // An ending step gives no prize.
        if (debuff->ChangeToNextState()) tiles->RemoveTileDebuff(tile);
        // Debuffs that just ended are listed here together with those that go on, and no remove
        // model is made for them.
        model->StateChangedDebuffDatas.push_back(std::move(debuff));
        MarkDebuffChanged(locator);
    }
    if (model) actions.push_back(std::move(model));
}

}  // namespace Corvane::GamePlayer::Data::Handlers::Helper
