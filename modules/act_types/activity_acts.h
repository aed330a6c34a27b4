/*
 * Plain data records, one for each act, with no logic of their own. The raiser fills one and
 * passes it to the act bus, which takes the name from ActName and hands the record to handlers of
 * the same type. The names are matched as text, so changing one cuts off whoever subscribed with
 * the old string. Two spellings are in use, dotted and underscored, and a name pattern has to
 * allow for both.
 */
#pragma once
// The acts of the activity framework and the report module. Payloads that are records of
// subsystems not in this library (bots, activity page kinds) travel as loose values or their
// numbers.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/logic/object.h"

namespace Zur {

// The type-name rule would give "zur.act.activity.state.changed"; the constant leaves out "act",
// so the name cannot be derived from the type.
struct ZurActActivityStateChanged {
    static constexpr const char* ActName = "zur.activity.state.changed";
    std::string activityName;
    std::int32_t activityId = 0;
    std::string activityState;
};

struct ZurActActivityBotUpdated {
    static constexpr const char* ActName = "zur.activity.bot.updated";
    std::string activityName;
    std::int32_t activityId = 0;
    std::int64_t startTime = 0;  // seconds since 1970
    std::int64_t endTime = 0;
    std::int32_t userCupNumber = 0;
    std::int32_t userCost = 0;
    std::int32_t userCupNumberMax = 0;
    std::vector<Logic::Object> botInfos;  // the bots' script inputs
    std::int64_t currTime = 0;
    bool isForce = false;
    std::string grade;
    bool needStop = false;
};

// `eventValues` is an ordered map: a key occurs once, and readers meet the keys in sorted order,
// not in the order they were added.
struct ZurActActivityLog {
    static constexpr const char* ActName = "zur.activity.log";
    std::int32_t activityId = 0;
    std::string eventName;
    std::map<std::string, Logic::Object> eventValues;
};

// Has no fields, but is still raised as an object of this type, because typed handlers skip null
// data.
struct ZurActActivityHotStart {
    static constexpr const char* ActName = "zur.activity.hot.start";
};

struct ZurActActivityPveStart {
    static constexpr const char* ActName = "zur.activity.pve.start";
    std::string activityName;
    std::int32_t loopId = 0;
    std::int32_t ltStartCount = 0;
};

struct ZurActActivityPveTaskComplete {
    static constexpr const char* ActName = "zur.activity.pve.task.complete";
    std::string name;
    std::int32_t loopId = 0;
    std::int32_t taskIndex = 0;
    std::int32_t maxTaskIndex = 0;
};

// Like the task complete act but without `maxTaskIndex`; a handler that needs the total has to get
// it elsewhere.
struct ZurActActivityPveTaskGetReward {
    static constexpr const char* ActName = "zur.activity.pve.task.get.reward";
    std::string name;
    std::int32_t loopId = 0;
    std::int32_t taskIndex = 0;
};

// `reason` starts empty, which is neither of the two constants, so the raiser has to set it.
struct ZurActActivityPveAllTaskEnd {
    static constexpr const char* ActName = "zur.activity.pve.all.task.end";
    static constexpr const char* SuffixComplete = "complete";
    static constexpr const char* SuffixTimeout = "timeout";
    std::string name;
    std::int32_t loopId = 0;
    std::int32_t taskIndex = 0;
    std::string reason;  // SuffixComplete or SuffixTimeout
};

// From here on the names use underscores: a pattern like "^zur\.activity\." finds
// "zur.activity.log" but not "zur_act_activity_start".
struct ZurActActivityStart {
    static constexpr const char* ActName = "zur_act_activity_start";
    std::int32_t ActivityId = 0;
    std::int32_t LoopId = 0;
    std::string ActivityUiType;
};

struct ZurActActivityFinish {
    static constexpr const char* ActName = "zur_act_activity_finish";
    std::int32_t ActivityId = 0;
    std::int32_t LoopId = 0;
    std::string ActivityUiType;
};

// The enum values travel as bare numbers, so the compiler does not notice when raiser and handler
// disagree about them.
struct ZurActActivityPageShow {
    static constexpr const char* ActName = "zur_act_activity_page_show";
    std::int32_t ActivityId = 0;
    std::int32_t PageType = 0;    // ActivityPageType
    std::int32_t ShowReason = 0;  // ActivityShowReason
    std::int32_t LoopId = 0;
    std::string ActivityUiType;
};

struct ZurActActivityPageClickClose {
    static constexpr const char* ActName = "zur_act_activity_page_click_close";
    std::int32_t ActivityId = 0;
    std::int32_t PageType = 0;
    std::int32_t ShowReason = 0;
    std::int32_t LoopId = 0;
    std::string ActivityUiType;
};

struct ZurActActivityTaskBegin {
    static constexpr const char* ActName = "zur_act_activity_task_begin";
    std::int32_t ActivityId = 0;
    std::int32_t LoopId = 0;
    std::int32_t TaskIndex = 0;
    std::int32_t MaxTaskIndex = 0;
    std::string ActivityUiType;
};

// Six integers in a row: a brace list filled by position compiles even with two of them swapped,
// so keep the order or name the fields.
struct ZurActActivityTaskEnd {
    static constexpr const char* ActName = "zur_act_activity_task_end";
    std::int32_t ActivityId = 0;
    std::int32_t LoopId = 0;
    std::int32_t TaskIndex = 0;
    std::int32_t MaxTaskIndex = 0;
    std::int32_t Rank = 0;
    std::int32_t EndReason = 0;  // ActivityTaskEndReason
    std::string ActivityUiType;
};

// The fifth field is RewardType, where the task end act has Rank; values copied by position from
// there land in the wrong field.
struct ZurActActivityTaskGetReward {
    static constexpr const char* ActName = "zur_act_activity_task_get_reward";
    std::int32_t ActivityId = 0;
    std::int32_t LoopId = 0;
    std::int32_t TaskIndex = 0;
    std::int32_t MaxTaskIndex = 0;
    std::int32_t RewardType = 0;
    std::int32_t Rank = 0;
    std::string ActivityUiType;
};

struct ZurActActivityCollected {
    static constexpr const char* ActName = "zur_act_activity_collected";
    std::int32_t ActivityId = 0;
    std::int32_t CollectNum = 0;
};

// The bus checks the type of the act, not of BotData, so a handler must test what BotData holds
// before using it.
struct ZurActBotFinishRace {
    static constexpr const char* ActName = "zur_act_bot_finish_race";
    Logic::Object BotData;  // the bot's record
};

}  // namespace Zur
