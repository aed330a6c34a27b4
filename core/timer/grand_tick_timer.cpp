/*
 * Runs both callback groups from one repeating GameTimer event. TimerTick reads the local time
 * once, so both groups get the same value, and CallGroup walks a copy of the group while checking
 * each entry against the live list. Callbacks may therefore add or remove entries during the tick.
 */
#include "core/timer/grand_tick_timer.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <utility>

#include "core/log/fatal_level.h"
#include "core/log/log_manager.h"
#include "core/log/log_modules.h"

GrandTickTimer::GrandTickTimer() {
    GameTimer::Schedule(
        1, [this](const Logic::Object&) { TimerTick(); }, nullptr, std::numeric_limits<int>::max(), &_timer);
    _timer.SetPaused(false);
}

GrandTickTimer::~GrandTickTimer() {
    // The event's lambda holds this object, so it must not outlive it.
    GameTimer::Cancel(_timer);
}

void GrandTickTimer::AddCallback(TimerCallbackType type, TickCallback callback) {
    auto& group = _tickCallbacks[type];
    std::erase(group, callback);
    group.push_back(std::move(callback));
}

void GrandTickTimer::RemoveCallback(TimerCallbackType type, const TickCallback& callback) {
    // Uses find rather than the index operator, so removing from an unused group creates no empty
    // one.
    auto group = _tickCallbacks.find(type);
    if (group != _tickCallbacks.end()) std::erase(group->second, callback);
}

void GrandTickTimer::TimerTick() {
    core::LocalDateTime now = core::LocalNow();
    CallGroup(TimerCallbackType::Data, now);
    CallGroup(TimerCallbackType::UI, now);
}

void GrandTickTimer::CallGroup(TimerCallbackType type, core::LocalDateTime now) {
    auto found = _tickCallbacks.find(type);
    if (found == _tickCallbacks.end() || found->second.empty()) return;
    // A std::map leaves its elements in place on insertion, so this reference survives a callback
    // that adds the first entry of another group.
    const auto& group = found->second;
    calling_.assign(group.begin(), group.end());  // reuses its capacity: no allocation once warm
    for (const TickCallback& callback : calling_) {
        // A callback may remove others (and their owners may be gone once removed).
        if (std::find(group.begin(), group.end(), callback) == group.end()) continue;
        try {
            callback(now);
        } catch (...) {
            Basic::Log::LogManager::LogFatal("GrandTickTimer tick callback failed", std::current_exception(),
                                             Basic::Log::Interface::LogModules::GrandTickTimer,
                                             Basic::Log::Interface::FatalLevel::P1);
        }
    }
    calling_.clear();
}
