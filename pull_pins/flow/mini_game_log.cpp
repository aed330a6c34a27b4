/*
 * Sends the mini-game's analytics events and keeps the play count, stopwatch and pull order that
 * the level-end event reports. The play count lives in the preferences and so outlasts the run,
 * while the stopwatch and the pins sit in one static State. Starting the stopwatch also hooks up
 * the lifecycle callbacks, which pause and resume it around time in the background. The count, the
 * pins and the stopwatch have to be set up before play, because the level end reads all three.
 */
#include "pull_pins/flow/mini_game_log.h"

#include <mutex>
#include <optional>
#include <utility>

#include "core/platform/qx_lifecycle_manager.h"
#include "core/platform/qx_preferences.h"
#include "remote_config/server_logs/server_log.h"

namespace TilePullPins {

namespace {

using Infrastructure::ServerLogs::ServerLog;
using QxFramework::QxPreferences;
using TimePoint = std::chrono::steady_clock::time_point;

// The time run is `elapsed` plus the time since `runningSince`. An empty `runningSince` means
// paused, whereas an empty `State::watch` means that no stopwatch was started.
struct StopWatch {
    std::chrono::steady_clock::duration elapsed{};
    std::optional<TimePoint> runningSince;
};

struct State {
    std::mutex lock;  // the stopwatch and the clock
    std::optional<StopWatch> watch;
    MiniGameLog::Clock clock;
    bool lifecycleAdded = false;
    std::vector<std::string> pinIds;
};

State& S() {
    static State state;
    return state;
}

// Call with the lock held, since the clock can be swapped under it. A test clock must not call the
// stopwatch methods: the mutex is not recursive.
TimePoint Now() {
    return S().clock ? S().clock() : std::chrono::steady_clock::now();
}

Logic::Object Flag(bool on) {
    return Logic::Object(on ? 1 : 0);
}

void Send(const char* event, Logic::Dictionary param) {
    ServerLog::Log(Infrastructure::ServerLogs::ES, event, param);
}

}  // namespace

void MiniGameLog::LogMiniGameLevelClick(const std::string& id, bool downloadFinish, bool isValueTest) {
    Send("minigame_level_click", {{"minigame_level_id", Logic::Object(id)},
                                  {"level_value_test", Flag(isValueTest)},
                                  {"level_download_status", Flag(downloadFinish)}});
}

void MiniGameLog::LogMiniGamePopupShow(const std::string& id, bool downloadFinish, bool isValueTest) {
    Send("minigame_popup_show", {{"minigame_level_id", Logic::Object(id)},
                                 {"level_value_test", Flag(isValueTest)},
                                 {"level_download_status", Flag(downloadFinish)}});
}

void MiniGameLog::LogMiniGamePopupClick(const std::string& id, bool downloadFinish, const std::string& button,
                                        bool isValueTest) {
    Send("minigame_popup_click", {{"minigame_level_id", Logic::Object(id)},
                                  {"click_button", Logic::Object(button)},
                                  {"level_value_test", Flag(isValueTest)},
                                  {"level_download_status", Flag(downloadFinish)}});
}

void MiniGameLog::LogMiniGameLevelEnter(const std::string& id, bool isValueTest) {
    Send("minigame_level_enter",
         {{"minigame_level_id", Logic::Object(id)}, {"level_value_test", Flag(isValueTest)}});
}

void MiniGameLog::LogMiniGameLevelEnd(const std::string& id, const std::string& status, bool isValueTest) {
    // Stopping also discards the stopwatch, so a second level end without a new start reports -1.
    const float duration = StopStopWatch();
    Send("minigame_level_end", {{"minigame_level_id", Logic::Object(id)},
                                {"level_status", Logic::Object(status)},
                                {"play_count", Logic::Object(GetPlayCount())},
                                {"level_value_test", Flag(isValueTest)},
                                {"level_duration", Logic::Object(duration)},
                                {"pull_order", Logic::Object(GetPullOrder())}});
    // The event already holds its own copy of the order, so clearing here only affects the next
    // attempt.
    ClearPullOrder();
}

void MiniGameLog::LogMiniGameFailPopupShow(const std::string& id, bool isValueTest) {
    Send("minigame_fail_popup_show",
         {{"minigame_level_id", Logic::Object(id)}, {"level_value_test", Flag(isValueTest)}});
}

void MiniGameLog::LogMiniGameFailPopupClick(const std::string& id, const std::string& button,
                                            bool isValueTest) {
    Send("minigame_fail_popup_click", {{"minigame_level_id", Logic::Object(id)},
                                       {"click_button", Logic::Object(button)},
                                       {"level_value_test", Flag(isValueTest)}});
}

// Has to run before SetPlayCount to have the visit counted under its own scene. With scene A
// counted to 3, a visit of B stores 0 and SetPlayCount makes it 1; going back to A starts from 0
// again.
void MiniGameLog::ClearPlayCountIfNeeded(const ConfigMinigameSceneMeta& meta) {
    if (QxPreferences::GetString(PlaySceneNameKey, "Default") == meta.MiniGameLevelID) return;
    QxPreferences::SetString(PlaySceneNameKey, meta.MiniGameLevelID);
    QxPreferences::SetInt(PlayCountKey, 0);
}

void MiniGameLog::SetPlayCount() {
    QxPreferences::SetInt(PlayCountKey, QxPreferences::GetInt(PlayCountKey, 0) + 1);
}

// The default of 1 covers a missing key only: a count just cleared reads as 0 until SetPlayCount
// runs.
std::int32_t MiniGameLog::GetPlayCount() {
    return QxPreferences::GetInt(PlayCountKey, 1);
}

void MiniGameLog::StartStopWatch() {
    TryAddApplicationLifecycleCallback();
    std::lock_guard lock(S().lock);
    // Replaces a stopwatch still running or paused, so its time is lost and the new one starts at
    // zero.
    S().watch = StopWatch{{}, Now()};
}

// Adds the current stretch to the earlier ones. Started at 0 s, in the background from 10 s to 60
// s and stopped at 75.4 s, it has run 10 + 15.4 = 25.4 s and returns 25.
float MiniGameLog::StopStopWatch() {
    std::lock_guard lock(S().lock);
    auto& watch = S().watch;
    if (!watch) return -1;
    auto elapsed = watch->elapsed;
    if (watch->runningSince) elapsed += Now() - *watch->runningSince;
    watch.reset();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
    // The integer division drops the fraction before the cast: 2999 ms gives 2.
    return static_cast<float>(ms / 1000);
}

void MiniGameLog::AddPullOrder(const std::string& pinId) {
    S().pinIds.push_back(pinId);
}

std::string MiniGameLog::GetPullOrder() {
    std::string order;
    // The dash goes in only once something precedes it: p1 then p3 gives "p1-p3", and no pins give
    // an empty string.
    for (const auto& id : S().pinIds) order += (order.empty() ? "" : "-") + id;
    return order;
}

void MiniGameLog::ClearPullOrder() {
    S().pinIds.clear();
}

void MiniGameLog::TryAddApplicationLifecycleCallback() {
    if (S().lifecycleAdded) return;
    S().lifecycleAdded = true;
    auto& lifecycle = QxFramework::QxLifecycleManager::Instance();
    lifecycle.AddApplicationToBackgroundOnCurrentThreadAction(&MiniGameLog::ToBackground);
    lifecycle.AddApplicationToForegroundOnCurrentThreadAction(&MiniGameLog::ToForeground);
}

void MiniGameLog::ToBackground(bool) {
    std::lock_guard lock(S().lock);
    auto& watch = S().watch;
    // A repeated background call finds no `runningSince` and adds nothing, so the same stretch is
    // not counted twice.
    if (!watch || !watch->runningSince) return;
    watch->elapsed += Now() - *watch->runningSince;
    watch->runningSince.reset();
}

void MiniGameLog::ToForeground(bool) {
    std::lock_guard lock(S().lock);
    auto& watch = S().watch;
    // Resuming a stopwatch that already runs would move its start forward and lose the time since
    // then.
    if (!watch || watch->runningSince) return;
    watch->runningSince = Now();
}

void MiniGameLog::SetClockForTests(Clock clock) {
    std::lock_guard lock(S().lock);
    S().clock = std::move(clock);
}

void MiniGameLog::ResetForTests() {
    {
        std::lock_guard lock(S().lock);
        // A clock set for tests and the play count in the preferences are left as they are.
        S().watch.reset();
    }
    S().pinIds.clear();
    // The callbacks stay registered with a lifecycle manager that a test may have reset.
    S().lifecycleAdded = false;
}

}  // namespace TilePullPins
