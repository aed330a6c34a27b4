/*
 * Keeps the current 28-day cycle and turns the server's loop and activity rows into metas placed
 * inside it. The manager checks the time on each data tick; when it leaves the cycle, the new one
 * is stored and passed to the observers. Each loop meta is such an observer and rewrites its own
 * window in place, so holders of that window see the move. BuildMetas therefore brings the manager
 * to life through the first loop meta it creates, and a loop meta has to leave the observer list
 * before it dies.
 */
#include "activities/core/activity_calendar.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "core/log/log_manager.h"
#include "core/timer/grand_tick_timer.h"
#include "state/config/server_config.h"
#include "state/store/corvane_durnel.h"

namespace Corvane::ServerData::Requests::ActivityRelated::Data {

namespace {

using Basic::Log::LogManager;

// Built the same way for adding and removing, so both name the same object and method.
GrandTickTimer::TickCallback TickOf(ActivityBiweeklyLoopManager* manager) {
    return {manager, &ActivityBiweeklyLoopManager::TimerTick};
}

// Floor division, so times before the anchor fall in negative cycles.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    const std::int64_t q = a / b;
    // C++ division truncates towards zero: -1 / 28 is 0 with a remainder, corrected to -1, while
    // -28 / 28 is exactly -1 and stays.
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

std::int32_t CurrentLevel() {
    const auto* root = Durnel::RootAttr();
    // Without player data the level counts as 1, so activities with a start level of 1 or less
    // pass the level gate.
    return root ? root->level().current_level() : 1;
}

}  // namespace

const DateTime ActivityBiweeklyLoopManager::BiweekLoopStartDateTime = DateTime(2022, 1, 3);

DateTime ToDateTime(core::LocalDateTime time) {
    const auto ms = time.time_since_epoch().count();
    // The count already stands for local wall-clock time, so the kind is only marked, with no
    // shift between zones.
    return QxFramework::DateTimeUtils::UnixEpoch.AddMilliseconds(ms).SpecifyKind(
        QxFramework::DateTimeKind::Local);
}

ActivityBiweeklyLoopManager::ActivityBiweeklyLoopManager() {
    // The cycle is set before the tick is hooked up, so the first tick compares against a real
    // window.
    _currentLoopInfo = CycleAt(DateTime::Now());
    GrandTickTimer::Instance().AddCallback(TimerCallbackType::Data, TickOf(this));
}

ActivityBiweeklyLoopManager::~ActivityBiweeklyLoopManager() {
    GrandTickTimer::Instance().RemoveCallback(TimerCallbackType::Data, TickOf(this));
}

LoopInfo ActivityBiweeklyLoopManager::CycleAt(const DateTime& time) {
    // Whole calendar days: a float quotient would put the last seconds of a cycle in the next.
    const std::int64_t days =
        FloorDiv(time.Date().Ticks() - BiweekLoopStartDateTime.Ticks(), DateTime::TicksPerDay);
    // 2022-01-30 is day 27, so cycle 0; 2022-01-31 is day 28, so cycle 1, which ends on
    // 2022-02-28. 2022-01-02 is day -1, so cycle -1, starting on 2021-12-06.
    const std::int64_t n = FloorDiv(days, LoopCycle);
    const DateTime start = BiweekLoopStartDateTime.AddDays(n * LoopCycle);
    return LoopInfo(static_cast<std::int32_t>(n), start, start.AddDays(LoopCycle));
}

void ActivityBiweeklyLoopManager::SetCurrentLoopInfo(const LoopInfo& loop) {
    _currentLoopInfo = loop;
    // The cycle is stored first, so an observer that asks the manager already gets the new one.
    // Going through a copy keeps the iteration valid when an observer adds or removes callbacks;
    // such changes count from the next round.
    auto observers = _biweeklyLoopChangeCallback;
    try {
        for (const auto& observer : observers) observer(_currentLoopInfo);
    } catch (...) {
        LogManager::LogFatal("biweekly loop callback exception", std::current_exception(), "Activity", "P1");
    }
}

void ActivityBiweeklyLoopManager::AddBiweekLoopChangedCallback(const LoopChangedCallback& callback) {
    _biweeklyLoopChangeCallback.push_back(callback);
}

void ActivityBiweeklyLoopManager::RemoveBiweekLoopChangedCallback(const LoopChangedCallback& callback) {
    // Removes one equal entry per call and ignores a callback that was not added, so adds and
    // removes have to be paired.
    auto found = std::find(_biweeklyLoopChangeCallback.begin(), _biweeklyLoopChangeCallback.end(), callback);
    if (found != _biweeklyLoopChangeCallback.end()) _biweeklyLoopChangeCallback.erase(found);
}

// Tells the observers even when the cycle comes out the same, unlike the tick.
void ActivityBiweeklyLoopManager::RegenerateCurrentBiweeklyLoopInfo() {
    SetCurrentLoopInfo(CycleAt(DateTime::Now()));
}

void ActivityBiweeklyLoopManager::TimerTick(core::LocalDateTime now) {
    const DateTime time = ToDateTime(now);
    // The start belongs to the cycle and the end to the next one. Testing the start as well
    // catches a clock set back into an earlier cycle.
    if (time < _currentLoopInfo.StartTime || time >= _currentLoopInfo.EndTime)
        SetCurrentLoopInfo(CycleAt(time));
}

namespace Meta {

ActivityLoopMeta::ActivityLoopMeta(std::shared_ptr<const ConfigServerActivityLoopRawMeta> rawMeta)
    : rawMeta_(std::move(rawMeta)) {
    auto& cycles = ActivityBiweeklyLoopManager::Instance();
    loopInfo_ = std::make_shared<LoopInfo>(WindowIn(*rawMeta_, cycles.CurrentLoopInfo()));
    cycles.AddBiweekLoopChangedCallback({this, &ActivityLoopMeta::RegenerateLoopInfo});
    following_ = true;
}

ActivityLoopMeta::~ActivityLoopMeta() {
    Release();
}

// The delegate holds a bare this, so it must be gone before the object is. The flag makes a second
// call harmless, as when the destructor follows an explicit Release.
void ActivityLoopMeta::Release() {
    if (!following_) return;
    following_ = false;
    ActivityBiweeklyLoopManager::Instance().RemoveBiweekLoopChangedCallback(
        {this, &ActivityLoopMeta::RegenerateLoopInfo});
}

LoopInfo ActivityLoopMeta::WindowIn(const ConfigServerActivityLoopRawMeta& row, const LoopInfo& cycle) {
    // StartDay counts from 1; StartTime and Duration are in hours. In the cycle from 2022-01-03,
    // StartDay 8, StartTime 10 and Duration 72 give 2022-01-10 10:00 to 2022-01-13 10:00. The
    // hours are widened to 64 bits before the multiplication, so a long duration cannot overflow.
    const DateTime start =
        cycle.StartTime.AddDays(row.StartDay - 1).AddSeconds(std::int64_t{row.StartTime} * 3600);
    return LoopInfo(row.LoopId, start, start.AddSeconds(std::int64_t{row.Duration} * 3600));
}

bool ActivityLoopMeta::InLoop() const {
    return rawMeta_->Switch && loopInfo_->IsTimeInLoop(DateTime::Now());
}

void ActivityLoopMeta::RegenerateLoopInfo(const LoopInfo& cycle) {
    // In place: the infos that took this window see the new one.
    *loopInfo_ = WindowIn(*rawMeta_, cycle);
}

ActivityMeta::ActivityMeta(const ConfigServerActivityRawMeta& row,
                           std::vector<std::shared_ptr<ActivityLoopMeta>> loops)
    : ActivityType_(IsActivityType(row.ActivityType) ? static_cast<ActivityType>(row.ActivityType)
                                                     : ActivityType::Unknown),
      Name(row.Name),
      Classic(row.Classic),
      CollectTileIds(row.GetCollectTileIds()),
      TileReplaceStrategy(row.TileReplaceStrategy),
      UiType(row.UiType),
      _loopMetas(std::move(loops)),
      _startLevel(row.StartLevel),
      _switch(row.Switch) {}

bool ActivityMeta::SwitchOnByLevel() const {
    // The start level itself already counts as on.
    return CurrentLevel() >= _startLevel;
}

bool ActivityMeta::IsNowStartLevel() const {
    return CurrentLevel() == _startLevel;
}

std::shared_ptr<ActivityLoopMeta> ActivityMeta::GetCurrentLoop() const {
    for (const auto& loop : _loopMetas)
        if (loop->InLoop()) return loop;
    return nullptr;
}

std::vector<std::shared_ptr<ActivityMeta>> BuildMetas(
    std::vector<std::shared_ptr<ActivityLoopMeta>>& allLoops) {
    std::map<std::int32_t, std::vector<std::shared_ptr<ActivityLoopMeta>>> loopsByType;
    if (auto rows = ::Corvane::Config::ServerConfig::GetRawMetas<ConfigServerActivityLoopRawMeta>()) {
        for (const auto& row : *rows) {
            auto loop = std::make_shared<ActivityLoopMeta>(row);
            // This list shares ownership, so a loop without a matching activity row also stays
            // alive and keeps following the cycle until it is released.
            allLoops.push_back(loop);
            loopsByType[row->ActivityType].push_back(std::move(loop));
        }
    }
    // GetCurrentLoop takes the first open loop, so this order decides between overlapping ones;
    // the stable sort leaves loops with equal StartDay in row order.
    for (auto& [type, loops] : loopsByType)
        std::stable_sort(loops.begin(), loops.end(), [](const auto& a, const auto& b) {
            return a->RawMeta().StartDay < b->RawMeta().StartDay;
        });
    std::vector<std::shared_ptr<ActivityMeta>> metas;
    if (auto rows = ::Corvane::Config::ServerConfig::GetRawMetas<ConfigServerActivityRawMeta>()) {
        for (const auto& row : *rows) {
            if (!IsActivityType(row->ActivityType) || row->ActivityType == 0) continue;
            auto found = loopsByType.find(row->ActivityType);
            // An activity without loop rows still gets a meta, with an empty list, so its
            // GetCurrentLoop returns null. Repeated rows of one type share the same loop objects.
            auto meta = std::make_shared<ActivityMeta>(
                *row, found == loopsByType.end() ? std::vector<std::shared_ptr<ActivityLoopMeta>>{}
                                                 : found->second);
            auto same = std::find_if(metas.begin(), metas.end(), [&](const auto& m) {
                return m->GetActivityType() == meta->GetActivityType();
            });
            // Rows of types A, B, A give two metas: A, built from the third row, then B.
            if (same != metas.end()) {
                *same = std::move(meta);
            } else {
                metas.push_back(std::move(meta));
            }
        }
    }
    return metas;
}

}  // namespace Meta

}  // namespace Corvane::ServerData::Requests::ActivityRelated::Data
