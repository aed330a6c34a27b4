#pragma once
// The opponents of a client race. ActivityBotController holds one ActivityBot per bot row of the
// activity and advances their scores, either by the built-in model (whole steps of the bot step
// plus a rest, skipped until the refresh has passed unless forced) or by the external strategy:
// the act "zur.activity.bot.updated" with every bot's score, waited for at most 0.8 s; the
// strategy answers in the bot update interface's "botSet". Without an act bus the built-in
// model runs (logged once).
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "activities/client/i_info.h"
#include "activities/pvp/bot_model.h"
#include "activities/pvp/pvp_config.h"
#include "activities/pvp/pvp_record.h"
#include "modules/configs/interfaces/loop_bot_report_interfaces.h"

namespace ActivityCore::PVP {

struct ActivityBotEnterModel {
    std::int32_t UserCupNumber = 0;
    std::int32_t UserCost = 0;
    std::int32_t UserCupNumberMax = 0;
    bool NeedStop = false;
};

// What the reporters read of the race's difficulty.
class IBotReporter {
public:
    virtual ~IBotReporter() = default;
    virtual float GetBotDifficulty() const = 0;
};

class ActivityBotDifficulty final : public IBotReporter {
public:
    ActivityBotDifficulty(std::function<std::int32_t()> repeatJoinCount, const IPvpConfig& config);
    float GetDifficultyU(std::int32_t repeatJoinCount) const;
    void RefreshDifficulty() { _difficulty = GetDifficultyU(_repeatJoinCount ? _repeatJoinCount() : 1); }
    float GetBotDifficulty() const override { return _difficulty; }

private:
    std::function<std::int32_t()> _repeatJoinCount;
    const IPvpConfig& _config;
    float _difficulty = 1;
};

}  // namespace ActivityCore::PVP

namespace ActivityCore::PVP::Bot {

// One bot's input to the strategy.
struct BotLuaInput {
    std::int32_t BotUserId = 0;
    float CupNumber = 0;
    std::int64_t LastTime = 0;  // seconds since 1970
};

class ActivityBot {
public:
    ActivityBot(std::shared_ptr<ActivityBotRecord> botRecord, Raw::ActivityBotRawMeta rawMeta,
                float difficulty, const IPvpConfig& config);
    virtual ~ActivityBot() = default;

    // True when the model was applied (the entry is stored again).
    virtual bool TryUpdateInfo(bool isForce, const QxFramework::DateTime& lastTime,
                               const ActivityBotEnterModel& enterModel, double timeInterval);
    const std::shared_ptr<ActivityBotRecord>& GetInfo() const { return _botRecord; }
    // The score after `time` minutes from the current one, the tuning read now.
    float CalculationCupNumber(double time, float difficulty, const ActivityBotEnterModel& enterModel) const;
    float GetOriginalSpeed(const ActivityBotEnterModel& enterModel, float botTargetCost) const;

private:
    BotSpeeds Speeds() const;

    std::shared_ptr<ActivityBotRecord> _botRecord;
    Raw::ActivityBotRawMeta _rawMeta;
    float _difficulty;
    const IPvpConfig& _config;
};

class ActivityBotController {
public:
    ActivityBotController(Core::Interface::IInfo& info, const IPvpConfig& config, PvpRecord& record);
    virtual ~ActivityBotController() = default;

    // (a new entry was made, the bots' entries in order, the race had no stored entry before)
    virtual std::tuple<bool, std::vector<std::shared_ptr<ActivityBotRecord>>, bool> InitBots(
        float difficulty);
    virtual std::unique_ptr<ActivityBot> CreateBot(std::shared_ptr<ActivityBotRecord> botInfo,
                                                   const Raw::ActivityBotRawMeta& meta, float difficulty);
    virtual void UpdateBotInfos(bool isForce, const QxFramework::DateTime& lastTime,
                                const ActivityBotEnterModel& enterModel);

    // The strategy's scores: each bot named in the set takes its score, computed up to now.
    void UpdateBotRecords(const ZurActivityBotUpdateInterface::Gen::BotSet& botSet);

    std::vector<Raw::ActivityBotRawMeta> GetBotStrategyRawMetaByActivityType(std::int32_t activityId) const;
    const std::vector<std::unique_ptr<ActivityBot>>& Bots() const { return _bots; }

protected:
    // The act for the strategy; false when there is no act bus.
    bool SendLuaUpdate(bool isForce, const ActivityBotEnterModel& enterModel);
    virtual std::string Grade() const { return std::string(); }

    std::vector<std::unique_ptr<ActivityBot>> _bots;
    Core::Interface::IInfo& _info;
    const IPvpConfig& _config;
    PvpRecord& _record;
    bool _loggedNoActBus = false;
};

// Seconds since 1970 of a local wall-clock time.
std::int64_t UnixSeconds(const QxFramework::DateTime& time);

}  // namespace ActivityCore::PVP::Bot
