#pragma once
// The pending bonuses of the player. Until the list is stored with the player state, Init
// keeps the claimer and starts an empty list.
//
//   BonusManager::Instance().Init(std::make_unique<BonusClaimer>());
#include <memory>
#include <vector>

#include "core/pattern/singleton.h"
#include "level/bonus/bonus_info.h"

namespace Corvane::Home::BonusSystem {

class BonusManager : public QxLib::Basic::Pattern::Singleton<BonusManager> {
public:
    static constexpr const char* Key = "BonusManager";

    BonusManager() = default;

    void Init(std::unique_ptr<IBonusClaimer> claimer);

    // Claims a bonus that needs no showing at once; else merges it into the first pending one
    // of the same flow action and chance (its texts in front), or adds it last.
    void PrepareBonus(std::unique_ptr<IBonusInfo> newBonus);

    IBonusClaimer* Claimer() const { return _claimer.get(); }
    const std::vector<std::unique_ptr<IBonusInfo>>& PendingBonuses() const { return _bonusInfos; }

private:
    std::unique_ptr<IBonusClaimer> _claimer;
    std::vector<std::unique_ptr<IBonusInfo>> _bonusInfos;
};

}  // namespace Corvane::Home::BonusSystem
