#pragma once
// The client activities' 28-day calendar (MainCycleManager), a loop row's window in the current
// cycle (ActivityLoopMeta) and the loop timer of the second-generation races (ActivityTimer).
// The arithmetic and the loop text are the on-device core's (ActivityBiweeklyLoopManager::CycleAt,
// ActivityLoopMeta::WindowIn, LoopInfo); this calendar is an instance of its own with its own
// subscribers. Local wall-clock times; main thread only, on GrandTickTimer's Data tick.
//
//   ActivityTimer timer(timeRecord, config.GetLoopRawMetas(), [&] { OnLoopTimeOver(); }, "Race");
//   if (timer.CanActivateTimer("join")) timer.ActivateTimer("join");
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "activities/client/activity_core_types.h"
#include "core/delegate.h"
#include "core/pattern/singleton.h"
#include "core/timer/local_date_time.h"
#include "state/rules/activity_loop_info.h"
#include "state/rules/time_helper.h"

namespace ActivityCore {

using ActivityLoopInfo = Corvane::ServerData::Requests::ActivityRelated::Data::LoopInfo;
using DateTime = QxFramework::DateTime;

namespace Helper {
using TimeHelper = Corvane::ServerData::Helper::TimeHelper;
}

namespace V2 {
class TimeRecord;
}

namespace Core::Loop {

struct MainCycleInfo {
    std::int32_t Index = 0;
    DateTime StartTime;
    DateTime EndTime;
};

class MainCycleManager : public QxLib::Basic::Pattern::Singleton<MainCycleManager> {
public:
    using LoopChangedCallback = core::Delegate<void(const MainCycleInfo&)>;
    static constexpr std::int32_t LoopCycle = 28;

    // Computes the cycle and follows the Data tick for the life of the process.
    MainCycleManager();
    ~MainCycleManager() override;

    const MainCycleInfo& CurrentMainCycleInfo() const { return _current; }
    void AddLoopChangedCallback(const LoopChangedCallback& callback);
    void RemoveLoopChangedCallback(const LoopChangedCallback& callback);
    std::size_t LoopChangedCallbackCount() const { return _callbacks.size(); }

    // The cycle holding `time`: whole days since Monday 2022-01-03, 28 to a cycle.
    static MainCycleInfo CycleAt(const DateTime& time);
    void TimerTick(core::LocalDateTime now);

private:
    // Stores the cycle and tells the subscribers; one that throws is logged and ends the round.
    void Regenerate(const DateTime& time);

    MainCycleInfo _current;
    std::vector<LoopChangedCallback> _callbacks;
};

}  // namespace Core::Loop

// A loop row's window in the current cycle; follows the calendar until destroyed.
class ActivityLoopMeta {
public:
    explicit ActivityLoopMeta(Raw::ActivityLoopRawMeta acLoopRawMeta);
    ~ActivityLoopMeta();
    ActivityLoopMeta(const ActivityLoopMeta&) = delete;
    ActivityLoopMeta& operator=(const ActivityLoopMeta&) = delete;

    const Raw::ActivityLoopRawMeta& AcLoopRawMeta() const { return _raw; }
    // A new window per cycle, so one handed out earlier keeps its times.
    std::shared_ptr<const ActivityLoopInfo> AcLoopInfo() const { return _info; }
    // The row is switched on and now lies in the window.
    bool InLoop() const;

    static ActivityLoopInfo WindowIn(const Raw::ActivityLoopRawMeta& row,
                                     const Core::Loop::MainCycleInfo& cycle);

private:
    void OnCycle(const Core::Loop::MainCycleInfo& cycle);

    Raw::ActivityLoopRawMeta _raw;
    std::shared_ptr<const ActivityLoopInfo> _info;
};

namespace V2::Component {

class ActivityTimer {
public:
    // Builds one loop meta per row, loads the bound loop from the record and starts its tick.
    ActivityTimer(TimeRecord& timeRecorder, const std::vector<Raw::ActivityLoopRawMeta>& loopRawMetas,
                  std::function<void()> loopTimeOverAction, std::string tag);
    // Withdraws its tick; its loop metas withdraw from the calendar.
    ~ActivityTimer();
    ActivityTimer(const ActivityTimer&) = delete;
    ActivityTimer& operator=(const ActivityTimer&) = delete;

    bool CanActivateTimer(const std::string& source) const;
    void ActivateTimer(const std::string& source);
    void EndLoop();
    void FinishLoop();
    bool IsInValidTime() const;
    const ActivityLoopInfo* GetCurLoopInfo() const { return _loopInfo ? &*_loopInfo : nullptr; }
    std::int32_t GetLoopId() const { return _loopInfo ? _loopInfo->Id : 0; }
    std::int32_t CurMainCycleIndex() const { return _curMainCycleIndex; }
    bool Ticking() const { return _ticking; }

    void TimerTick(core::LocalDateTime now);

private:
    std::optional<ActivityLoopInfo> CurrentUnfinishedLoop() const;
    bool IsFinished(const ActivityLoopInfo& loop) const;
    void Save();
    void Load();
    void StartTick();
    void StopTick();

    std::string _tag;
    TimeRecord& _timeRecord;
    std::optional<ActivityLoopInfo> _loopInfo;
    std::int32_t _curMainCycleIndex = 0;
    std::vector<std::unique_ptr<ActivityLoopMeta>> _loopMetas;
    std::function<void()> _loopTimeOverAction;
    bool _ticking = false;
};

}  // namespace V2::Component

}  // namespace ActivityCore
