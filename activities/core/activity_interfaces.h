#pragma once
// The contracts between the activity manager and each activity's own info and system. An
// activity's system implements ISystem and the update hooks it answers; the manager's fan-outs
// skip a system that lacks a hook.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/logic/object.h"
#include "state/rules/activity_loop_info.h"
#include "state/rules/durnel_product.h"
#include "state/rules/request_activities.h"
#include "state/rules/reward2.h"
#include "state/rules/rules_activities.h"

namespace Corvane::ServerData::Requests::ActivityRelated {

namespace Data::Meta {
class ActivityMeta;
}  // namespace Data::Meta

namespace Enums {
enum class ActivityState : std::int32_t {
    NotEnable = 0,
    CanJoin = 10,
    Active = 20,
    Expired = 30,
    Completed = 40
};
enum class TaskState : std::int32_t { NotCompleted = 0, Ongoing = 10, Failed = 20, Completed = 21 };
enum class TaskRewardState : std::int32_t { Unavailable = 0, Available = 1, Claimed = 2 };
// A stored number as a state; a number that is no member reads as the first value.
ActivityState ActivityStateOf(std::int32_t number);
// The state's member name, as the state-change act carries it.
const char* ActivityStateName(ActivityState state);
TaskState TaskStateOf(std::int32_t number);
TaskRewardState TaskRewardStateOf(std::int32_t number);
}  // namespace Enums

namespace System::Interface {

using Data::LoopInfo;
using Data::Meta::ActivityMeta;
using Enums::ActivityState;

class IInfo : public virtual ActivityObject {
public:
    virtual void Init(std::shared_ptr<const ActivityMeta> meta) = 0;
    virtual std::shared_ptr<const ActivityMeta> GetMeta() const = 0;
    // Null without a loop.
    virtual std::shared_ptr<LoopInfo> GetLoopInfo() const = 0;
    virtual ActivityState GetState() const = 0;
    virtual void AddUpdateCallback(const ActivityUpdateCallback& callback) = 0;
    virtual void RemoveUpdateCallback(const ActivityUpdateCallback& callback) = 0;
    virtual std::int32_t GetRepeatJoinCount() const = 0;
    // Stops whatever the info has running (its tick); a discarded info writes nothing more.
    virtual void Release() {}
};

class IInfoUpdate : public virtual IInfo {
public:
    virtual void TryJoin() = 0;
    virtual void TryComplete() = 0;
    virtual void TryFinish() = 0;
    virtual void UpdateState() = 0;
    virtual void ToJoin() = 0;
};

class ISystem : public virtual ActivityObject {
public:
    virtual std::int32_t GetUnclaimedRewardCount() = 0;
    virtual void AddUpdateCallback(const ActivityUpdateCallback& callback) = 0;
    virtual void RemoveUpdateCallback(const ActivityUpdateCallback& callback) = 0;
    virtual bool CanReplaceTiles() = 0;
    virtual void Init() = 0;
    // Stops whatever the system has running; a discarded system writes nothing more.
    virtual void Release() {}
};

class ISystemUpdate : public virtual ISystem {
public:
    virtual void ClearAllInfo() = 0;
    virtual void ClaimReward(std::int32_t taskId, std::int32_t index) = 0;
};

class ISystemDebug : public virtual ISystem {
public:
    virtual void AddItemNumber(std::int32_t number) = 0;
};

class ISystemResourceRemain {
public:
    virtual ~ISystemResourceRemain() = default;
    virtual bool CanCollect() = 0;
    virtual bool IsCollectTileId(std::int32_t tileId) = 0;
    virtual std::int32_t GetTileMultiplier(std::int32_t levelType) = 0;
    virtual std::int32_t GetDoubleCollectNum(std::int32_t collectNum) = 0;
};

// What a won level would add to a collecting event, for the level previews and reminders; an
// event answers what it counts, the rest reads 0.
class ILevelGainPreview {
public:
    virtual ~ILevelGainPreview() = default;
    // Golden tiles collected of the level's total, or (total 0) the level's tile count.
    virtual std::int32_t GetRealAddCount(std::int32_t /*collected*/, std::int32_t /*total*/,
                                         std::int32_t /*levelType*/) {
        return 0;
    }
    // The keys of a won level of this type.
    virtual std::int32_t GetPassLevelKeyCount(std::int32_t /*levelType*/) { return 0; }
};

class ITask {
public:
    virtual ~ITask() = default;
    virtual std::int32_t GetUnclaimedRewardCount() = 0;
    virtual std::int32_t GetTaskId() = 0;
    virtual Enums::TaskState GetTaskState() = 0;
};

class ITaskUpdate : public virtual ITask {
public:
    virtual void ReloadAll() = 0;
    virtual void UpdateState() = 0;
    virtual void ClaimReward(std::int32_t index) = 0;
};

class ITaskReward {
public:
    virtual ~ITaskReward() = default;
    virtual Enums::TaskRewardState GetTaskRewardState() = 0;
    virtual const Model::Reward2& GetTaskReward() = 0;
};

class ITaskRewardUpdate {
public:
    virtual ~ITaskRewardUpdate() = default;
    virtual void ReloadAll() = 0;
    virtual void Claim() = 0;
    virtual void UpdateTaskRewardState() = 0;
};

class IActivityProduct {
public:
    virtual ~IActivityProduct() = default;
    virtual bool IsThisActivityProduct(const std::string& productId) = 0;
    virtual bool CanBuyActivityProduct(const std::string& productId) = 0;
};

class IActivityConfig {
public:
    virtual ~IActivityConfig() = default;
    virtual void InitConfig(ActivityConfig config) = 0;
    // Null when the type or key is missing.
    virtual Logic::Object GetConfig(ActivityType activityType, const std::string& key) const = 0;
    virtual std::optional<std::string> GetStringConfig(ActivityType activityType,
                                                       const std::string& key) const = 0;
};

}  // namespace System::Interface

namespace Update {

class ILevelPassUpdate {
public:
    virtual ~ILevelPassUpdate() = default;
    virtual void UpdateByLevelPass(const LevelPassUpdateModel& model) = 0;
};
class ILevelFailUpdate {
public:
    virtual ~ILevelFailUpdate() = default;
    // Null: no model.
    virtual void UpdateByLevelFail(const LevelFailUpdateModel* model) = 0;
};
class ILevelBegin {
public:
    virtual ~ILevelBegin() = default;
    virtual void UpdateByLevelBegin(const LevelBeginModel& model) = 0;
};
class IBuyProductUpdate {
public:
    virtual ~IBuyProductUpdate() = default;
    virtual void UpdateByBuyProduct(const ProductRelated::DurnelProduct& product) = 0;
};
class IOpenActivityPopupUpdate {
public:
    virtual ~IOpenActivityPopupUpdate() = default;
    virtual ActivityType GetActivityType() = 0;
    virtual void UpdateByOpenActivityPopup(ActivityType activityType) = 0;
};
class IBackToHomeUpdate {
public:
    virtual ~IBackToHomeUpdate() = default;
    virtual void UpdateByBackToHome() = 0;
};
class IStorySceneFinishedUpdate {
public:
    virtual ~IStorySceneFinishedUpdate() = default;
    virtual void UpdateByStoryFinished(std::int32_t finishedSceneCount) = 0;
};
class IUserSurveyAutoPopGuideShowUpdate {
public:
    virtual ~IUserSurveyAutoPopGuideShowUpdate() = default;
    virtual void UpdateByUserSurveyAutoPopGuideShow() = 0;
};
class IUserSurveyDownloadFinishUpdate {
public:
    virtual ~IUserSurveyDownloadFinishUpdate() = default;
    virtual void UpdateByUserSurveyDownloadFinish(std::int32_t surveyId) = 0;
};
class IUserSurveyJsonParseErrorUpdate {
public:
    virtual ~IUserSurveyJsonParseErrorUpdate() = default;
    virtual void UpdateByUserSurveyError(std::int32_t surveyId) = 0;
};
class IUserSurveyQuestionFinishUpdate {
public:
    virtual ~IUserSurveyQuestionFinishUpdate() = default;
    virtual void UpdateByQuestionFinished(std::int32_t surveyId, std::int32_t finishedQuestionCount,
                                          std::int32_t totalQuestionCount) = 0;
};

}  // namespace Update

// Observers of one object: added in order, removed by identity, each told once per change.
class ActivityUpdateCallbacks {
public:
    void Add(const ActivityUpdateCallback& callback);
    // The first equal one.
    void Remove(const ActivityUpdateCallback& callback);
    void Clear() { callbacks_.clear(); }
    bool Empty() const { return callbacks_.empty(); }
    // Calls a copy of the list: an observer that throws stops the rest and the error goes on.
    void Invoke(ActivityUpdateSource source) const;
    // Calls every observer; what one throws goes to onError and the next one is called.
    void InvokeEach(ActivityUpdateSource source,
                    const std::function<void(std::exception_ptr)>& onError) const;

private:
    std::vector<ActivityUpdateCallback> callbacks_;
};

}  // namespace Corvane::ServerData::Requests::ActivityRelated
