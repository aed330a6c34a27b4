#include "level/bonus/bonus_manager.h"

#include <string>
#include <utility>

namespace Corvane::Home::BonusSystem {

void BonusManager::Init(std::unique_ptr<IBonusClaimer> claimer) {
    _claimer = std::move(claimer);
    _bonusInfos.clear();
}

void BonusManager::PrepareBonus(std::unique_ptr<IBonusInfo> newBonus) {
    if (!newBonus) return;
    if (!newBonus->NeedAnimation()) {
        if (_claimer) _claimer->DoClaimBonus(*newBonus);
        return;
    }
    for (auto& pending : _bonusInfos) {
        if (pending->BonusFlowAction() != newBonus->BonusFlowAction() ||
            pending->BonusFlowChance() != newBonus->BonusFlowChance())
            continue;
        BonusSourceMap merged = pending->BonusMap();
        for (const auto& [source, text] : newBonus->BonusMap()) {
            const std::string* old = merged.Find(source);
            // A box ("|") cannot be joined with other items: the new text replaces it.
            if (!old || old->find('|') != std::string::npos || text.find('|') != std::string::npos)
                merged.Set(source, text);
            else
                merged.Set(source, text + ";" + *old);
        }
        pending->BonusMap(std::move(merged));
        return;
    }
    _bonusInfos.push_back(std::move(newBonus));
}

}  // namespace Corvane::Home::BonusSystem
