#pragma once
// The client activities' enums, the configuration rows the launcher copies from the server
// tables, the root event names the activities emit and the host facade through which every
// client activity reaches the game (TileProvider). The game's adapters are made by the launcher.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "modules/act_types/activity_acts.h"

namespace ActivityCore {

namespace Enum {

enum class ActivityUpdateSource : std::int32_t {
    Unknown = 0,
    StateChange = 7000,
    ClaimReward = 7001,
    LevelPass = 7002,
    LevelFail = 7003,
    DebugCommand = 7004
};

enum class TaskState : std::int32_t { NotCompleted = 0, Ongoing = 10, Failed = 20, Completed = 21 };
enum class TaskRewardState : std::int32_t { Unavailable = 0, Available = 1, Claimed = 2 };
enum class TaskRewardType : std::int32_t { Free = 1, IAP = 2 };
enum class ActivityStateV2 : std::int32_t { Closing = 0, Enrolling = 10, Racing = 20, Settling = 30 };

const char* ToString(ActivityStateV2 state);

}  // namespace Enum

namespace Raw {

struct ActivityBasicRawMeta {
    std::int32_t activityId = 0;
    std::string activityName;
    std::int32_t classic = 0;
    std::int32_t startLevel = 0;
    bool activitySwitch = false;
    std::string UiType;
};

struct ActivityLoopRawMeta {
    std::int32_t loopId = 0;
    std::string name;
    std::string des;
    std::int32_t activityType = 0;
    bool loopSwitch = false;
    std::int32_t startDay = 0;   // 1-based day of the 28-day cycle
    std::int32_t startTime = 0;  // hours after that day's midnight
    std::int32_t duration = 0;   // hours
};

struct PveRewardRawMeta {
    std::int32_t id = 0;
    std::int32_t activityId = 0;
    std::int32_t taskIndex = 0;
    std::int32_t requirement = 0;
    std::string assetListFree;
    std::string assetListIAP;
};

struct PvpRewardRawMeta {
    std::int32_t id = 0;
    std::int32_t activityId = 0;
    std::string name;
    std::int32_t taskIndex = 0;
    std::int32_t rank = 0;
    std::string assetList;
    std::string customParameters;
};

struct ActivityBotRawMeta {
    std::int32_t botUserId = 0;
    std::int32_t activityId = 0;
    std::int32_t initialValue = 0;
    std::int32_t targetCost = 0;
    float normalV = 0;
    float quickV = 0;
    float verySlowV = 0;
    float slowV = 0;
    std::string customParameters;
};

}  // namespace Raw

struct Const {
    static constexpr const char* EventActivityLoopStart = "EventActivityLoopStart";
    static constexpr const char* EventActivityRaceStart = "EventActivityRaceStart";
    static constexpr const char* EventActivityRaceEnd = "EventActivityRaceEnd";
    static constexpr const char* EventKeyActivityId = "activityId";
    static constexpr const char* EventKeyRank = "rank";
    static constexpr const char* EventKeyIsWin = "isWin";
};

// The home popup-flow moments of Lava Quest.
struct FlowChanceConst {
    static constexpr const char* ShowViziReruvSignUpPopup = "ShowViziReruvSignUpPopup";
    static constexpr const char* ShowViziReruvRacingPopup = "ShowViziReruvRacingPopup";
    static constexpr const char* ShowViziReruvSettlingPopup = "ShowViziReruvSettlingPopup";
};

// The activities' acts of the feature-module act bus.
namespace Act {
using Zur::ZurActActivityHotStart;
using Zur::ZurActActivityPveAllTaskEnd;
using Zur::ZurActActivityPveStart;
using Zur::ZurActActivityPveTaskComplete;
using Zur::ZurActActivityPveTaskGetReward;
using Zur::ZurActActivityStateChanged;
}  // namespace Act

class IFakeUserInfo {
public:
    virtual ~IFakeUserInfo() = default;
    virtual const std::string& UserID() const = 0;
    virtual const std::string& UserName() const = 0;
    virtual const std::string& ClanID() const = 0;
    virtual const std::string& ClanName() const = 0;
    virtual bool IsSeasonVip() const = 0;
    virtual const std::string& ClanIcon() const = 0;
};

using FakeUserList = std::vector<std::shared_ptr<const IFakeUserInfo>>;

// What the activities ask of the game's players and names.
class ITileProvider {
public:
    virtual ~ITileProvider() = default;
    virtual const std::vector<std::string>& GetCmsNames() = 0;
    virtual std::function<void(const std::string& key)> RequestBotFakeUsersFunc() = 0;
    virtual std::function<FakeUserList(const std::string& key)> GetBotFakeUsersFunc() = 0;
    virtual std::shared_ptr<const IFakeUserInfo> GetCurrentUserInfo() = 0;
};

// What the activities ask of the player state.
class ITileDurnel {
public:
    virtual ~ITileDurnel() = default;
    virtual std::int32_t GetCurrentLevel() = 0;
    virtual std::int32_t GetLevelCost() = 0;
    virtual std::map<std::int32_t, std::int32_t> GetLevelCostDict() = 0;
    // Stores the bytes in the player state and queues its save.
    virtual void SaveBytes(const std::string& key, const std::string& bytes) = 0;
    // Empty when never saved.
    virtual std::string LoadBytes(const std::string& key) = 0;
};

class IActivityPvpBotDDA {
public:
    virtual ~IActivityPvpBotDDA() = default;
    virtual std::tuple<std::int32_t, float, float> GetDynamicParam(std::int32_t activityId) = 0;
};

// The hosts of the running launch; every call before Initialize throws std::logic_error.
class TileProvider {
public:
    TileProvider() = delete;

    static void Initialize(std::shared_ptr<ITileProvider> tileProvider,
                           std::shared_ptr<ITileDurnel> tileDurnel,
                           std::shared_ptr<IActivityPvpBotDDA> pvpBotDDA);
    static bool IsInitialize();
    static std::int32_t GetCurrentLevel();
    static std::int32_t GetLevelCost();
    static std::map<std::int32_t, std::int32_t> GetLevelCostDict();
    static void SaveBytes(const std::string& key, const std::string& bytes);
    static std::string LoadBytes(const std::string& key);
    static const std::vector<std::string>& GetCmsNames();
    static std::function<void(const std::string& key)> RequestBotFakeUsersFunc();
    static std::function<FakeUserList(const std::string& key)> GetBotFakeUsersFunc();
    static std::shared_ptr<const IFakeUserInfo> GetCurrentUserInfo();
    static std::tuple<std::int32_t, float, float> GetDynamicParam(std::int32_t activityId);

    // Drops the hosts (tests, and the end of a launch's life).
    static void Reset();
};

}  // namespace ActivityCore
