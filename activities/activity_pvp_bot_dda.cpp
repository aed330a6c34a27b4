/*
 * Turns the recent race results of one activity into a run length and two configured factors,
 * falling back to neutral values when a source is missing.
 */
#include "activities/activity_pvp_bot_dda.h"

#include <string>
#include <vector>

#include "activities/i_activity_race_stats_logic_script.h"
#include "modules/app/launch/zur_helper.h"
#include "state/config/server_config.h"

namespace Corvane::Activities {

std::tuple<std::int32_t, float, float> ActivityPvpBotDDA::DynamicParam(std::int32_t activityId) {
    const std::tuple<std::int32_t, float, float> neutral{0, 1.0f, 1.0f};
    auto* script = Zur::ZurHelper::GetZurLogic<IActivityRaceStatsLogicScript>();
    if (!script) return neutral;
    // With the default of five ones both factors come out as 1, but the run length is still
    // returned.
    const std::vector<float> regulate = Config::ServerConfig::GameFloatArrayValue(
        std::to_string(activityId) + "_difficulty_regulate", {1, 1, 1, 1, 1});
    if (regulate.size() <= 4) return neutral;
    IDataQueryService* service = script->GetStatsService();
    if (!service) return neutral;
    const auto [won, run] = service->GetRecentlyRaceInfo(activityId);
    // With {1, 0.9, 0.8, 1.1, 0} and a run of 3, won races give (3, 0.9, 0.8). Otherwise the
    // result is (3, 1.1, 1), because the 0 is replaced by 1.
    const std::size_t first = won ? 1 : 3;
    auto factor = [](float value) { return value <= 0.0f ? 1.0f : value; };
    return {run, factor(regulate[first]), factor(regulate[first + 1])};
}

}  // namespace Corvane::Activities
