/*
 * Answers debuff lookups by asking the tile store for its model set on every call; nothing is
 * cached here, so a set put in the store later is used from the next call on.
 */
#include "board/config/debuff_config_manager.h"

#include "board/config/tile_config_manager.h"

namespace Corvane::Config {

DebuffConfigManager::DebuffConfigManager() : tiles_(TileConfigManager::Instance()) {}

// The pointer is returned by value, so the caller keeps the model alive whatever set the store
// holds later.
std::shared_ptr<const DebuffModelSo> DebuffConfigManager::GetDebuffModel(std::int32_t debuffId) const {
    return tiles_.Models()->GetDebuffModel(debuffId);
}

bool DebuffConfigManager::IsExist(std::int32_t debuffId) const {
    return tiles_.Models()->IsDebuffExist(debuffId);
}

BoardModels::List<DebuffModelSo> DebuffConfigManager::EditorGetAllDebuff() const {
    return tiles_.Models()->GetAllDebuffs();
}

std::optional<std::int32_t> DebuffConfigManager::GetPrizeCount(std::int32_t state) const {
    return tiles_.Models()->GetPrizeCount(state);
}

DebuffPrizeCounts DebuffConfigManager::PrizeCountsByState() const {
    return tiles_.Models()->PrizeCountsByState();
}

}  // namespace Corvane::Config
