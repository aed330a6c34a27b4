#pragma once
// The base of every collect-and-claim event: the collected item count becomes an ordered list of
// tasks (one per PvE reward row of the current loop's group), completed one after the other by
// spending items, each with a free and a paid reward. Task and reward states live in the
// activity's record, so the list is rebuilt from them at every start.
//
//   class BalloonSystem : public PveSystem<BalloonSystem> { ... Init, ActivityType, Collector ... };
//   system.UpdateTasks();                          // after the record collected items
//   system.OnSystemUpdated(ActivityUpdateSource::BalloonRiseLevelPass);
//
// Claimed is final: a stored Claimed wins over the in-memory state. Main thread only.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "activities/core/activity_interfaces.h"
#include "activities/core/activity_manager.h"
#include "activities/core/activity_reporter.h"
#include "activities/core/persist_helper.h"
#include "state/config/server_tables.h"

namespace Corvane::ServerData::Requests::ActivityRelated::Systems::PVE {

using ::Corvane::Config::ConfigServerActivityPveRewardRawMeta;
using ServerLogic::ActivityRelated::BaseActivityReporter;
using System::Interface::ITask;
using System::Interface::ITaskReward;

enum class PveRewardType : std::int32_t { Free = 1, IAP = 2 };

// The items of a run: implemented by the activity records.
class IItemCollector {
public:
    virtual ~IItemCollector() = default;
    // Collected and not yet spent on tasks.
    virtual std::int32_t LeftItemCount() = 0;
    virtual std::int32_t CollectedItemCount() = 0;
    // A positive delta also counts towards the collected total.
    virtual void ChangeItemCount(std::int32_t delta) = 0;
};

class IPveTaskReward : public ITaskReward {
public:
    virtual PveRewardType GetRewardType() = 0;
    virtual PveRewardType GetRewardId() = 0;
};

class IPveTask : public ITask {
public:
    virtual IPveTaskReward& GetFreeReward() = 0;
    virtual IPveTaskReward& GetIAPReward() = 0;
    // (done, needed).
    virtual std::pair<std::int32_t, std::int32_t> GetTaskProgress() = 0;
};

class IPveSystem {
public:
    virtual ~IPveSystem() = default;
    virtual std::vector<std::shared_ptr<IPveTask>> GetAllTasks() = 0;
    // Null without tasks.
    virtual std::shared_ptr<IPveTask> GetCurrentTask() = 0;
    // Every item collected in this run.
    virtual std::int32_t GetTotalKeysCount() = 0;
};

class PveTaskReward : public IPveTaskReward {
public:
    PveTaskReward(std::int32_t taskId, Model::Reward2 reward, PveRewardType rewardType,
                  std::shared_ptr<BaseActivityReporter> reporter, std::int32_t activityType);

    PveRewardType GetRewardType() override { return RewardType; }
    PveRewardType GetRewardId() override { return RewardType; }
    Enums::TaskRewardState GetTaskRewardState() override;
    const Model::Reward2& GetTaskReward() override { return Reward; }
    // Over a stored Claimed nothing is written or reported again.
    void SetRewardState(Enums::TaskRewardState state);
    Enums::TaskRewardState StoredState() const;
    // The in-memory state, without consulting the store.
    Enums::TaskRewardState MemoryState() const { return State; }

private:
    std::int32_t TaskId;
    PveRewardType RewardType;
    Model::Reward2 Reward;
    Enums::TaskRewardState State = Enums::TaskRewardState::Unavailable;
    std::shared_ptr<BaseActivityReporter> reporter_;
    std::int32_t activityType_;
};

class PveTask : public IPveTask {
public:
    PveTask(const ConfigServerActivityPveRewardRawMeta& row, std::int32_t activityType,
            std::shared_ptr<BaseActivityReporter> reporter);

    IPveTaskReward& GetFreeReward() override { return free_; }
    IPveTaskReward& GetIAPReward() override { return iap_; }
    std::pair<std::int32_t, std::int32_t> GetTaskProgress() override;
    std::int32_t GetUnclaimedRewardCount() override;
    std::int32_t GetTaskId() override { return TaskId; }
    Enums::TaskState GetTaskState() override { return State; }
    // Whether the paid reward may be claimed now (the paid track was bought).
    virtual bool CanClaimIapReward() = 0;
    // The items counted towards this task while it is ongoing.
    virtual std::int32_t GetLeftCollectItems() = 0;

