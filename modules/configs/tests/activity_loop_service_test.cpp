// The loop service: loops placed in the current 28-day cycle, the loop running now, the stored
// loop text both ways and the cycle moving on the tick.
#include "modules/configs/activity_loop_service.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/timer/grand_tick_timer.h"
#include "modules/configs/tests/configs_support.h"

namespace configstest {
namespace {

using QxFramework::DateTime;
using ZurActivityLoop::ActivityLoopService;
using ZurActivityLoopInterface::ActivityLoop;
using ZurActivityLoopInterface::RawLoop;
using ZurActivityLoopInterface::Task;

// Gives the service its loops through the config interface. Loops returns a reference to the
// public vector, so the fixture can fill it after the component has been made.
class LoopTable final : public engine::Component,
                        public ZurActivityLoopInterface::Gen::IZurActivityLoopInterfaceConfig {
public:
    const std::vector<RawLoop>& Loops() const override { return loops; }
    std::vector<RawLoop> loops;
};

// Builds a row from a start day counted from 1 within the cycle, a start hour and a duration in
// hours. Tasks get nothing but an Id.
RawLoop Loop(std::int32_t loopId, std::int32_t activityId, std::int32_t startDay, std::int32_t startTime,
             std::int32_t duration, std::vector<std::int32_t> taskIds = {}) {
    RawLoop loop;
    loop.LoopId = loopId;
    loop.ActivityId = activityId;
    loop.StartDay = startDay;
    loop.StartTime = startTime;
    loop.Duration = duration;
    for (auto id : taskIds) {
        auto task = std::make_shared<Task>();
        task->Id = id;
        loop.Tasks.push_back(task);
    }
    return loop;
}

class ActivityLoopServiceTest : public ConfigsTest {
protected:
    void SetUp() override {
        ConfigsTest::SetUp();
        // The clock is put on the first day of cycle 0 and the loops are filled in before the
        // service is made, so nothing it reads at creation can depend on the real date.
        SetNow(DateTime(2022, 1, 3));
        config = &Make<LoopTable>();
        config->loops = {Loop(1, 7, 1, 0, 24), Loop(2, 7, 1, 12, 24, {1, 2, 5}), Loop(3, 7, 28, 0, 48),
                         Loop(12, 9, 5, 10, 24)};
        service = &Make<ActivityLoopService>();
    }
    static void SetNow(const DateTime& time) {
        QxFramework::DateTimeUtils::SetUtcNowForTests(QxFramework::DateTimeUtils::DateTimeToUnixMs(time));
    }

    // Runs one service call to its end and returns what its callback delivered. The callback
    // writes to locals by reference, which holds because the routine is drained before they go out
    // of scope. The answered flag tells a real empty answer from a callback that never ran, since
    // both leave R at its default.
    template <class R, class Call>
    R Ask(Call call) {
        R result{};
        bool answered = false;
        engine::Routine routine = call([&](std::exception_ptr error, R value) {
            EXPECT_EQ(error, nullptr);
            result = std::move(value);
            answered = true;
        });
        Drain(routine);
        EXPECT_TRUE(answered);
        return result;
    }
    static void Drain(engine::Routine& routine) {
        // Steps without an engine frame in between: a nested routine is run to its end before the
        // outer one resumes, and any other yield is simply resumed at once.
        while (routine.MoveNext())
            if (engine::Routine* nested = routine.CurrentRoutine()) Drain(*nested);
    }
    std::optional<std::int32_t> Available(std::int32_t activityId) {
        auto loop = Ask<std::optional<RawLoop>>(
            [&](auto cb) { return service->GetAvailableRawLoop(cb, nullptr, activityId); });
        return loop ? std::optional(loop->LoopId) : std::nullopt;
    }
    std::optional<ActivityLoop> Parse(const std::string& text) {
        return Ask<std::optional<ActivityLoop>>(
            [&](auto cb) { return service->ParseActivityLoop(cb, nullptr, text); });
    }

