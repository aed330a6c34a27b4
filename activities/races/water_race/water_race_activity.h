#pragma once
// Puts the boat race in the activity table (row 10) before the activities' launch step reads it.
namespace Corvane::ServerData::Requests::ActivityRelated::Systems::WaterRace {

void RegisterWaterRaceActivity();

}  // namespace Corvane::ServerData::Requests::ActivityRelated::Systems::WaterRace
