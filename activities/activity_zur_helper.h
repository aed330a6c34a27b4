#pragma once
// What the feature modules' host reads of the activities: an activity's info and meta by type,
// its running system by type, the activity shown at the top of the home entrance and the
// activity modules' logic scripts.
//
// The opened client activities register their logic scripts here (RegisterSystem); their
// systems answer first, the installed lookup answers the rest. The lookup installed by default
// is ActivityLookup (activity_lookup.h), over the rule systems of the activity manager.
// Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/delegate.h"

namespace Corvane::Activities {

enum class ActivityState : std::int32_t {
    NotEnable = 0,
    CanJoin = 10,
    Active = 20,
    Expired = 30,
    Completed = 40
};

struct ActivityMeta {
    std::string Name;
    std::int32_t Classic = 0;
    std::int32_t StartLevel = 0;
    // None when the activity collects no tiles.
    std::optional<std::vector<std::int32_t>> CollectTileIds;
    bool Switch = false;
    bool SwitchOn() const { return Switch; }
};

class IInfo {
public:
    virtual ~IInfo() = default;
    virtual ActivityState GetState() const = 0;
    virtual const ActivityMeta& GetMeta() const = 0;
    // The end of the current loop on the local clock; none without a loop.
    virtual std::optional<std::int64_t> LoopEndUnixMs() const { return std::nullopt; }
};

// A task of an event with tasks: its progress (current, target) and free reward (a reward text).
class IPveTask {
public:
    virtual ~IPveTask() = default;
    virtual std::pair<std::int32_t, std::int32_t> GetTaskProgress() const = 0;
    virtual std::string GetFreeReward() const = 0;
    virtual std::int32_t GetTaskId() const = 0;
};

// A running activity system. Each kind answers what it knows; the rest answer nothing.
class ISystem {
public:
    virtual ~ISystem() = default;
    virtual ActivityState GetState() const { return ActivityState::NotEnable; }

