#pragma once
// The activities' calendar: the 28-day cycles counted from Monday 2022-01-03 00:00 local time
// (ActivityBiweeklyLoopManager), and the metas built from the server rows: one ActivityMeta per
// activity with the windows of its loops in the current cycle (ActivityLoopMeta).
//
//   auto& cycles = ActivityBiweeklyLoopManager::Instance();   // computes and starts its tick
//   LoopInfo cycle = cycles.CurrentLoopInfo();
//
// Times are local wall-clock date-times with calendar-day arithmetic, so a day with a clock
// change is still one day. Main thread only; the tick is GrandTickTimer's Data tick.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "activities/core/activity_interfaces.h"
#include "core/delegate.h"
#include "core/pattern/singleton.h"
#include "core/platform/date_time_utils.h"
#include "core/timer/local_date_time.h"
#include "state/config/server_tables.h"
#include "state/rules/activity_loop_info.h"

namespace Corvane::ServerData::Requests::ActivityRelated::Data {

using QxFramework::DateTime;

// A tick's local time as a date-time marked local.
DateTime ToDateTime(core::LocalDateTime time);

class ActivityBiweeklyLoopManager : public QxLib::Basic::Pattern::Singleton<ActivityBiweeklyLoopManager> {
public:
    using LoopChangedCallback = core::Delegate<void(const LoopInfo&)>;

    static constexpr std::int32_t LoopCycle = 28;
    static const DateTime BiweekLoopStartDateTime;

    ActivityBiweeklyLoopManager();
    ~ActivityBiweeklyLoopManager() override;

    const LoopInfo& CurrentLoopInfo() const { return _currentLoopInfo; }
    // Stores the cycle and tells the observers; one that throws is logged and ends the round.
    void SetCurrentLoopInfo(const LoopInfo& loop);
    void AddBiweekLoopChangedCallback(const LoopChangedCallback& callback);
    void RemoveBiweekLoopChangedCallback(const LoopChangedCallback& callback);
    void RegenerateCurrentBiweeklyLoopInfo();

    // The cycle holding `time`: whole calendar days since the anchor, 28 to a cycle.
    static LoopInfo CycleAt(const DateTime& time);

    void TimerTick(core::LocalDateTime now);

private:
    LoopInfo _currentLoopInfo;
    std::vector<LoopChangedCallback> _biweeklyLoopChangeCallback;
};

namespace Meta {

using ::Corvane::Config::ConfigServerActivityLoopRawMeta;
using ::Corvane::Config::ConfigServerActivityRawMeta;

class ActivityLoopMeta {
public:
    // Takes its window in the current cycle and follows every cycle change until Release.
    explicit ActivityLoopMeta(std::shared_ptr<const ConfigServerActivityLoopRawMeta> rawMeta);
    ~ActivityLoopMeta();
    ActivityLoopMeta(const ActivityLoopMeta&) = delete;
    ActivityLoopMeta& operator=(const ActivityLoopMeta&) = delete;

    const ConfigServerActivityLoopRawMeta& RawMeta() const { return *rawMeta_; }
    // The window in the current cycle; the infos share (and may move the start of) this object.
    const std::shared_ptr<LoopInfo>& GetLoopInfo() const { return loopInfo_; }
    // The row is switched on and now lies in the window.
    bool InLoop() const;
    void RegenerateLoopInfo(const LoopInfo& cycle);
    // Stops following the cycle.
    void Release();

    // The window of a row inside a cycle.
    static LoopInfo WindowIn(const ConfigServerActivityLoopRawMeta& row, const LoopInfo& cycle);

private:
    std::shared_ptr<const ConfigServerActivityLoopRawMeta> rawMeta_;
    std::shared_ptr<LoopInfo> loopInfo_;
    bool following_ = false;
};

class ActivityMeta {
public:
    ActivityMeta(const ConfigServerActivityRawMeta& row,
                 std::vector<std::shared_ptr<ActivityLoopMeta>> loops);

    ActivityType GetActivityType() const { return ActivityType_; }
    bool SwitchOn() const { return SwitchOnByLevel() && SwitchOnByServer(); }
    bool SwitchOnByLevel() const;
    bool IsNowStartLevel() const;
    std::int32_t GetStartLevel() const { return _startLevel; }
    bool SwitchOnByServer() const { return _switch; }
    // The first loop, in StartDay order, that runs now.
    std::shared_ptr<ActivityLoopMeta> GetCurrentLoop() const;
    bool IsInLoop() const { return GetCurrentLoop() != nullptr; }
    const std::vector<std::shared_ptr<ActivityLoopMeta>>& LoopMetas() const { return _loopMetas; }

    ActivityType ActivityType_ = ActivityType::Unknown;
    std::string Name;
    std::int32_t Classic = 0;
    std::vector<std::int32_t> CollectTileIds;
    std::int32_t TileReplaceStrategy = 0;
    std::string UiType;

private:
    std::vector<std::shared_ptr<ActivityLoopMeta>> _loopMetas;
    std::int32_t _startLevel = 0;
    bool _switch = false;
};

// The metas of the server rows: loops grouped by type and sorted by StartDay, then one meta per
// activity row whose type is a member (not Unknown; a later row replaces an earlier one in
// place). `allLoops` receives every loop meta built, so a later build can release them.
std::vector<std::shared_ptr<ActivityMeta>> BuildMetas(
    std::vector<std::shared_ptr<ActivityLoopMeta>>& allLoops);

}  // namespace Meta

}  // namespace Corvane::ServerData::Requests::ActivityRelated::Data
