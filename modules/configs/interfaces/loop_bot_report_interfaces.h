#pragma once
// The config interfaces of the event calendar ("zur.activity.loop.interface"), the simulated
// opponents ("zur.bot.interface", with the groups' data records), the bot strategy's answers
// ("zur.activity.bot.update.interface") and the activity reports ("zur.activity.report.interface"),
// with their records, default config components and Apps.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/platform/date_time_utils.h"
#include "engine/component.h"
#include "modules/app/interface_app.h"
#include "modules/configs/interfaces/reward_interface.h"

namespace ZurActivityLoopInterface {

enum class TaskType : std::int32_t { Pve = 0, Pvp = 1 };

struct TaskReward {
    std::shared_ptr<const ZurRewardInterface::Reward> Reward;  // null when it was not converted
    bool IsFree = false;
};

struct Task {
    ZurActivityLoopInterface::TaskType TaskType = TaskType::Pve;
    std::int32_t Id = 0;
    std::int32_t Requirement = 0;
    std::vector<TaskReward> TaskRewards;
};

struct RawLoop {
    std::int32_t LoopId = 0;
    std::int32_t ActivityId = 0;
    std::int32_t StartDay = 0;
    std::int32_t StartTime = 0;
    std::int32_t Duration = 0;
    // Shared by the loops of one activity and reward group.
    std::vector<std::shared_ptr<const Task>> Tasks;
    // Filled by the loop module.
    QxFramework::DateTime RealStartTime;
    QxFramework::DateTime RealEndTime;
    std::int32_t RealMainCycleIndex = 0;
};

namespace Gen {
class IZurActivityLoopInterfaceConfig {
public:
    virtual ~IZurActivityLoopInterfaceConfig() = default;
    virtual const std::vector<RawLoop>& Loops() const {
        static const std::vector<RawLoop> none;
        return none;
    }
};
}  // namespace Gen
class ZurActivityLoopInterfaceConfig : public engine::Component,
                                       public Gen::IZurActivityLoopInterfaceConfig {};
inline constexpr char ModuleName[] = "zur.activity.loop.interface";
using App =
    Zur::InterfaceApp<Gen::IZurActivityLoopInterfaceConfig, ZurActivityLoopInterfaceConfig, ModuleName>;

}  // namespace ZurActivityLoopInterface

namespace ZurBotInterface {

struct BotConfig {
    std::int32_t BotUserId = 0;
    std::int32_t ActivityId = 0;
    std::int32_t InitialValue = 0;
    std::int32_t TargetCost = 0;
    float NormalV = 0;
    float QuickV = 0;
    float VerySlowV = 0;
    float SlowV = 0;
    std::string CustomParameters;
};

struct BotGroupConfig {
    float TimeInterval = 0;
    std::vector<float> DifficultyFirstn;
    std::vector<float> DifficultyRandom;
    std::int32_t ActivityId = 0;
    std::string BotModel;
    std::string ActivityName;
};

namespace Gen {

// One bot of a group (keys "botUserId", "name", "itemNumber", ...).
struct BotData {
    std::int32_t BotUserId = 0;
    std::string Name;
    float ItemNumber = 0;
    std::string FakeUserId;
    std::string ClanId;
    std::string ClanName;
    std::string ClanIcon;
    float LastItemNumber = 0;
    std::int32_t Location = 0;
    bool IsSeasonVip = false;
    std::int32_t FailureCondition = 0;
};

// A group's run parameters; LastTime counts seconds since 2000-01-01 00:00.
struct BotGroupParameter {
    std::int32_t ActivityId = 0;
    std::int32_t LtStartCount = 0;
    float TimeInterval = 0;
    std::int32_t ActivityStartCost = 0;
    std::int32_t TargetItemNumber = 0;
    double LastTime = 0;
    float Difficulty = 1;
    bool IsActivated = false;
    std::string BotModel;
    std::string ActivityName;
};

struct BotGroup {
    std::vector<BotData> Bots;
    BotGroupParameter Parameter;
};

// The data subtree: the groups by activity id under "BotGroups".
struct ZurBotInterfaceData {
    static constexpr const char* BotGroupsKey = "BotGroups";
    std::map<std::int32_t, BotGroup> BotGroups;
};

class IZurBotInterfaceConfig {
public:
    virtual ~IZurBotInterfaceConfig() = default;
    virtual std::map<std::int32_t, BotConfig> Bots() const { return {}; }
    virtual std::map<std::int32_t, BotGroupConfig> BotGroupInfos() const { return {}; }
};
}  // namespace Gen
class ZurBotInterfaceConfig : public engine::Component, public Gen::IZurBotInterfaceConfig {};
inline constexpr char ModuleName[] = "zur.bot.interface";
using App = Zur::InterfaceApp<Gen::IZurBotInterfaceConfig, ZurBotInterfaceConfig, ModuleName>;

}  // namespace ZurBotInterface

// Where the external bot strategy writes its answer to "zur.activity.bot.updated": the newest
// scores ("botSet", bot id to Bot) and the activity they belong to ("activityId").
namespace ZurActivityBotUpdateInterface {

namespace Gen {
struct Bot {
    float CupNumber = 0;
    std::int32_t BotId = 0;
};
using BotSet = std::map<std::int32_t, Bot>;
struct ZurActivityBotUpdateInterfaceData {
    static constexpr const char* BotSetKey = "botSet";
    static constexpr const char* ActivityIdKey = "activityId";
};
class IZurActivityBotUpdateInterfaceConfig {
public:
    virtual ~IZurActivityBotUpdateInterfaceConfig() = default;
};
}  // namespace Gen
class ZurActivityBotUpdateInterfaceConfig : public engine::Component,
                                            public Gen::IZurActivityBotUpdateInterfaceConfig {};
inline constexpr char ModuleName[] = "zur.activity.bot.update.interface";
using App = Zur::InterfaceApp<Gen::IZurActivityBotUpdateInterfaceConfig, ZurActivityBotUpdateInterfaceConfig,
                              ModuleName>;

}  // namespace ZurActivityBotUpdateInterface

namespace ZurActivityReportInterface {

struct ActivityReportConfig {
    std::int32_t ActivityId = 0;
    std::string Name;
    std::int32_t Classic = 0;
    std::optional<std::string> BotConfig;  // "<model>_<strategy>" for events with opponents
};

namespace Gen {
class IZurActivityReportInterfaceConfig {
public:
    virtual ~IZurActivityReportInterfaceConfig() = default;
    virtual std::map<std::int32_t, ActivityReportConfig> BasicInfo() const { return {}; }
    virtual std::int32_t CurLevel() const { return 0; }
    virtual std::int32_t CurUserCost() const { return 0; }
};
}  // namespace Gen
class ZurActivityReportInterfaceConfig : public engine::Component,
                                         public Gen::IZurActivityReportInterfaceConfig {};
inline constexpr char ModuleName[] = "zur.activity.report.interface";
using App =
    Zur::InterfaceApp<Gen::IZurActivityReportInterfaceConfig, ZurActivityReportInterfaceConfig, ModuleName>;

}  // namespace ZurActivityReportInterface
