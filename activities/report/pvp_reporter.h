#pragma once
// The client activities' reporters: BaseReporter logs the activity events ("activity_begin" and
// the rest of ReportConst) to ES with the common values (name, classic, max_task_index, loop_id,
// begin_times, difficulty), then the event's own, then the activity's unique values; PvpReporter
// adds the race's rank and difficulty and is the race tasks' reporter; PvpEventReporter sends a
// race's start and end as "zur.activity.log" acts, waited for at most 0.5 s.
#include <cstdint>
#include <memory>
#include <string>

#include "activities/client/i_info.h"
#include "activities/client/record.h"
#include "activities/core/activity_reporter.h"
#include "activities/pvp/activity_bot.h"
#include "activities/pvp/pvp_config.h"
#include "activities/pvp/pvp_record.h"
#include "activities/pvp/pvp_tasks.h"
#include "core/logic/object.h"

namespace ActivityCore::Report {

struct ReportConst {
    static constexpr const char* ActivityBegin = "activity_begin";
    static constexpr const char* ActivityCompleteTask = "activity_complete_task";
    static constexpr const char* ActivityGetReward = "activity_get_reward";
    static constexpr const char* ActivityEnd = "activity_end";
    static constexpr const char* ActivityFinish = "activity_finish";
    static constexpr const char* ActivityStart = "activity_start";
    static constexpr const char* ActivityRaceStart = "activity_race_start";
    static constexpr const char* ActivityRaceEnd = "activity_race_end";
};

// The shared start-level list, read with the host's level and per-level costs.
Corvane::ServerData::ServerLogic::ActivityRelated::ActivityReporterHelper ClientReporterHelper();

class BaseReporter {
public:
    // `pvpConfig` gives "max_task_index"; none for other activities.
    BaseReporter(Core::Interface::IInfo& info, IRecord& record, const PVP::IPvpConfig* pvpConfig);
    virtual ~BaseReporter() = default;

    void ReportActivityBegin(std::int32_t taskIndex);
    void ReportActivityCompleteTask(std::int32_t taskIndex);
    void ReportActivityGetReward(std::int32_t taskIndex, std::int32_t rewardType);
    void ReportActivityEnd(std::int32_t taskIndex, std::int32_t rank);
    void ReportActivityFinish(std::int32_t taskIndex);
    void ReportActivityPopupShow(const std::string& eventName, std::int32_t taskIndex);
    void ReportActivityStart();

    Logic::Dictionary GetCommonDict();
    std::int32_t GetLoopId() const;
    std::int32_t GetMaxTaskIndex() const;

protected:
    virtual float GetDifficulty() { return -1; }
    virtual Logic::Dictionary GetUniqueFields() { return _extra; }

private:
    void Log(const std::string& eventName, const Logic::Dictionary& own);

    Core::Interface::IInfo& _info;
    IRecord& _record;
    const PVP::IPvpConfig* _pvpConfig;
    Corvane::ServerData::ServerLogic::ActivityRelated::ActivityReporterHelper _helper;
    Logic::Dictionary _commonDict;
    Logic::Dictionary _extra;
};

class PvpReporter final : public BaseReporter, public PVP::ITaskReporter {
public:
    static constexpr std::int32_t PvpJoinTaskIndex = 0;
    using BaseReporter::BaseReporter;

    void SetRankTask(const PVP::PvpRankTask* rankTask) override { _rankTask = rankTask; }
    void SetBotReporter(const PVP::IBotReporter* botReporter) { _botReporter = botReporter; }
    std::int32_t GetRankToReport() const { return _rankTask ? _rankTask->GetCurrentRank() : 0; }

    void ReportActivityCompleteTask(std::int32_t taskIndex) override {
        BaseReporter::ReportActivityCompleteTask(taskIndex);
    }
    void ReportActivityGetReward(std::int32_t taskIndex, std::int32_t rewardType) override {
        BaseReporter::ReportActivityGetReward(taskIndex, rewardType);
    }

protected:
    float GetDifficulty() override { return _botReporter ? _botReporter->GetBotDifficulty() : -1; }
    Logic::Dictionary GetUniqueFields() override { return Logic::Dictionary{{"rank", GetRankToReport()}}; }

private:
    const PVP::PvpRankTask* _rankTask = nullptr;
    const PVP::IBotReporter* _botReporter = nullptr;
};

class PvpEventReporter {
public:
    static constexpr float kWaitSeconds = 0.5f;
    PvpEventReporter(Core::Interface::IInfo& info, const PVP::IPvpConfig& config, PVP::IPvpRecord& record)
        : _info(info), _iPvpConfig(config), _iPvpRecord(record) {}

    void ReportActivityRaceStart(std::int32_t taskIndex);
    // `source` "Win", "Fail" or "Timeout", reported in lower case.
    void ReportActivityRaceEnd(std::int32_t taskIndex, const std::string& source, std::int32_t rank);
    std::int32_t GetLoopId() const;
    std::int32_t GetMaxTaskIndex() const;

private:
    Logic::Dictionary RaceStartValues(std::int32_t taskIndex) const;
    void Send(const std::string& eventName, Logic::Dictionary values);

    Core::Interface::IInfo& _info;
    const PVP::IPvpConfig& _iPvpConfig;
    PVP::IPvpRecord& _iPvpRecord;
};

}  // namespace ActivityCore::Report
