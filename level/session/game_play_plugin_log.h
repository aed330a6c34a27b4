#pragma once
// The level analytics of a part: "level_enter", "level_begin", "level_dead_end",
// "level_bag_full" and "level_end" (and "bonus_level_end" for a won coin level) to the log
// collector, each with the common fields and booster counts first, and the AB-test actions.
// The part's play time stops while the app is in the background; its clock may be reached
// from the thread that reports the change.
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>

#include "level/session/game_play_plugins.h"

namespace Corvane::Home::Level {

class GamePlayPluginLog final : public IGamePlay {
public:
    static constexpr const char* LevelEnter = "level_enter";
    static constexpr const char* LevelBegin = "level_begin";
    static constexpr const char* LevelDeadEnd = "level_dead_end";
    static constexpr const char* LevelBagFull = "level_bag_full";
    static constexpr const char* LevelEnd = "level_end";
    static constexpr const char* BonusLevelEnd = "bonus_level_end";
    static constexpr const char* collect_all_tile = "collect_all_tile";
    static constexpr const char* timeout = "timeout";
    static constexpr const char* bag_full = "bag_full";

    // Milliseconds of a steady clock.
    using Clock = std::function<std::int64_t()>;

    explicit GamePlayPluginLog(Clock clock = nullptr);

    void OnEnter() override;
    void OnFirstClick() override;
    void OnWillExit() override;
    void OnHighPressure(bool haveSolution) override;
    void OnBagFull() override;
    void ToBackground() override;
    void ToForeground() override;

private:
    // A millisecond stopwatch of the part's play time.
    class Stopwatch {
    public:
        explicit Stopwatch(Clock clock) : clock_(std::move(clock)) {}
        void Restart();
        void Start();
        void Stop();
        std::int64_t ElapsedMilliseconds();

    private:
        Clock clock_;
        std::mutex mutex_;
        std::int64_t elapsed_ = 0;
        std::int64_t startedAt_ = 0;
        bool running_ = false;
    };

    Stopwatch _stopwatch;
    std::int32_t _deadEndTimes = 0;
};

}  // namespace Corvane::Home::Level
