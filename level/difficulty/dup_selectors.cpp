/*
 * Picks the plain selector's variant; a null row is treated as not random, so it follows the play
 * count, capped at index 9.
 */
#include "level/difficulty/dup_selectors.h"

#include <algorithm>

#include "level/difficulty/dda_config.h"

namespace ZurLevelDda::Selector {

std::int32_t DefaultDupSelector::GetKnDupParaIndex(const LevelRow& levelRow, std::int32_t, std::int32_t) {
    if (levelRow && levelRow->RandomType() == RandomTypeRandom) return DDAConfig::GetRandomDupParaIndex();
    return std::min(DDAConfig::GetLevelManager().GetPlayCount(), DDAConfig::GetMaxDupParaIndex());
}

}  // namespace ZurLevelDda::Selector
