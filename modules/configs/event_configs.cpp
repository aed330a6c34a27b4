/*
 * Holds the config answers that depend on state looked up at each call: a client config number and
 * the UI type of the running race system.
 */
#include "modules/configs/event_configs.h"

#include "activities/activity_zur_helper.h"
#include "state/config/client_config.h"

namespace Corvane::AppBootstrap {

std::int32_t TileZurActivityGoldenTreasureInterfaceConfig::CurrencyType() const {
    // Exactly 1 gives 400013; 0, 2 or another number gives 400007.
    return Config::ClientConfig::GameIntValue("golden_treasure_icon_type", 0) == 1 ? 400013 : 400007;
}

bool TileZurActivityShoppingRaceInterfaceConfig::IsShoppingRace() {
    const auto system = Activities::ActivityZurHelper::GetSystem(KSpaceRaceActivityType);
    // A missing system casts to null, which reads as not shopping.
    const auto* race = dynamic_cast<const Activities::ISpaceRaceSystem*>(system.get());
    return race && race->GetUiType() == "shopping_race";
}

}  // namespace Corvane::AppBootstrap
