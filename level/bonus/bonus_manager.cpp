#include "level/bonus/bonus_manager.h"

#include <utility>

namespace Corvane::Home::BonusSystem {

void BonusManager::Init(std::unique_ptr<IBonusClaimer> claimer) {
    _claimer = std::move(claimer);
    _bonusInfos.clear();
}

}  // namespace Corvane::Home::BonusSystem
