/*
 * Answers two config keys with fixed constants, asking the pass again on every lookup so that a
 * purchase or the season's end takes effect at once.
 */
#include "activities/streaks/duze_vezu/duze_vezu_config_interceptor.h"

#include "activities/streaks/duze_vezu/duze_vezu_const.h"
#include "activities/streaks/duze_vezu/duze_vezu_system.h"

namespace Corvane::ServerData::Requests::ActivityRelated::Systems::DuzeVezu {

std::optional<::Corvane::Config::GameValue> DuzeVezuConfigInterceptor::GetConfigValue(std::string_view key) {
    // The weak pointer does not keep the system alive; once it is gone, no key is overridden.
    auto purchase = _purchase.lock();
    if (!purchase || !purchase->ActivityStateValidAndDuzeVezuPurchased()) return std::nullopt;
    if (key == "life_max_count") return ::Corvane::Config::GameValue(DuzeVezuConst::LifeMaxCount);
    if (key == "life_recover_minute") return ::Corvane::Config::GameValue(DuzeVezuConst::LifeRecoverMinute);
    return std::nullopt;
}

}  // namespace Corvane::ServerData::Requests::ActivityRelated::Systems::DuzeVezu
