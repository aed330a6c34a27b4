/*
 * Decides from a tile's own state and its debuff whether a tap may reach it; all tests must pass.
 */
#include "board/game/tile_tap_rules.h"

#include "board/data/debuff_data.h"
#include "board/data/tile_type_values.h"

namespace Corvane::GamePlayer::Data::Handlers::Helper {

using Corvane::Data::TileTypeValues;

bool TileTapRules::RespondsToTaps(const Corvane::Data::TileData& tile) {
    const auto& debuff = tile.GetDebuffData();
    if (!debuff) return true;
    // These three debuffs refuse taps by id alone, whatever their model says.
    const auto id = debuff->DebuffId();
    return id != TileTypeValues::DebuffSandId && id != TileTypeValues::DebuffIceId &&
           id != TileTypeValues::DebuffGrassId;
}

bool TileTapRules::CanAnswerTap(const Corvane::Data::TileData& tile) {
    if (!tile.CanResponseToPointerClick() || !RespondsToTaps(tile)) return false;
    const auto& debuff = tile.GetDebuffData();
    // A tile without a debuff, or whose debuff has no model, passes; otherwise the model decides.
    return !debuff || !debuff->GetDebuffModel() || debuff->GetDebuffModel()->IsClickable();
}

}  // namespace Corvane::GamePlayer::Data::Handlers::Helper
