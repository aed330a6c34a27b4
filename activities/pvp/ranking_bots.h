#pragma once
// The ranking bots of the on-device race and contest events: one bot per strategy row of the
// activity, stored in the activity's record, moved by the shared score model in whole steps of
// the activity's update interval plus a rest (unforced only after its refresh duration), or
// set from the external strategy's "botSet".
//
//   ActivityRankingBotController bots(ActivityType::WaterRace);
//   bots.InitBots(difficulty.GetBotDifficulty());
//   bots.UpdateBotInfos(false, now, {userCups, userCost, target, false});
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "activities/core/ranking_bot_info.h"
#include "modules/configs/interfaces/loop_bot_report_interfaces.h"
#include "state/config/server_tables.h"
#include "state/rules/rules_activities.h"

namespace Corvane::ServerData::Requests::ActivityRelated::BotRelated {

using StrategyRow = ::Corvane::Config::ConfigServerActivityBotStrategyRawMeta;

struct ActivityRankingBotEnterModel {
    std::int32_t UserCupNumber = 0;
    std::int32_t UserCost = 0;
    std::int32_t UserCupNumberMax = 0;
    bool NeedStop = false;
};

class ActivityRankingBot {
public:
    ActivityRankingBot(Attributes::ActivityRankingBotInfo botInfo, StrategyRow rawMeta, float difficulty);

    bool TryUpdateInfo(bool isForce, const QxFramework::DateTime& lastTime,
                       const ActivityRankingBotEnterModel& enterModel, double timeInterval);
    float CalculationCupNumber(double minutes, float difficulty,
                               const ActivityRankingBotEnterModel& enterModel) const;
    float GetOriginalSpeed(const ActivityRankingBotEnterModel& enterModel, float botTargetCost) const;
    // Minutes between two unforced updates: "weekly_contest_bot_refresh_duration" (720) for the
    // weekly contest, 1 otherwise.
    static double GetRefreshDuration(ActivityType activityType);
    Attributes::ActivityRankingBotInfo& GetInfo() { return _botInfo; }
    const StrategyRow& RawMeta() const { return _rawMeta; }

private:
    Attributes::ActivityRankingBotInfo _botInfo;
    StrategyRow _rawMeta;
    float _difficulty;
};

class ActivityRankingBotController {
public:
    explicit ActivityRankingBotController(ActivityType activityType) : _activityType(activityType) {}

    void InitBots(float difficulty);
    void UpdateBotInfos(bool isForce, const QxFramework::DateTime& lastTime,
                        const ActivityRankingBotEnterModel& enterModel);
    void UpdateBotRecords(const ZurActivityBotUpdateInterface::Gen::BotSet& botSet);
    std::vector<Attributes::ActivityRankingBotInfo> GetBotInfos() const;
    std::vector<StrategyRow> GetBotStrategyRawMetaByActivityType(ActivityType activityType) const;
    // Minutes: the activity's "<event>_bot_calculate_duration", else its default.
    double GetTimeIntervalWithUpdateBot() const;
    std::vector<ActivityRankingBot>& Bots() { return _bots; }

private:
    std::vector<ActivityRankingBot> _bots;
    ActivityType _activityType;
};

class ActivityRankingBotDifficulty {
public:
    ActivityRankingBotDifficulty(ActivityType activityType, std::function<std::int32_t()> repeatJoinCount);
    float GetBotDifficulty() const { return _difficulty; }
    void RefreshDifficulty();
    float GetDifficultyU(std::int32_t repeatJoinCount) const;
    // Empty for an activity without difficulty lists.
    std::string GetFirstNKey() const;
    std::string GetDifficultyRandomKey() const;

private:
    ActivityType _activityType;
    std::function<std::int32_t()> _func;
    float _difficulty = 1;
};

}  // namespace Corvane::ServerData::Requests::ActivityRelated::BotRelated
