#include "launch/modules/bonus_claimer.h"

#include "state/store/durnel.h"

namespace Corvane::Launch {

void BonusClaimer::DoClaimBonus(const Home::BonusSystem::IBonusInfo& bonusInfo) {
    auto& actions = ::Infrastructure::Durnel::DurnelInner::Instance().ActionInterceptor();
    for (const auto& [source, reward] : bonusInfo.BonusMap()) {
        const Logic::List args{Logic::Object(reward), Logic::Object(source)};
        // The store keeps an action's failure to itself; only a run that got through reports.
        bool paid = false;
        actions.DoAction(GainAssetsAction, &args, [&paid](const auto&, const auto&) { paid = true; });
        if (!paid) return;
    }
}

}  // namespace Corvane::Launch
