#pragma once
// Pays a pending bonus: "gain_assets" with (reward text, source) for every source in the
// bonus's order. The claim ends at the first entry whose action fails (the store has undone
// and logged it) or throws; the entries after it are not paid in that call.
#include "level/bonus/bonus_info.h"

namespace Corvane::Launch {

class BonusClaimer final : public Home::BonusSystem::IBonusClaimer {
public:
    static constexpr const char* GainAssetsAction = "gain_assets";

    void DoClaimBonus(const Home::BonusSystem::IBonusInfo& bonusInfo) override;
};

}  // namespace Corvane::Launch
