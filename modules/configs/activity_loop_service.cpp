/*
 * Places configured activity loops, whose times are relative to a main cycle, on the calendar of
 * the current cycle, and converts them to and from a one-line text. The timer tick moves the
 * service to a new cycle and drops the placed loops, which are then worked out again on request.
 * Lookups hand their results to a callback, and a loop that is not found is reported as an empty
 * optional, not as an exception. Finding the loop open now builds on the list for an activity, and
 * parsing a text builds on the lookup by loop id.
 */
#include "modules/configs/activity_loop_service.h"

#include <algorithm>
#include <charconv>
#include <exception>

#include "activities/core/activity_calendar.h"
#include "core/timer/grand_tick_timer.h"
#include "state/rules/time_helper.h"

namespace ZurActivityLoop {

namespace {

namespace Data = Corvane::ServerData::Requests::ActivityRelated::Data;
using Corvane::ServerData::Helper::TimeHelper;
using QxFramework::DateTime;

// Keeps empty pieces, so "a||b" gives three and an empty text gives one, which lets the caller
// check the exact field count. The pieces are views into the text and are valid only as long as it
// is.
std::vector<std::string_view> Split(std::string_view text) {
    std::vector<std::string_view> pieces;
    std::size_t from = 0;
    while (true) {
        const std::size_t at = text.find('|', from);
        pieces.push_back(
            text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
        if (at == std::string_view::npos) return pieces;
        from = at + 1;
    }
}

// Blanks around the number and a leading sign are allowed, as any number style reads them.
std::optional<std::int32_t> ReadInt(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // std::from_chars accepts a minus sign but not a plus sign.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    std::int32_t value = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be used up: "12x" is refused, as is a number outside the 32-bit range.
    if (ec != std::errc() || ptr != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// Null tasks are skipped, and a list without tasks gives 0.
std::int32_t MaxTaskIndexOf(const std::vector<std::shared_ptr<const ZurActivityLoopInterface::Task>>& tasks) {
    std::int32_t max = 0;
    for (const auto& task : tasks)
        if (task) max = std::max(max, task->Id);
    return max;
}

}  // namespace

// The cycle is set here already, so loops can be placed before the first timer tick.
ActivityLoopService::ActivityLoopService()
    : ZurAppService(ZurActivityLoopInterface::App::Instance()), _mainCycleInfo(CycleAt(DateTime::Now())) {}

MainCycleInfo ActivityLoopService::CycleAt(const DateTime& time) {
    const auto cycle = Data::ActivityBiweeklyLoopManager::CycleAt(time);
    return {cycle.Id, cycle.StartTime, cycle.EndTime};
}

void ActivityLoopService::HandleAwake() {
    GrandTickTimer::Instance().AddCallback(TimerCallbackType::Data, {this, &ActivityLoopService::TimerTick});
    _ticking = true;
}

void ActivityLoopService::HandleDestroy() {
    // Only a callback that was added is removed, and only once; the pair given must be the same as
    // in HandleAwake.
    if (!_ticking) return;
    _ticking = false;
    GrandTickTimer::Instance().RemoveCallback(TimerCallbackType::Data,
                                              {this, &ActivityLoopService::TimerTick});
}

void ActivityLoopService::TimerTick(core::LocalDateTime now) {
    const DateTime time = Data::ToDateTime(now);
    // The start belongs to the cycle and the end does not, so a tick exactly at EndTime already
    // moves on to the next cycle.
    if (time >= _mainCycleInfo.StartTime && time < _mainCycleInfo.EndTime) return;
    _mainCycleInfo = CycleAt(time);
    // The cached loops carry times counted from the old cycle's start and would be wrong in the
    // new one.
    _rawLoops.clear();
}

const std::vector<RawLoop>& ActivityLoopService::Loops() {
    static const std::vector<RawLoop> none;
    // The config under the bootstrap object, as the App finds it; looked up at each call, so a
    // config that came later is seen.
    auto* config = Zur::IZurService::Get<ZurActivityLoopInterface::Gen::IZurActivityLoopInterfaceConfig>();
    if (!config) config = App().Config();
    return config ? config->Loops() : none;
}

// StartDay counts from 1, while StartTime and Duration are in hours. With StartDay 3, StartTime 5
// and Duration 48, the loop starts 2 days and 5 hours after the cycle does and ends 48 hours
// later. The hours are widened to 64 bits before the multiplication, so the seconds cannot
// overflow 32 bits.
void ActivityLoopService::Place(RawLoop& loop) const {
    loop.RealStartTime =
        _mainCycleInfo.StartTime.AddDays(loop.StartDay - 1).AddSeconds(std::int64_t{loop.StartTime} * 3600);
    loop.RealEndTime = loop.RealStartTime.AddSeconds(std::int64_t{loop.Duration} * 3600);
    loop.RealMainCycleIndex = _mainCycleInfo.CycleIndex;
}

// Copies the Real fields as they are, so the raw loop must have been through Place first.
ActivityLoop ActivityLoopService::ToActivityLoop(const RawLoop& rawLoop) {
    return {rawLoop.LoopId, rawLoop.RealStartTime,        rawLoop.RealEndTime, rawLoop.RealMainCycleIndex,
            rawLoop.Tasks,  MaxTaskIndexOf(rawLoop.Tasks)};
}

// The order is loop id, cycle index, start, end, and ReadLoopText relies on it and on '|' as the
// separator. Tasks are not written.
std::string ActivityLoopService::LoopText(const ActivityLoop& loop) {
    return std::to_string(loop.LoopId) + Separator + std::to_string(loop.RealMainCycleIndex) + Separator +
           TimeHelper::DateTimeToString(loop.RealStartTime) + Separator +
           TimeHelper::DateTimeToString(loop.RealEndTime);
}

// Gives nothing for a wrong field count, a bad number or a date that fails to parse. Tasks and
// MaxTaskIndex are left for ParseActivityLoop to fill in.
std::optional<ActivityLoop> ActivityLoopService::ReadLoopText(const std::string& text) {
    if (text.empty()) return std::nullopt;
    const auto fields = Split(text);
    if (fields.size() != 4) return std::nullopt;
    const auto id = ReadInt(fields[0]);
    const auto cycle = ReadInt(fields[1]);
    if (!id || !cycle) return std::nullopt;
    try {
        ActivityLoop loop;
        loop.LoopId = *id;
        loop.RealMainCycleIndex = *cycle;
        loop.RealStartTime = TimeHelper::DateTimeFromString(fields[2]);
        loop.RealEndTime = TimeHelper::DateTimeFromString(fields[3]);
        return loop;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

engine::Routine ActivityLoopService::GetAllRawLoops(Zur::ZurResultCallback<std::vector<RawLoop>> callback,
                                                    Context, std::int32_t activityId) {
    auto it = _rawLoops.find(activityId);
    if (it == _rawLoops.end()) {
        std::vector<RawLoop> placed;
        for (const auto& loop : Loops()) {
            if (loop.ActivityId != activityId) continue;
            // Place works on the copy, so the configured loop keeps its own values.
            placed.push_back(loop);
            Place(placed.back());
        }
        it = _rawLoops.emplace(activityId, std::move(placed)).first;
    }
    if (callback) callback(nullptr, it->second);
    co_return;
}

engine::Routine ActivityLoopService::GetAvailableRawLoop(
    Zur::ZurResultCallback<std::optional<RawLoop>> callback, Context context, std::int32_t activityId) {
    std::vector<RawLoop> loops;
    // The callback writes to a local of this coroutine, so loops must not be read until the
    // co_yield below has waited for the inner routine.
    engine::Routine all =
        GetAllRawLoops([&loops](std::exception_ptr, std::vector<RawLoop> found) { loops = std::move(found); },
                       std::move(context), activityId);
    co_yield std::move(all);
    const DateTime now = DateTime::Now();
    std::optional<RawLoop> available;
    for (const auto& loop : loops) {
        // The end is exclusive: where one loop ends as another starts, only the later one matches.
        // If loops overlap, the first in config order wins.
        if (loop.RealStartTime <= now && now < loop.RealEndTime) {
            available = loop;
            break;
        }
    }
    if (callback) callback(nullptr, std::move(available));
}

// Places the loop afresh on each call without using the cache; the first entry with the id is
// taken.
engine::Routine ActivityLoopService::GetRawLoop(Zur::ZurResultCallback<std::optional<RawLoop>> callback,
                                                Context, std::int32_t loopId) {
    std::optional<RawLoop> found;
    for (const auto& loop : Loops()) {
        if (loop.LoopId != loopId) continue;
        found = loop;
        Place(*found);
        break;
    }
    if (callback) callback(nullptr, std::move(found));
    co_return;
}

engine::Routine ActivityLoopService::ParseActivityLoop(
    Zur::ZurResultCallback<std::optional<ActivityLoop>> callback, Context context, std::string loopText) {
    std::optional<ActivityLoop> loop = ReadLoopText(loopText);
    if (loop) {
        std::optional<RawLoop> raw;
        engine::Routine lookup =
            GetRawLoop([&raw](std::exception_ptr, std::optional<RawLoop> found) { raw = std::move(found); },
                       std::move(context), loop->LoopId);
        co_yield std::move(lookup);
        // The tasks come from the config, while the times and cycle index stay as the text gave
        // them, so a loop from an earlier cycle keeps its dates. An id the config does not have
        // voids the whole result.
        if (raw) {
            loop->Tasks = raw->Tasks;
            loop->MaxTaskIndex = MaxTaskIndexOf(raw->Tasks);
        } else {
            loop.reset();
        }
    }
    if (callback) callback(nullptr, std::move(loop));
}

engine::Routine ActivityLoopService::GetActivityLoopString(
    Zur::ZurResultCallback<std::optional<std::string>> callback, Context,
    std::optional<ActivityLoop> activityLoop) {
    if (callback) callback(nullptr, activityLoop ? std::optional(LoopText(*activityLoop)) : std::nullopt);
    co_return;
}

engine::Routine ActivityLoopService::GetActivityLoop(Zur::ZurResultCallback<ActivityLoop> callback, Context,
                                                     RawLoop rawLoop) {
    if (callback) callback(nullptr, ToActivityLoop(rawLoop));
    co_return;
}

}  // namespace ZurActivityLoop
