/*
 * Picks the loop that counts as the current run and reports when it ends. The saved loop is parsed
 * back through the loop service; when it is not running, a refresh asks the service for an
 * available one, builds it and saves its text. Either way the result lands in _currentLoop and the
 * timer watch starts, which drops the loop once its end has come and tells the listeners. An ended
 * loop can still be answered by GetCurrentLoop, which keeps it apart in _notValidLoop.
 */
#include "activities/streaks/sweet_flight/divoz_adudoz_loop_manager.h"

#include <stdexcept>
#include <utility>
#include <vector>

#include "activities/core/activity_calendar.h"
#include "activities/streaks/sweet_flight/sweet_flight_data.h"
#include "core/platform/date_time_utils.h"
#include "core/routines/ruvel_coroutine.h"
#include "core/timer/grand_tick_timer.h"
#include "modules/app/zur_service.h"
#include "modules/context/zur_context.h"

namespace ZurActivityDivozAdudoz {

using ZurActivityDivozAdudozInterface::Scheme;
using ZurActivityLoopInterface::IActivityLoopService;

// Looked up anew on each use and may be null, so callers check it before starting a routine.
IActivityLoopService* DivozAdudozLoopManager::Service() {
    return Zur::IZurService::Get<IActivityLoopService>();
}

// The start counts and the end does not: a loop from 10:00 to 12:00 is valid at 10:00 and no
// longer at 12:00.
bool DivozAdudozLoopManager::IsLoopValid(const std::optional<Loop>& loop) {
    if (!loop) return false;
    const QxFramework::DateTime now = QxFramework::DateTime::Now();
    return loop->RealStartTime <= now && now < loop->RealEndTime;
}

// Leaves _currentLoop as it was when the service is absent or the saved loop is not running.
engine::Routine DivozAdudozLoopManager::LoadAlreadyLoop(Context context) {
    engine::Routine ready = ZurActivityDivozAdudozInterface::Data()->WaitForReady();
    co_yield std::move(ready);
    IActivityLoopService* service = Service();
    if (!service) co_return;
    std::optional<Loop> saved;
    // The callback writes into this coroutine's frame, so the parse has to be awaited before saved
    // is read or the frame ends.
    engine::Routine parse = service->ParseActivityLoop(
        [&saved](std::exception_ptr, std::optional<Loop> loop) { saved = std::move(loop); }, context,
        Scheme().CurrentLoop.As());
    co_yield std::move(parse);
    if (!IsLoopValid(saved)) co_return;
    _currentLoop = std::move(saved);
    StartLoopCountDown();
}

engine::Routine DivozAdudozLoopManager::RefreshActivityLoop(LoopResult onResult, Context context) {
    auto* config = Config();
    if (!config || !config->Enabled()) {
        if (onResult) onResult(nullptr, std::nullopt);
        co_return;
    }
    IActivityLoopService* service = Service();
    if (!service) {
        if (onResult)
            onResult(std::make_exception_ptr(std::runtime_error("not found IActivityLoopService")),
                     std::nullopt);
        co_return;
    }
    // The saved text is read once per manager; the flag goes up before the first wait, so a call
    // arriving meanwhile does not parse it again.
    if (!_hasReadData) {
        _hasReadData = true;
        engine::Routine ready = ZurActivityDivozAdudozInterface::Data()->WaitForReady();
        co_yield std::move(ready);
        engine::Routine parse = service->ParseActivityLoop(
            [this](std::exception_ptr, std::optional<Loop> loop) { _currentLoop = std::move(loop); }, context,
            Scheme().CurrentLoop.As());
        co_yield std::move(parse);
    }
    if (IsLoopValid(_currentLoop)) {
        if (onResult) onResult(nullptr, _currentLoop);
        StartLoopCountDown();
        co_return;
    }
    std::exception_ptr error;
    std::optional<ZurActivityLoopInterface::RawLoop> raw;
    engine::Routine available = service->GetAvailableRawLoop(
        [&](std::exception_ptr e, std::optional<ZurActivityLoopInterface::RawLoop> loop) {
            error = e;
            raw = std::move(loop);
        },
        context, config->ActivityId());
    co_yield std::move(available);
    // The old loop goes even when the service offers nothing, so the caller then gets an empty
    // loop with the error of the query, if there was one.
    _currentLoop.reset();
    if (raw) {
        engine::Routine make = service->GetActivityLoop(
            [this](std::exception_ptr, Loop loop) { _currentLoop = std::move(loop); }, context, *raw);
        co_yield std::move(make);
    }
    if (_currentLoop) {
        std::optional<std::string> text;
        engine::Routine write = service->GetActivityLoopString(
            [&text](std::exception_ptr, std::optional<std::string> t) { text = std::move(t); }, context,
            _currentLoop);
        co_yield std::move(write);
        Scheme().CurrentLoop.Set(nullptr, text.value_or(""));
        // A read-back of an earlier loop must not stand for the new one.
        _notValidLoop.reset();
        // Counts newly saved loops only; a loop read back from the save leaves it unchanged.
        ++LoopChangeIndex;
        StartLoopCountDown();
    }
    if (onResult) onResult(error, _currentLoop);
}

std::optional<DivozAdudozLoopManager::Loop> DivozAdudozLoopManager::GetCurrentLoop() {
    if (_currentLoop) return _currentLoop;
    if (_notValidLoop) return _notValidLoop;
    // Shared with the callback, so a delivery after this call has returned still writes to live
    // memory.
    auto delivered = std::make_shared<std::optional<Loop>>();
    try {
        RuvelCoroutine::WaitBlockForSeconds(
            GetSavedActivityLoop(
                [delivered](std::exception_ptr, std::optional<Loop> loop) { *delivered = std::move(loop); }),
            0.001f, [] {});
    } catch (...) {
        return std::nullopt;
    }
    // An empty result is not remembered as an answer: the next call finds _notValidLoop empty and
    // reads again.
    _notValidLoop = *delivered;
    return _notValidLoop;
}

// Answers the saved loop whether or not it is still running, and leaves the manager's own loops
// alone. A parse error is not passed on; the caller just gets what was parsed, if anything.
engine::Routine DivozAdudozLoopManager::GetSavedActivityLoop(LoopResult onFinish) {
    IActivityLoopService* service = Service();
    if (!service) {
        if (onFinish) onFinish(nullptr, std::nullopt);
        co_return;
    }
    engine::Routine ready = ZurActivityDivozAdudozInterface::Data()->WaitForReady();
    co_yield std::move(ready);
    std::optional<Loop> saved;
    engine::Routine parse = service->ParseActivityLoop(
        [&saved](std::exception_ptr, std::optional<Loop> loop) { saved = std::move(loop); },
        std::make_shared<Zur::ZurContext>(), Scheme().CurrentLoop.As());
    co_yield std::move(parse);
    if (onFinish) onFinish(nullptr, std::move(saved));
}

void DivozAdudozLoopManager::StartLoopCountDown() {
    if (!_currentLoop) return;
    // One watch per manager: starting it again only moves it, so the end is told once.
    GrandTickTimer::Instance().AddCallback(TimerCallbackType::Data,
                                           {this, &DivozAdudozLoopManager::TimerTick});
    _ticking = true;
}

// The watch is taken off on the first tick that finds no loop, not on the one that ends it. A loop
// made current in between is therefore watched without a gap.
void DivozAdudozLoopManager::TimerTick(core::LocalDateTime now) {
    if (!_currentLoop) {
        _ticking = false;
        GrandTickTimer::Instance().RemoveCallback(TimerCallbackType::Data,
                                                  {this, &DivozAdudozLoopManager::TimerTick});
        return;
    }
    const auto time = Corvane::ServerData::Requests::ActivityRelated::Data::ToDateTime(now);
    if (_currentLoop->RealEndTime > time) return;
    // The loop is moved out and cleared before the listeners run, so they already see no valid
    // loop and the same end cannot be told twice.
    Loop ended = std::move(*_currentLoop);
    _currentLoop.reset();
    // Listeners may add or remove entries while being called, which would upset a walk over the
    // map itself, so a copy is walked.
    std::vector<LoopEnd> callbacks;
    for (const auto& [token, callback] : loopEnd_) callbacks.push_back(callback);
    for (const auto& callback : callbacks)
        if (callback) callback(ended);
}

// Tokens start at 1 and rise, so the map also keeps listeners in the order they were added.
int DivozAdudozLoopManager::AddLoopEnd(LoopEnd callback) {
    loopEnd_[++nextToken_] = std::move(callback);
    return nextToken_;
}

void DivozAdudozLoopManager::RemoveLoopEnd(int token) {
    loopEnd_.erase(token);
}

// The timer entry holds a bare pointer to this manager, so it must be gone before the manager is.
void DivozAdudozLoopManager::OnDestroy() {
    loopEnd_.clear();
    if (!_ticking) return;
    _ticking = false;
    GrandTickTimer::Instance().RemoveCallback(TimerCallbackType::Data,
                                              {this, &DivozAdudozLoopManager::TimerTick});
}

}  // namespace ZurActivityDivozAdudoz
