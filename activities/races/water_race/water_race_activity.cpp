/*
 * Fills the water race's activity row with three factories and hands it to the activity table, so
 * registering creates no info, record or system object by itself.
 */
#include "activities/races/water_race/water_race_activity.h"

#include <memory>
#include <optional>

#include "activities/core/activity_manager.h"
#include "activities/core/persist_helper.h"
#include "activities/races/water_race/water_race_info.h"
#include "activities/races/water_race/water_race_system.h"

namespace Corvane::ServerData::Requests::ActivityRelated::Systems::WaterRace {

void RegisterWaterRaceActivity() {
    Config::Activity row;
    row.Type = ActivityType::WaterRace;
    row.Info = [] { return std::make_shared<WaterRaceInfo>(); };
    row.Record = [] {
        return std::optional(Helper::PersistHelper::NewRecord(
            Attributes::activity_record::kDefaultActivity, Attributes::default_activity_record::kWaterRace));
    };
    row.System = [] { return std::make_shared<WaterRaceSystem>(); };
    // The row is moved into the table, so its type and factories must all be set before this call.
    Config::ActivityTable::Register(10, std::move(row));
}

}  // namespace Corvane::ServerData::Requests::ActivityRelated::Systems::WaterRace
