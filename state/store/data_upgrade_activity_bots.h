#pragma once
// The simulated opponents of the ranking events, as the data upgrade that gives them new user
// ids reaches them. The activity core, above the store, supplies its records; without them there
// is nothing to move.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace Corvane::ServerData {

struct ActivityRankingBotInfo {
    std::int32_t BotUserId = 0;
    // The shown name.
    std::string Name;
    // Cups with their fraction: the upgrade moves them unchanged.
    float CupNumber = 0;
    // Ticks of the date-time up to which the cups were computed.
    std::int64_t LastTime = 0;
};

class IActivityRankingBots {
public:
    virtual ~IActivityRankingBots() = default;
    // The event's bot table (key -> bot); none when the event has no record or keeps no bots.
    virtual std::optional<std::map<std::int32_t, ActivityRankingBotInfo>> LoadBots(
        std::int32_t activityType) = 0;
    virtual void ClearBots(std::int32_t activityType) = 0;
    // Keeps the bot under its user id.
    virtual void RecordBot(std::int32_t activityType, const ActivityRankingBotInfo& bot) = 0;
};

}  // namespace Corvane::ServerData
