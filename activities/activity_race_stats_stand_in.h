#pragma once
// The race statistics module's logic script until the activity framework is built: the packaged
// module asset carries it, so the launch opens the module, which keeps no statistics (no race
// observer, no records to query).
#include <memory>

#include "activities/i_activity_race_stats_logic_script.h"
#include "engine/behaviour.h"

namespace Corvane::Activities {

class ActivityRaceStatsStandIn final : public engine::Behaviour, public IActivityRaceStatsLogicScript {
public:
    // The component's type name in the module asset.
    static constexpr const char* ComponentName = "ActivityRaceStatsStandIn";
    // Makes the component known to view assets.
    static void Register();

    engine::Routine Open(std::shared_ptr<Zur::IZurLogicContext> ctx, Logic::Object data) override;
    IActivityRaceChangeObserver* RaceChangeObserver() override { return nullptr; }
    IDataQueryService* GetStatsService() override { return nullptr; }
};

}  // namespace Corvane::Activities