    LoopTable* config = nullptr;
    ActivityLoopService* service = nullptr;
};

TEST_F(ActivityLoopServiceTest, TheRunningLoopIsTheFirstValidOneOfTheActivity) {
    struct Case {
        DateTime now;
        std::optional<std::int32_t> loop;
    };
    // In cycle 0 loop 1 runs from 3 January 00:00 to 4 January 00:00 and loop 2 from 3 January
    // 12:00 to 4 January 12:00. The end is exclusive, so at 4 January 00:00 loop 1 is over and
    // loop 2 answers.
    const Case cases[] = {
        {DateTime(2022, 1, 3), 1},      // both ends: start in, end out
        {DateTime(2022, 1, 3, 13), 1},  // two loops hold now: the first listed
        {DateTime(2022, 1, 4), 2},      {DateTime(2022, 1, 5, 12), std::nullopt},
        {DateTime(2022, 1, 30, 10), 3},  // day 28, running past the cycle's end
    };
    for (const auto& c : cases) {
        SetNow(c.now);
        EXPECT_EQ(Available(7), c.loop) << QxFramework::DateTimeUtils::ToEsString(c.now);
    }
    // No loop belongs to activity 8: the running loop reads as none and the list as empty, neither
    // as an error.
    EXPECT_EQ(Available(8), std::nullopt);
    EXPECT_TRUE(
        Ask<std::vector<RawLoop>>([&](auto cb) { return service->GetAllRawLoops(cb, nullptr, 8); }).empty());
}

TEST_F(ActivityLoopServiceTest, AtTheCycleBoundaryTheLoopsArePlacedInTheNextCycle) {
    SetNow(DateTime(2022, 1, 30, 10));
    EXPECT_EQ(Available(7), 3);
    const std::string stored = *Ask<std::optional<std::string>>([&](auto cb) {
        auto loop = *Parse("3|0|2022/01/30-00-00-00|2022/02/01-00-00-00");
        return service->GetActivityLoopString(cb, nullptr, loop);
    });
    EXPECT_EQ(stored, "3|0|2022/01/30-00-00-00|2022/02/01-00-00-00");

    // A few seconds before the boundary the cycle is still 0.
    SetNow(DateTime(2022, 1, 30, 23, 59, 57));
    GrandTickTimer::Instance().TimerTick();
    EXPECT_EQ(service->CurrentMainCycleInfo().CycleIndex, 0);

    // Cycle 0 starts on 3 January, and 28 days later is 31 January 00:00, where cycle 1 begins.
    // EndTime is the start of the following cycle, 28 February, not the last day inside this one.
    SetNow(DateTime(2022, 1, 31, 10));
    GrandTickTimer::Instance().TimerTick();
    EXPECT_EQ(service->CurrentMainCycleInfo().CycleIndex, 1);
    EXPECT_EQ(service->CurrentMainCycleInfo().StartTime, DateTime(2022, 1, 31));
    EXPECT_EQ(service->CurrentMainCycleInfo().EndTime, DateTime(2022, 2, 28));
    EXPECT_EQ(Available(7), 1) << "loop 3 moved to the new cycle's day 28";
    auto old = Parse(stored);
    ASSERT_TRUE(old);
    EXPECT_EQ(old->RealEndTime, DateTime(2022, 2, 1)) << "a stored text keeps its own window";
}

TEST_F(ActivityLoopServiceTest, LoopTextsReadBackAndBadOnesReadAsNone) {
    SetNow(DateTime(2022, 4, 1, 10));  // cycle 3 runs from 2022-03-28
    GrandTickTimer::Instance().TimerTick();
    auto raw = Ask<std::optional<RawLoop>>([&](auto cb) { return service->GetRawLoop(cb, nullptr, 12); });
    ASSERT_TRUE(raw);
    const ActivityLoop loop =
        Ask<ActivityLoop>([&](auto cb) { return service->GetActivityLoop(cb, nullptr, *raw); });
    const auto text = Ask<std::optional<std::string>>(
        [&](auto cb) { return service->GetActivityLoopString(cb, nullptr, loop); });
    ASSERT_TRUE(text);
    // Day 5 of the cycle from 28 March is 1 April; start hour 10 and 24 hours give the two times.
    // The fields are loop id, cycle index, start and end.
    EXPECT_EQ(*text, "12|3|2022/04/01-10-00-00|2022/04/02-10-00-00");
    auto back = Parse(*text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->LoopId, 12);
    EXPECT_EQ(back->RealMainCycleIndex, 3);
    EXPECT_EQ(back->RealStartTime, DateTime(2022, 4, 1, 10));
    EXPECT_EQ(back->RealEndTime, DateTime(2022, 4, 2, 10));
    EXPECT_EQ(back->MaxTaskIndex, 0) << "a loop without tasks";
    // The tasks come from the configured loop, not from the text: loop 2 has Ids 1, 2 and 5, so
    // the result is 5 and not the count of 3.
    EXPECT_EQ(Parse("2|3|2022/04/01-10-00-00|2022/04/02-10-00-00")->MaxTaskIndex, 5);

    // In order: an empty text, a missing end field, an id that is no number, a start in another
    // date format, and a well-formed text whose loop 99 is not in the table.
    for (const char* bad :
         {"", "12|3|2022/04/01-10-00-00", "x|3|2022/04/01-10-00-00|2022/04/02-10-00-00",
          "12|3|2022-04-01|2022/04/02-10-00-00", "99|3|2022/04/01-10-00-00|2022/04/02-10-00-00"})
        EXPECT_FALSE(Parse(bad)) << bad;
    EXPECT_FALSE(Ask<std::optional<std::string>>(
        [&](auto cb) { return service->GetActivityLoopString(cb, nullptr, std::nullopt); }));
}

}  // namespace
}  // namespace configstest
