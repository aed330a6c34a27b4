/*
 * Works out the part status from the tiles in the tray, on the board and in the staging columns,
 * which it looks up through the locator. Each update runs the tests in a fixed order: nothing
 * left, tray full, dead end, and otherwise the part goes on. The result is stored until the next
 * update or a forced status replaces it.
 */
#include "board/game/part_status_manager.h"

#include "board/game/tile_tap_rules.h"
#include "board/services/bag_service.h"
#include "board/services/stage_service.h"
#include "board/services/tile_service.h"

namespace Corvane::GamePlayer::Data::Managers {

using Corvane::Data::TileData;
using IServices::Dori::IBagDataService;
using IServices::Dori::IStageDataService;
using IServices::Dori::ITileDataService;

namespace {

// Skill tiles are not asked about here, so a leftover tile that is only a skill tile does not hold
// back the win.
bool Counts(const TileData& tile) {
    return tile.IsNormalTile() || tile.IsBlockerTile();
}

}  // namespace

bool PartStatusManager::IsBagFull() const {
    const auto* bag = locator_.LocateService<IBagDataService>();
    return bag->GetBagTilesCount() >= bag->GetBagMaxCount();
}

bool PartStatusManager::AnythingLeft() const {
    for (const auto& tile : locator_.LocateService<IBagDataService>()->Tiles())
        if (Counts(*tile)) return true;
    for (const auto& tile : locator_.LocateService<ITileDataService>()->GetLevelPlayData().TileDatas())
        if (Counts(*tile)) return true;
    for (const auto& column : locator_.LocateService<IStageDataService>()->Columns())
        for (const auto& tile : column)
            if (Counts(*tile)) return true;
    return false;
}

bool PartStatusManager::IsDeadEnd() const {
    // One staged tile is enough to rule out a dead end; the tap rules are not asked for it.
    if (locator_.LocateService<IStageDataService>()->GetStageTilesCount() > 0) return false;
    // Walked in place: the pass asks after every tap, and the first open tile mostly answers.
    return !locator_.LocateService<ITileDataService>()->AnyHighlightTile(
        [](const Corvane::Data::TileData& tile) {
            // An open tile that cannot take a tap does not keep the part going.
            if (!Handlers::Helper::TileTapRules::CanAnswerTap(tile)) return false;
            if (tile.IsNormalTile() || tile.IsSkillTile()) return true;
            if (tile.IsBlockerTile() && tile.GetModel()) {
                const auto* blocker = tile.GetModel()->AsBlocker();
                // Only a blocker with the normal match type keeps the part going; any other open
                // blocker is passed over and the search continues.
                if (blocker && blocker->MatchCondition.MatchType == Config::MatchType::Normal) return true;
            }
            return false;
        });
}

void PartStatusManager::UpdatePartStatus() {
    if (!AnythingLeft()) {
        status_ = PartStatus::Success;
    } else if (IsBagFull()) {
        // Tested before the dead end, so a part that is both full and stuck ends as failed, which
        // leads to the out-of-space offer. A level that can only be won turns both endings into
        // success, even with tiles left.
        status_ = onlySuccess_ ? PartStatus::Success : PartStatus::Failed;
    } else if (IsDeadEnd()) {
        status_ = onlySuccess_ ? PartStatus::Success : PartStatus::Disaster;
    } else {
        status_ = PartStatus::OnGoing;
    }
}

}  // namespace Corvane::GamePlayer::Data::Managers
