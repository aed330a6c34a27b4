#pragma once
// The shared state machine of an activity over the loops of the 28-day cycle: off (NotEnable),
// open to join (CanJoin), running (Active), over (Expired), finished (Completed). It keeps its
// state in the activity's loop record, moves on by itself on the Data tick when a loop ends and
// tells its observers of every change. Entering CanJoin for a new loop emits
// "EventActivityLoopStart" on the root event emitter.
//
//   auto info = std::make_shared<DefaultInfo>(ActivityType::GoldenCup);
//   info->Init(meta);            // loads the saved state
//   info->UpdateState();         // recalculates against the calendar
//
// Main thread only.
#include <cstdint>
#include <memory>

#include "activities/core/activity_calendar.h"
#include "activities/core/activity_interfaces.h"
#include "core/timer/local_date_time.h"

namespace Corvane::ServerData::Requests::ActivityRelated::System {

using namespace System::Interface;

class DefaultInfo : public IInfoUpdate {
public:
    static constexpr const char* EventActivityLoopStart = "EventActivityLoopStart";

    explicit DefaultInfo(ActivityType type) : type_(type) {}
    ~DefaultInfo() override;
    DefaultInfo(const DefaultInfo&) = delete;
    DefaultInfo& operator=(const DefaultInfo&) = delete;

    void Init(std::shared_ptr<const ActivityMeta> meta) override;
    std::shared_ptr<const ActivityMeta> GetMeta() const override { return _activityMeta; }
    std::shared_ptr<LoopInfo> GetLoopInfo() const override { return _currentLoopInfo; }
    ActivityState GetState() const override { return _currentState; }
    void AddUpdateCallback(const ActivityUpdateCallback& callback) override { _updated.Add(callback); }
    void RemoveUpdateCallback(const ActivityUpdateCallback& callback) override { _updated.Remove(callback); }
    std::int32_t GetRepeatJoinCount() const override;
    void Release() override;

    void TryJoin() override;
    void TryComplete() override;
    void TryFinish() override;
    void UpdateState() override { RecalculateState(); }
    void ToJoin() override {}

    void ChangeToState(ActivityState state);
    void ChangeToStateAndLoop(ActivityState state, const Data::Meta::ActivityLoopMeta& loopMeta);
    void ClearJoinInfo();
    bool HasFinishedLoop(const Data::Meta::ActivityLoopMeta& loopMeta) const;
    void RecordHasFinishedLoop();
    virtual std::int32_t GetUnclaimedRewardCount();

    std::int32_t CurrentBiweeklyLoopCycle() const { return _currentBiweeklyLoopCycle; }
    ActivityType Type() const { return type_; }

    void TimerTick(core::LocalDateTime now);

protected:
    virtual void RecalculateState();
    virtual ActivityUpdateSource GetStateSource() { return ActivityUpdateSource::GoldenCupStateChange; }
    bool InLoop() const;
    // The states whose loop end the Data tick watches.
    virtual bool TicksIn(ActivityState state) const {
        return state == ActivityState::CanJoin || state == ActivityState::Active;
    }

private:
    void Load();
    void ArmTick();
    void ClearLoop();

    ActivityType type_;
    std::shared_ptr<const ActivityMeta> _activityMeta;
    std::int32_t _currentBiweeklyLoopCycle = 0;
    std::shared_ptr<LoopInfo> _currentLoopInfo;
    ActivityState _currentState = ActivityState::NotEnable;
    ActivityUpdateCallbacks _updated;
    bool released_ = false;
};

// The reward of one task: claimed once reward index 0 of the task is recorded as claimed,
// available while the task is completed.
class DefaultTaskReward : public ITaskReward, public ITaskRewardUpdate {
public:
    void Init(ActivityType type, std::shared_ptr<ITask> task, Model::Reward2 taskReward);
    void ReloadAll() override;
    void UpdateTaskRewardState() override;
    Enums::TaskRewardState GetTaskRewardState() override { return _taskRewardState; }
    const Model::Reward2& GetTaskReward() override { return _taskReward; }
    void Claim() override;

private:
    ActivityType _type = ActivityType::Unknown;
    std::shared_ptr<ITask> _task;
    Model::Reward2 _taskReward;
    Enums::TaskRewardState _taskRewardState = Enums::TaskRewardState::Unavailable;
};

}  // namespace Corvane::ServerData::Requests::ActivityRelated::System
