// A product group's purchase window on the game's one-second tick, with the clock set by hand:
// the window moves on only once the clock is strictly past its edge, the shop hears of each move,
// and a window with nothing to count towards takes no tick.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/pattern/singleton.h"
#include "core/platform/date_time_utils.h"
#include "core/timer/grand_tick_timer.h"
#include "engine/engine.h"
#include "shop/purchase/store_iap_manager.h"

namespace {

using Corvane::Shop::DurnelProductLimitConfig;
using Corvane::Shop::IAPShopProductTimer;
using Corvane::Shop::TimerState;
using QxFramework::DateTimeUtils;
using TimeSwitch = Corvane::ServerData::Requests::ProductRelated::TimeSwitch;

constexpr std::int64_t kJan2 = 1767312000000;  // 2026-01-02 00:00:00, the local zone at UTC
constexpr std::int64_t kSecond = 1000;

class IAPShopProductTimerTest : public ::testing::Test {
protected:
    IAPShopProductTimerTest() {
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
        // Data callbacks run before the UI ones the timers take.
        GrandTickTimer::Instance().AddCallback(TimerCallbackType::Data,
                                               {this, &IAPShopProductTimerTest::CountTick});
    }
    ~IAPShopProductTimerTest() override {
        DateTimeUtils::ResetClockForTests();
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
    }
    // The clock moved on, then the frames of game time up to the next one-second tick.
    void Advance(std::int64_t ms) {
        DateTimeUtils::AdvanceUtcNowForTests(ms);
        const int before = ticks_;
        for (int frame = 0; frame < 10 && ticks_ == before; ++frame) engine_.Tick(1.0 / 3);
        ASSERT_EQ(ticks_, before + 1) << "no tick";
    }
    void CountTick(core::LocalDateTime) { ++ticks_; }

    engine::Engine engine_;
    int ticks_ = 0;
};

TEST_F(IAPShopProductTimerTest, TheWindowMovesOnOnlyPastItsEdgesAndTellsTheShop) {
    struct Step {
        std::int64_t advanceMs;
        TimerState state;
        int updates;
    };
    struct Case {
        const char* name;
        const char* start;
        int hours;
        int resetDays;
        std::int64_t clockMs;
        TimerState first;
        std::vector<Step> steps;
    };
    using S = TimerState;
    for (const Case& c : std::vector<Case>{
             {"one window, before its start",
              "20260102",
              1,
              0,
              kJan2 - 2 * kSecond,
              S::CountDownToStart,
              {{kSecond, S::CountDownToStart, 0},
               {kSecond, S::CountDownToStart, 0},  // at the start itself
               {kSecond, S::CountDownToEnd, 1},
               {3599 * kSecond, S::CountDownToEnd, 1},  // at the end itself
               {kSecond, S::None, 2},
               {60 * kSecond, S::None, 2}}},
             {"a daily window, at its last second",
              "20260101",
              1,
              1,
              kJan2 + 3599 * kSecond,
              S::CountDownToEnd,
              {{kSecond, S::CountDownToEnd, 0},
               {kSecond, S::CountDownToStart, 1},
               {kSecond, S::CountDownToStart, 1}}},
             {"a window without an end",
              "0",
              0,
              0,
              kJan2,
              S::None,
              {{kSecond, S::None, 0}, {kSecond, S::None, 0}}},
             {"one window long over", "20250101", 1, 0, kJan2, S::None, {{kSecond, S::None, 0}}},
         }) {
        SCOPED_TRACE(c.name);
        DateTimeUtils::SetLocalOffsetForTests(std::chrono::seconds(0));
        DateTimeUtils::SetUtcNowForTests(c.clockMs);
        int updates = 0;
        IAPShopProductTimer timer(
            std::make_shared<DurnelProductLimitConfig>(TimeSwitch("group", c.start, c.hours, 0, c.resetDays)),
            [&updates] { ++updates; });
        EXPECT_EQ(timer.GetGroupTimeSwitchState(), c.first);
        EXPECT_EQ(timer.Ticking(), c.first != S::None);
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE("step " + std::to_string(i + 1));
            ASSERT_NO_FATAL_FAILURE(Advance(c.steps[i].advanceMs));
            EXPECT_EQ(timer.GetGroupTimeSwitchState(), c.steps[i].state);
            EXPECT_EQ(timer.Ticking(), c.steps[i].state != S::None) << "a tick only while counting";
            EXPECT_EQ(updates, c.steps[i].updates);
        }
    }
}

// The remaining time is the single-precision tenth past the window's end, so it is that tenth at
// the end itself.
TEST_F(IAPShopProductTimerTest, TheRemainingTimeIsATenthPastTheWindowsEnd) {
    DateTimeUtils::SetLocalOffsetForTests(std::chrono::seconds(0));
    DateTimeUtils::SetUtcNowForTests(kJan2 + kSecond);
    IAPShopProductTimer timer(
        std::make_shared<DurnelProductLimitConfig>(TimeSwitch("group", "20260102", 1, 0, 0)), nullptr);
    ASSERT_EQ(timer.GetGroupTimeSwitchState(), TimerState::CountDownToEnd);
    const auto end = DateTimeUtils::UnixMsToDateTime(kJan2 + 3600 * kSecond);
    EXPECT_EQ(timer.GetTimerRemainTime(end), static_cast<double>(0.1f));
    EXPECT_EQ(timer.GetTimerRemainTime(DateTimeUtils::UnixMsToDateTime(kJan2 + 3510 * kSecond)),
              90 + static_cast<double>(0.1f));
}

}  // namespace
