#pragma once
// The mini-game's analytics (log collector only): the seven visit events, the per-scene play
// counter, the time in the scene without the time in the background, and the order the pins
// were pulled in.
//
//   MiniGameLog::SetPlayCount(); MiniGameLog::ClearPullOrder(); MiniGameLog::StartStopWatch();
//   MiniGameLog::AddPullOrder("p1");
//   MiniGameLog::LogMiniGameLevelEnd(id, "pass", false);   // duration, count and pull order
//
// Main thread, except ToBackground and ToForeground, which the lifecycle calls on its own
// thread; the stopwatch is behind a lock, so a pause never races a level end.
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "pull_pins/flow/mini_game_manager.h"

namespace TilePullPins {

class MiniGameLog {
public:
    MiniGameLog() = delete;

    static constexpr const char* PlayCountKey = "MiniGameLog_MiniGameLogPlayCountKey";
    static constexpr const char* PlaySceneNameKey = "MiniGameLog_MiniGameLogPlaySceneNameKey";

    static void LogMiniGameLevelClick(const std::string& id, bool downloadFinish, bool isValueTest);
    static void LogMiniGamePopupShow(const std::string& id, bool downloadFinish, bool isValueTest);
    static void LogMiniGamePopupClick(const std::string& id, bool downloadFinish, const std::string& button,
                                      bool isValueTest);
    static void LogMiniGameLevelEnter(const std::string& id, bool isValueTest);
    // Stops the stopwatch, sends, then clears the pull order.
    static void LogMiniGameLevelEnd(const std::string& id, const std::string& status, bool isValueTest);
    static void LogMiniGameFailPopupShow(const std::string& id, bool isValueTest);
    static void LogMiniGameFailPopupClick(const std::string& id, const std::string& button, bool isValueTest);

    // A visit of another scene than the counted one starts the count again.
    static void ClearPlayCountIfNeeded(const ConfigMinigameSceneMeta& meta);
    static void SetPlayCount();
    // 1 when never counted.
    static std::int32_t GetPlayCount();

    static void StartStopWatch();
    // Whole seconds run, as a float; -1 without a running or paused stopwatch.
    static float StopStopWatch();

    static void AddPullOrder(const std::string& pinId);
    static std::string GetPullOrder();
    static void ClearPullOrder();

    // Once per run: the two lifecycle callbacks, on the notifying thread.
    static void TryAddApplicationLifecycleCallback();
    static void ToBackground(bool isInGameScene);
    static void ToForeground(bool isInGameScene);

    // Tests only: a clock for the stopwatch (null: the steady clock), and no stopwatch, no pins.
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    static void SetClockForTests(Clock clock);
    static void ResetForTests();
};

}  // namespace TilePullPins
