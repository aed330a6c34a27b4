/*
 * Sends a log message to the sinks registered for its level, and lets callers ask beforehand
 * whether a level has one. Logging reads a shared snapshot without taking the mutex, while adding
 * and removing copy that snapshot, change the copy and store it back under the mutex. The console
 * sink is an ordinary sink plus one flag, which lets an automatic install give way to an earlier
 * one.
 */
#include "ads/events/ad_helper_log.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <mutex>
#include <vector>

#include "engine/log.h"

namespace com::plovra::helper {

namespace {

using Sinks = std::array<std::vector<AdHelperLog::Logger>, 4>;  // Debug, Info, Warn, Error

// The set starts out empty but non-null, so readers use it without a check. hasInitLogLevel is
// read and written under writeLock.
struct State {
    std::mutex writeLock;  // serialises changes; readers take the current set without it
    std::atomic<std::shared_ptr<const Sinks>> sinks{std::make_shared<const Sinks>()};
    bool hasInitLogLevel = false;
};

State& Shared() {
    // Never destroyed: worker threads may log while statics go away at exit.
    static auto* state = new State();
    return *state;
}

void Write(AdHelperLogLevel level, const std::string& message) {
    // The local pointer keeps this set alive while its sinks run, even if another thread swaps in
    // a new one. writeLock is not held, so a sink may add or remove sinks itself; the change
    // counts from the next message.
    auto sinks = Shared().sinks.load();
    const auto& list = (*sinks)[static_cast<std::size_t>(level) - 1];
    for (const auto& logger : list) logger(level, message);
}

bool Has(AdHelperLogLevel level) {
    return !(*Shared().sinks.load())[static_cast<std::size_t>(level) - 1].empty();
}

}  // namespace

void AdHelperLog::Logger::operator()(AdHelperLogLevel level, const std::string& message) const {
    if (function) function(level, message);
    // The held function is tested too, since calling an empty std::function throws.
    if (target && *target) (*target)(level, message);
}

void AdHelperLog::D(const std::string& message) {
    Write(AdHelperLogLevel::Debug, message);
}
void AdHelperLog::I(const std::string& message) {
    Write(AdHelperLogLevel::Info, message);
}
void AdHelperLog::W(const std::string& message) {
    Write(AdHelperLogLevel::Warn, message);
}
void AdHelperLog::E(const std::string& message) {
    Write(AdHelperLogLevel::Error, message);
}

bool AdHelperLog::CanDebugLog() {
    return Has(AdHelperLogLevel::Debug);
}
bool AdHelperLog::CanInfoLog() {
    return Has(AdHelperLogLevel::Info);
}
bool AdHelperLog::CanWarnLog() {
    return Has(AdHelperLogLevel::Warn);
}
bool AdHelperLog::CanErrorLog() {
    return Has(AdHelperLogLevel::Error);
}

void AdHelperLog::AddLogger(AdHelperLogLevel level, const Logger& logger) {
    auto first = static_cast<std::int32_t>(level);
    if (first < 1) first = 1;
    if (first > 4) return;
    auto& state = Shared();
    std::lock_guard lock(state.writeLock);
    // Copying under the lock keeps two writers from starting on the same old set and losing one
    // change.
    auto next = std::make_shared<Sinks>(*state.sinks.load());
    // Warn (3) fills slots 2 and 3, so the sink gets warnings and errors.
    for (auto i = first; i <= 4; ++i) (*next)[static_cast<std::size_t>(i) - 1].push_back(logger);
    state.sinks.store(std::move(next));
}

void AdHelperLog::RemoveLogger(const Logger& logger) {
    auto& state = Shared();
    std::lock_guard lock(state.writeLock);
    auto next = std::make_shared<Sinks>(*state.sinks.load());
    for (auto& list : *next) {
        auto it = std::find(list.begin(), list.end(), logger);
        if (it != list.end()) list.erase(it);
    }
    state.sinks.store(std::move(next));
}

void AdHelperLog::ConsoleLogger(AdHelperLogLevel level, const std::string& message) {
    const std::string tag = std::string("[") + SdkTag + "] ";
    switch (level) {
        case AdHelperLogLevel::Debug:
            engine::Debug::Log("Debug " + tag + message);
            break;
        case AdHelperLogLevel::Info:
            engine::Debug::Log("Info " + tag + message);
            break;
        case AdHelperLogLevel::Warn:
            engine::Debug::LogError("Warn " + tag + message);
            break;
        case AdHelperLogLevel::Error:
            engine::Debug::LogError("Error " + tag + message);
            break;
        default:
            break;
    }
}

void AdHelperLog::InitConsoleLogger(AdHelperLogLevel level, bool automatic) {
    {
        auto& state = Shared();
        std::lock_guard lock(state.writeLock);
        if (automatic && state.hasInitLogLevel) return;
        state.hasInitLogLevel = true;
    }
    // The block above ends first because RemoveLogger and AddLogger take the same non-recursive
    // mutex. Removing first lets a new level replace the old: from Debug to Warn, the sink leaves
    // four lists and returns to two. With None it stays removed, and the flag still stops later
    // automatic calls.
    const auto console = Logger::Of(&AdHelperLog::ConsoleLogger);
    RemoveLogger(console);
    AddLogger(level, console);
}

std::string AdHelperLog::MaskId(std::string_view id) {
    if (id.empty()) return "(none)";
    // "abcdefgh" gives "abcd…(8)".
    return std::string(id.substr(0, 4)) + "…(" + std::to_string(id.size()) + ")";
}

void AdHelperLog::ResetForTests() {
    auto& state = Shared();
    std::lock_guard lock(state.writeLock);
    state.sinks.store(std::make_shared<const Sinks>());
    state.hasInitLogLevel = false;
}

}  // namespace com::plovra::helper
