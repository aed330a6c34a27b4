#pragma once
// What the activities tell analytics: the start-level list both activity frameworks share (the
// preference "KeyActivityEndInfoRecorder", entries "{type}-{level}" joined by "|"), the base of
// every rule-system activity's reporter (four ES events and the report acts) and the names of
// the root events the activities emit.
//
//   class CupReporter : public BaseActivityReporter { ... GetDifficulty, GetUniqueFields ... };
//   reporter.ReportActivityBegin(0);   // records the start level, logs "activity_begin"
//
// Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "activities/core/activity_interfaces.h"
#include "core/logic/object.h"
#include "state/config/server_tables.h"

namespace Corvane::ServerData::ServerLogic::ActivityRelated {

namespace Activity = Requests::ActivityRelated;

struct Const {
    static constexpr const char* EventActivityLoopStart = "EventActivityLoopStart";
    static constexpr const char* EventActivityRaceStart = "EventActivityRaceStart";
    static constexpr const char* EventActivityRaceEnd = "EventActivityRaceEnd";
    static constexpr const char* EventKeyActivityId = "activityId";
    static constexpr const char* EventKeyRank = "rank";
};

struct ReportConst {
    static constexpr const char* ActivityBegin = "activity_begin";
    static constexpr const char* ActivityCompleteTask = "activity_complete_task";
    static constexpr const char* ActivityGetReward = "activity_get_reward";
    static constexpr const char* ActivityEnd = "activity_end";
    static constexpr const char* ActivityFinish = "activity_finish";
};

class ActivityReporterHelper {
public:
    static constexpr const char* KeyActivityEndInfoRecorder = "KeyActivityEndInfoRecorder";
    static constexpr char Separator = '|';
    static constexpr char Connector = '-';

    // Where the player's level and the per-level costs are read; the player state's by default.
    struct Readers {
        std::function<std::int32_t()> currentLevel;
        std::function<std::map<std::int32_t, std::int32_t>()> levelCostDict;
    };
    ActivityReporterHelper() = default;
    explicit ActivityReporterHelper(Readers readers) : readers_(std::move(readers)) {}

    // Keeps one entry per type, the latest at the end, with the player's current level.
    void RecordStartLevel(std::int32_t activityType);
    // 0 when the type has no entry.
    std::int32_t GetStartLevel(std::int32_t activityType) const;
    // (levels passed since the start, their summed level cost); (0, 0) unless the player moved on.
    std::pair<std::int32_t, std::int32_t> GetPassedLevelsAndTotalLevelCost(std::int32_t activityType) const;
    // The well-formed entries ("{type}-{level}"); one that does not read so is skipped, and
    // dropped at the next write.
    std::vector<std::string> GetSavedLevels() const;

private:
    std::int32_t Level() const;
    Readers readers_;
};

// The collected-count view of a system whose record collects no items.
class ICollectedItemCount {
public:
    virtual ~ICollectedItemCount() = default;
    virtual std::int32_t GetCollectedItemCount() = 0;
};

class BaseActivityReporter {
public:
    explicit BaseActivityReporter(std::shared_ptr<Activity::System::Interface::IInfo> info)
        : info_(std::move(info)) {}
    virtual ~BaseActivityReporter() = default;

    void ReportActivityStart(const std::string& uiType);
    void ReportActivityBegin(std::int32_t taskIndex);
    void ReportActivityTaskBegin(std::int32_t taskIndex, const std::string& uiType);
    void ReportActivityCompleteTask(std::int32_t taskIndex);
    void ReportActivityTaskEnd(std::int32_t taskIndex, const std::string& uiType);
    void ReportActivityGetReward(std::int32_t taskIndex, std::int32_t rewardType, const std::string& uiType,
                                 std::int32_t rank);
    void ReportActivityEnd(std::int32_t taskIndex, std::int32_t rank);
    void ReportActivityFinish(const std::string& uiType);

    // The common fields, in their order.
    Logic::Dictionary CommonFields();
    std::int32_t LoopId() const;
    std::int32_t MaxTaskIndex() const;
    std::int32_t CollectedCount() const;

protected:
    virtual float GetDifficulty() = 0;
    virtual Logic::Dictionary GetUniqueFields() = 0;

private:
    Activity::ActivityType Type() const;
    void LogEvent(const char* name, Logic::Dictionary own);

    std::shared_ptr<Activity::System::Interface::IInfo> info_;
    ActivityReporterHelper levels_;
};

// The race start and end of a rule-system race: a log act for the strategy scripts, waited for
// at most 0.5 s, then the matching report act.
class PvpEventReporter {
public:
    using PvpRows =
        std::vector<std::shared_ptr<const ::Corvane::Config::ConfigServerActivityPvpRewardRawMeta>>;
    // The race bookkeeping is read from the activity's record at each report.
    PvpEventReporter(std::shared_ptr<Activity::System::Interface::IInfo> info, PvpRows rewardRawMetas)
        : _info(std::move(info)), _rewardRawMetas(std::move(rewardRawMetas)) {}

    void ReportActivityStart(const std::string& uiType);
    void ReportActivityRaceStart(std::int32_t taskIndex, const std::string& uiType);
    void ReportActivityRaceEnd(std::int32_t taskIndex, const std::string& source, std::int32_t taskEndReason,
                               std::int32_t rank, const std::string& uiType);
    std::int32_t GetLoopId() const;
    std::int32_t GetMaxTaskIndex() const;
    // The race values of the log acts, in their order.
    std::vector<std::pair<std::string, Logic::Object>> RaceValues(std::int32_t taskIndex) const;

private:
    Activity::ActivityType Type() const;
    void SendLog(const char* eventName, std::vector<std::pair<std::string, Logic::Object>> values);

    std::shared_ptr<Activity::System::Interface::IInfo> _info;
    PvpRows _rewardRawMetas;
};

class ActivityReporterUtil {
public:
    ActivityReporterUtil() = delete;
    static void ReportActivityStart(const std::string& name, std::int32_t classic, std::int32_t loopId,
                                    std::int32_t loopCount);
};

}  // namespace Corvane::ServerData::ServerLogic::ActivityRelated