    // Tile collection (Vizuzu Davodede, Revizo Zavavuzi).
    virtual bool CanCollect() const { return false; }
    virtual bool IsCollectTileId(std::int32_t /*tileId*/) const { return false; }
    virtual std::int32_t GetTileMultiplier(std::int32_t /*levelType*/) const { return 1; }
    // The items a level with this many tiles (or golden tiles collected of total) adds.
    virtual std::int32_t GetRealAddCount(std::int32_t /*tileCount*/, std::int32_t /*levelType*/) const {
        return 0;
    }
    virtual std::int32_t GetRealAddCount(std::int32_t /*collected*/, std::int32_t /*total*/,
                                         std::int32_t /*levelType*/) const {
        return 0;
    }
    // Events with tasks.
    virtual std::shared_ptr<const IPveTask> GetCurrentTask() const { return nullptr; }
    virtual std::vector<std::shared_ptr<const IPveTask>> GetAllTasks() const { return {}; }
    virtual std::int32_t GetPassLevelKeyCount(std::int32_t /*levelType*/) const { return 0; }
    // Space Race: the player's cups. Lava Quest: its detail data and retain icon.
    virtual std::int32_t GetSelfCupCount() const { return 0; }
    virtual bool HasDetailData() const { return false; }
    virtual bool CanShowRetainIcon() const { return false; }
    virtual std::pair<std::int32_t, std::int32_t> GetCurrentProgress() const { return {0, 0}; }
};

// The space race; "shopping_race" is the UI type of its shopping reskin.
class ISpaceRaceSystem : public ISystem {
public:
    virtual std::string GetUiType() const = 0;
};

// An activity module's logic script, found by activity id.
class IActivityLogicScript {
public:
    virtual ~IActivityLogicScript() = default;
};

// A client activity's system: the game events the launcher routes reach it through the trigger
// interfaces it also implements.
// The basic row of a client activity: whether it is on and from which level.
struct ActivityBasicRawMeta {
    bool activitySwitch = false;
    std::int32_t startLevel = 0;
};

// Told with the client activity's own update source.
using ClientUpdateCallback = core::Delegate<void(std::int32_t)>;

class ISystemBase : public ISystem {
public:
    virtual std::int32_t GetActivityId() const = 0;
    // None: the activity is off.
    virtual std::optional<ActivityBasicRawMeta> GetBasicRawMeta() const { return std::nullopt; }
    virtual void AddUpdateCallback(const ClientUpdateCallback& /*callback*/) {}
    virtual void RemoveUpdateCallback(const ClientUpdateCallback& /*callback*/) {}
    virtual std::int32_t GetUnclaimedRewardCount() const { return 0; }
};

class ILevelTrigger {
public:
    virtual ~ILevelTrigger() = default;
    virtual void UpdateByLevelBegin() = 0;
    virtual void UpdateByLevelPass() = 0;
    virtual void UpdateByLevelFail() = 0;
};

class IBackToHomeTrigger {
public:
    virtual ~IBackToHomeTrigger() = default;
    virtual void UpdateByBackHome() = 0;
};

class IHomeIconClickTrigger {
public:
    virtual ~IHomeIconClickTrigger() = default;
    virtual void UpdateByIconPressed() = 0;
};

class IStartClickTrigger {
public:
    virtual ~IStartClickTrigger() = default;
    virtual void OnStartClick() = 0;
};

class IPopupShowTrigger {
public:
    virtual ~IPopupShowTrigger() = default;
    virtual void OnPopupShown(const std::string& popupName) = 0;
};

// The logic script of an opened client activity.
class IActivitySystemScript : public IActivityLogicScript {
public:
    virtual std::shared_ptr<ISystemBase> GetSystemBase() = 0;
};

// The current task of the Zodid Azodadev activity, as its data service answers it.
struct ZodidAzodadevTask {
    std::int32_t activityId = 0;
    std::int32_t taskIndex = 0;
    std::int32_t requirement = 0;
    std::int32_t progress = 0;
};

class IActivityLookup {
public:
    virtual ~IActivityLookup() = default;
    virtual std::shared_ptr<const IInfo> GetInfo(std::int32_t activityType) = 0;
    virtual std::shared_ptr<ISystem> GetSystem(std::int32_t activityType) = 0;
    virtual IActivityLogicScript* GetActivityLogicScript(std::int32_t activityId) = 0;
    // The activity type at the top of the home entrance; 0 when none shows.
    virtual std::int32_t TopActivityType() = 0;
    // None while the Zodid Azodadev activity is off or runs no task.
    virtual std::optional<ZodidAzodadevTask> GetZodidAzodadevTask() { return std::nullopt; }
};

class ActivityZurHelper {
public:
    ActivityZurHelper() = delete;

    static std::shared_ptr<const IInfo> GetInfo(std::int32_t activityType) {
        return Lookup().GetInfo(activityType);
    }
    // A registered client system first, else the lookup's.
    static std::shared_ptr<ISystem> GetSystem(std::int32_t activityType);
    static IActivityLogicScript* GetActivityLogicScript(std::int32_t activityId);

    // Registers an opened script under its system's activity id; a second script of the same id
    // takes the first one's place. A script without a system is refused (false).
    static bool RegisterSystem(IActivitySystemScript* script);
    static void ClearSystems();
    // The registered client systems, in registration order.
    static std::vector<std::shared_ptr<ISystemBase>> GetAllSystem();
    static std::shared_ptr<ISystemBase> GetSystemBase(std::int32_t activityId);
    // The activity of the first icon the home entrance shows in its top row; it keeps its value
    // while the row is empty. Before any entrance set one, the lookup answers.
    static std::int32_t TopActivityType();
    static void SetTopActivityType(std::int32_t activityType);
    static std::optional<ZodidAzodadevTask> GetZodidAzodadevTask() { return Lookup().GetZodidAzodadevTask(); }

    static IActivityLookup& Lookup();
    // Null puts ActivityLookup back.
    static void SetLookup(std::shared_ptr<IActivityLookup> lookup);
    static void ResetForTests() {
        SetLookup(nullptr);
        ClearSystems();
        ClearTopActivityType();
    }
    static void ClearTopActivityType();
};

}  // namespace Corvane::Activities