    std::int32_t Requirement() const { return requirement_; }
    void SetTaskState(Enums::TaskState state);
    // Free only while Available; paid only while Available and claimable. Anything else is
    // logged and changes nothing.
    void ClaimReward(std::int32_t rewardId);

protected:
    std::int32_t ActivityTypeValue() const { return activityType_; }

private:
    void LogUnrecognized(std::int32_t rewardId) const;

    std::int32_t TaskId;
    std::int32_t requirement_;
    Enums::TaskState State = Enums::TaskState::NotCompleted;
    PveTaskReward free_;
    PveTaskReward iap_;
    std::shared_ptr<BaseActivityReporter> reporter_;
    std::int32_t activityType_;
};

// T is the concrete system itself.
template <class T>
class PveSystem : public IPveSystem, public System::Interface::ISystemUpdate {
public:
    std::vector<std::shared_ptr<IPveTask>> GetAllTasks() override { return {Tasks.begin(), Tasks.end()}; }
    std::shared_ptr<IPveTask> GetCurrentTask() override {
        if (Tasks.empty()) return nullptr;
        for (const auto& task : Tasks)
            if (task->GetTaskState() == Enums::TaskState::Ongoing) return task;
        return Tasks.back();
    }
    std::int32_t GetUnclaimedRewardCount() override {
        std::int32_t count = 0;
        for (const auto& task : Tasks) count += task->GetUnclaimedRewardCount();
        return count;
    }
    void AddUpdateCallback(const ActivityUpdateCallback& callback) override { updateCallback_.Add(callback); }
    void RemoveUpdateCallback(const ActivityUpdateCallback& callback) override {
        updateCallback_.Remove(callback);
    }
    bool CanReplaceTiles() override { return false; }
    void ClearAllInfo() override {
        Tasks.clear();
        Helper::PersistHelper::ClearRecord(static_cast<ActivityRelated::ActivityType>(ActivityType()));
    }
    void ClaimReward(std::int32_t taskId, std::int32_t rewardId) override {
        for (auto it = Tasks.rbegin(); it != Tasks.rend(); ++it)
            if ((*it)->GetTaskId() == taskId) {
                (*it)->ClaimReward(rewardId);
                break;
            }
        OnSystemUpdatedClaimReward();
    }

    virtual std::int32_t ActivityType() = 0;
    virtual Enums::ActivityState ActivityState() = 0;
    virtual IItemCollector& Collector() = 0;
    virtual std::shared_ptr<PveTask> CreateTask(const ConfigServerActivityPveRewardRawMeta& row) = 0;

    void TryInitTasks() {
        if (!Joined() || !Tasks.empty()) return;
        const auto type = static_cast<ActivityRelated::ActivityType>(ActivityType());
        std::optional<std::int32_t> loopId;
        if (auto info = Data::ActivityManager::Instance().FindInfo(type))
            if (auto loop = info->GetLoopInfo()) loopId = loop->Id;
        auto rows = Data::ActivityManager::Instance().GetPveRewardMetas(type, loopId);
        std::sort(rows.begin(), rows.end(),
                  [](const auto& a, const auto& b) { return a->TaskIndex < b->TaskIndex; });
        for (const auto& row : rows)
            if (auto task = CreateTask(*row)) Tasks.push_back(std::move(task));
    }

    // Completes tasks while the left items cover them; the rest counts towards the next one.
    void UpdateTasks() {
        if (!Joined()) return;
        for (const auto& task : Tasks) {
            if (task->GetTaskState() == Enums::TaskState::Completed) continue;
            if (Collector().LeftItemCount() < task->Requirement()) {
                task->SetTaskState(Enums::TaskState::Ongoing);
                return;
            }
            Collector().ChangeItemCount(-task->Requirement());
            task->SetTaskState(Enums::TaskState::Completed);
        }
    }
    bool AllTaskFinished() const {
        return std::all_of(Tasks.begin(), Tasks.end(), [](const auto& task) {
            return task->GetTaskState() == Enums::TaskState::Completed;
        });
    }
    void OnSystemUpdated(ActivityUpdateSource source) {
        if (!updateCallback_.Empty()) updateCallback_.Invoke(source);
    }

protected:
    virtual void OnInfoUpdated(ActivityUpdateSource /*source*/) {}
    virtual void OnSystemUpdatedClaimReward() { OnSystemUpdated(ActivityUpdateSource::Unknown); }

    std::vector<std::shared_ptr<PveTask>> Tasks;

private:
    bool Joined() {
        const auto state = ActivityState();
        return state != Enums::ActivityState::NotEnable && state != Enums::ActivityState::CanJoin;
    }

    ActivityUpdateCallbacks updateCallback_;
};

}  // namespace Corvane::ServerData::Requests::ActivityRelated::Systems::PVE
