#pragma once
// Where the weekend deal (activity type 40) stands in its loops: off (NotEnable) or running one
// loop (Active), nothing else. It keeps its place in the activity's loop record, ends a loop by
// itself on the Data tick and records it as finished, so the same loop of the same 28-day cycle
// is not entered twice.
//
//   auto info = std::make_shared<WeekendDealInfo>();
//   info->Init(meta);           // restores the saved state
//   info->UpdateState();        // recalculates against the calendar
//
// Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "activities/core/activity_calendar.h"
#include "activities/core/activity_interfaces.h"
#include "core/timer/local_date_time.h"

namespace Corvane::ServerData::Requests::ActivityRelated::System {

using namespace System::Interface;

class WeekendDealInfo : public IInfoUpdate {
public:
    WeekendDealInfo() = default;
    ~WeekendDealInfo() override;
    WeekendDealInfo(const WeekendDealInfo&) = delete;
    WeekendDealInfo& operator=(const WeekendDealInfo&) = delete;

    void Init(std::shared_ptr<const ActivityMeta> meta) override;
    std::shared_ptr<const ActivityMeta> GetMeta() const override { return _activityMeta; }
    std::shared_ptr<LoopInfo> GetLoopInfo() const override { return _currentLoopInfo; }
    ActivityState GetState() const override { return _currentState; }
    void AddUpdateCallback(const ActivityUpdateCallback& callback) override { _updated.Add(callback); }
    void RemoveUpdateCallback(const ActivityUpdateCallback& callback) override { _updated.Remove(callback); }
    std::int32_t GetRepeatJoinCount() const override;
    void Release() override;

    void TryJoin() override { RecalculateState(); }
    void TryComplete() override {}
    void TryFinish() override {}
    void UpdateState() override { RecalculateState(); }
    void ToJoin() override {}

    void ClearJoinInfo();
    // Run once each time a loop ends.
    void AddLoopFinishAction(std::function<void()> action) { _loopFinish.push_back(std::move(action)); }
    std::int32_t CurrentBiweeklyLoopCycle() const { return _currentBiweeklyLoopCycle; }

    void TimerTick(core::LocalDateTime now);

private:
    void Load();
    void ArmTick();
    void ClearLoop();
    void ChangeToState(ActivityState state);
    bool HasFinishedLoop(const LoopInfo& loop) const;
    void RecalculateState();

    std::shared_ptr<const ActivityMeta> _activityMeta;
    std::int32_t _currentBiweeklyLoopCycle = 0;
    std::shared_ptr<LoopInfo> _currentLoopInfo;
    ActivityState _currentState = ActivityState::NotEnable;
    ActivityUpdateCallbacks _updated;
    std::vector<std::function<void()>> _loopFinish;
    bool released_ = false;
};

}  // namespace Corvane::ServerData::Requests::ActivityRelated::System
