/*
 * Registers the component under its asset name and gives it an opening routine that does no work.
 */
#include "activities/activity_race_stats_stand_in.h"

#include "engine/ui/view/component_registry.h"

namespace Corvane::Activities {

void ActivityRaceStatsStandIn::Register() {
    engine::view::ComponentRegistry::Register<ActivityRaceStatsStandIn>(ComponentName, {});
}

// The co_return makes this a coroutine although it awaits nothing; context and data are ignored.
engine::Routine ActivityRaceStatsStandIn::Open(std::shared_ptr<Zur::IZurLogicContext>, Logic::Object) {
    co_return;
}

}  // namespace Corvane::Activities
