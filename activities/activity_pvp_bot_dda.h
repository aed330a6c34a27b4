#pragma once
// The race opponents' tuning from the player's recent races: after a run of won races the bots
// take entries 1 and 2 of the game float array "{id}_difficulty_regulate" as their target-cost
// and speed factors, otherwise entries 3 and 4, once per race of the run. Neutral (0, 1, 1)
// without the race statistics module or an array of at least five entries. Holds no state.
#include <cstdint>
#include <tuple>

#include "activities/client/activity_core_types.h"
#include "state/rules/request_activities.h"

namespace Corvane::Activities {

class ActivityPvpBotDDA final : public ServerData::Requests::ActivityRelated::IActivityPvpBotDDA,
                                public ActivityCore::IActivityPvpBotDDA {
public:
    // (run length, target-cost factor, speed factor); a factor of 0 or less counts as 1.
    static std::tuple<std::int32_t, float, float> DynamicParam(std::int32_t activityId);

    std::tuple<std::int32_t, float, float> GetDynamicParam(
        ServerData::Requests::ActivityRelated::ActivityType activityType) override {
        return DynamicParam(static_cast<std::int32_t>(activityType));
    }
    std::tuple<std::int32_t, float, float> GetDynamicParam(std::int32_t activityId) override {
        return DynamicParam(activityId);
    }
};

}  // namespace Corvane::Activities
