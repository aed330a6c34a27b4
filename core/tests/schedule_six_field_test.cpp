#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/log/log_manager.h"
#include "core/pattern/singleton_registry.h"
#include "core/routines/ruvel_coroutine.h"
#include "core/schedule/crontab.h"
#include "core/schedule/ruvel_crontab_script.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/waits.h"
#include "testing/log/log_recorder.h"
#include "testing/log_capture.h"

namespace schedule_six_field_test {

using namespace std::chrono;
using core::LocalDateTime;

// 2024-03-04 is a Monday.
LocalDateTime At(int y, unsigned mo, unsigned d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
    return LocalDateTime(local_days(year(y) / month(mo) / day(d)).time_since_epoch() + hours(h) +
                         minutes(mi) + seconds(s) + milliseconds(ms));
}

// --- parsing -----------------------------------------------------------------------------------

// Parsing never fails: unreadable numbers read as 0, an empty field (from a doubled, leading or
// trailing space) is the value 0, and extra pieces are ignored. Each text must behave exactly as
// its reading over a long run of checks.
TEST(CronParse, UnreadablePartsReadAsZeroAndBehaveAsTheirReading) {
    struct Case {
        const char* text;
        const char* readsAs;
    };
    const Case cases[] = {
        {"", "0"},
        {"x", "0"},
        {"+5", "5"},
        {"* 1.5", "* 0"},
        {"* * * * * MON", "* * * * * 0"},
        {"-5", "0-5"},
        {"5-", "5-0"},
        {"1-2-3", "1-2"},
        {"*/x", "*/0"},
        {"*/5/7", "*/5"},
        {"1,,2", "1,0,2"},
        {" 5", "0 5"},
        {"5  * * * * *", "5 0 * * * *"},  // every later field moves one place on; the last is dropped
        {"5 * * * * * 2024", "5 * * * * *"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        Crontab text(c.text), reading(c.readsAs);
        LocalDateTime t = At(2024, 3, 4);
        for (int i = 0; i < 3000; ++i, t += seconds(37)) ASSERT_EQ(text.Match(t), reading.Match(t)) << i;
    }
}

TEST(CronParse, FewerFieldsLeaveTheRestMatchingAndBoundsAreNotChecked) {
    Crontab five("5");
    EXPECT_TRUE(five.Match(At(2024, 3, 4, 13, 7, 5)));
    Crontab outOfRange("61 99 * 40 13 7");
    LocalDateTime t = At(2024, 3, 4);
    for (int i = 0; i < 500; ++i, t += seconds(61)) ASSERT_FALSE(outOfRange.Match(t));
}

// --- one check -----------------------------------------------------------------------------------

struct MatchCase {
    const char* text;
    LocalDateTime t;
    bool matches;
};

TEST(CronMatch, FirstCheckOfRangesListsStepsAndValues) {
    const MatchCase cases[] = {
        // Weekday working hours: Monday to Friday, 09:00:00 to 17:59:59.
        {"* * 9-17 * * 1-5", At(2024, 3, 4, 9, 0, 0), true},
        {"* * 9-17 * * 1-5", At(2024, 3, 8, 17, 59, 59), true},
        {"* * 9-17 * * 1-5", At(2024, 3, 4, 8, 59, 59), false},
        {"* * 9-17 * * 1-5", At(2024, 3, 8, 18, 0, 0), false},
        {"* * 9-17 * * 1-5", At(2024, 3, 9, 12, 0, 0), false},  // Saturday
        // Week ends: Sunday is 0.
        {"* * * * * 0,6", At(2024, 3, 9), true},
        {"* * * * * 0,6", At(2024, 3, 10), true},
        {"* * * * * 0,6", At(2024, 3, 11), false},
        // Day and month.
        {"* * * 29 2 *", At(2024, 2, 29, 23, 59, 59), true},
        {"* * * 29 2 *", At(2024, 3, 29), false},
        {"* * * 1-7 12 *", At(2023, 12, 7), true},
        // Exact second, minute and hour.
        {"15 45 23 * * *", At(2024, 3, 4, 23, 45, 15, 999), true},
        {"15 45 23 * * *", At(2024, 3, 4, 23, 45, 16), false},
        // A step's first check asks the item before the slash.
        {"*/10 * * * * *", At(2024, 3, 4, 0, 0, 7), true},
        {"20-30/5 * * * * *", At(2024, 3, 4, 0, 0, 19), false},
        {"20-30/5 * * * * *", At(2024, 3, 4, 0, 0, 25), true},
        {"7/5 * * * * *", At(2024, 3, 4, 0, 0, 7), true},
        // Lists may mix kinds.
        {"* 0,15-20,*/59 * * * *", At(2024, 3, 4, 0, 17), true},
        {"* 0,15-20 * * * *", At(2024, 3, 4, 0, 21), false},
        // No wrap-around and no out-of-bounds equality.
        {"* * 22-2 * * *", At(2024, 3, 4, 23), false},
        {"* 60 * * * *", At(2024, 3, 4, 1, 0), false},
        // A short text tests its fields only.
        {"5", At(2024, 3, 4, 13, 27, 5), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Crontab schedule(c.text);
        EXPECT_EQ(schedule.Match(c.t), c.matches);
    }
}

// --- checks over time ----------------------------------------------------------------------------

// The times at which a schedule checked every `stepMs` from `from` for `count` checks matched.
std::vector<LocalDateTime> Matches(Crontab& schedule, LocalDateTime from, int count, int stepMs) {
    std::vector<LocalDateTime> out;
    for (int i = 0; i < count; ++i) {
        LocalDateTime t = from + milliseconds(i * stepMs);
        if (schedule.Match(t)) out.push_back(t);
    }
    return out;
}

TEST(CronSequence, SecondsValueMatchesEveryCheckOfItsSecond) {
    Crontab schedule("30 * * * * *");
    auto hits = Matches(schedule, At(2024, 3, 4, 12, 0, 0), 120 * 10, 100);  // two minutes at 10 Hz
    ASSERT_EQ(hits.size(), 20u);
    for (auto t : hits) EXPECT_EQ(Crontab::Units()[0]->ValueOf(t), 30);
}

TEST(CronSequence, SecondsZeroMatchesSecondZeroOnly) {
    // Not every check of minute 0 after the first: a zero gap would always be "0 seconds passed".
    Crontab schedule("0 0 * * * *");
    auto hits = Matches(schedule, At(2024, 3, 4, 9, 59, 58), 70 * 10, 100);
    ASSERT_EQ(hits.size(), 10u);
    EXPECT_EQ(hits.front(), At(2024, 3, 4, 10, 0, 0));
    EXPECT_EQ(hits.back(), At(2024, 3, 4, 10, 0, 0, 900));
}

TEST(CronSequence, SecondsValueAlsoMatchesAfterAGapOfThatManySeconds) {
    Crontab schedule("5");
    auto t0 = At(2024, 3, 4, 12, 0, 0);
    EXPECT_FALSE(schedule.Match(t0));
    EXPECT_FALSE(schedule.Match(t0 + milliseconds(4999)));
    EXPECT_TRUE(schedule.Match(t0 + seconds(11)));   // 6 s since the previous check
    EXPECT_FALSE(schedule.Match(t0 + seconds(12)));  // 1 s since the previous check
    EXPECT_TRUE(schedule.Match(t0 + seconds(65)));   // second 5 again
}

TEST(CronSequence, StepsCountWholeUnitsFromThePreviousMatch) {
    {
        Crontab schedule("*/10 * * * * *");
        auto hits = Matches(schedule, At(2024, 3, 4, 12, 0, 3), 35 * 4, 250);
        ASSERT_EQ(hits.size(), 4u);
        EXPECT_EQ(hits[0], At(2024, 3, 4, 12, 0, 3));
        EXPECT_EQ(hits[1], At(2024, 3, 4, 12, 0, 13));
        EXPECT_EQ(hits[3], At(2024, 3, 4, 12, 0, 33));
    }
    {
        Crontab schedule("* */1 * * */1 *");  // minute and calendar-month steps
        EXPECT_TRUE(schedule.Match(At(2024, 1, 31, 23, 59, 30)));
        EXPECT_FALSE(schedule.Match(At(2024, 2, 1, 0, 0, 20)));  // a month on, but 50 s
        EXPECT_TRUE(schedule.Match(At(2024, 2, 1, 0, 0, 30)));   // one minute, one calendar month
    }
    {
        Crontab schedule("* * * * * */2");  // whole weeks
        EXPECT_TRUE(schedule.Match(At(2024, 3, 4)));
        EXPECT_FALSE(schedule.Match(At(2024, 3, 17, 23, 59, 59)));
        EXPECT_TRUE(schedule.Match(At(2024, 3, 18)));
    }
}

TEST(CronSequence, LaterFieldsAreNotAskedOnceAnEarlierOneFails) {
    Crontab schedule("5 */2 * * * *");
    auto t0 = At(2024, 3, 4, 12, 0, 0);
    EXPECT_FALSE(schedule.Match(t0));
    // Had the minute step been asked at 12:00:00 it would count two minutes from there.
    EXPECT_TRUE(schedule.Match(t0 + seconds(5)));
    EXPECT_FALSE(schedule.Match(t0 + seconds(65)));
    EXPECT_TRUE(schedule.Match(t0 + seconds(125)));
}

TEST(CronSequence, ResetForgetsStepsOnly) {
    auto t0 = At(2024, 3, 4, 12, 0, 0);
    Crontab step("*/10 * * * * *");
    EXPECT_TRUE(step.Match(t0));
    EXPECT_FALSE(step.Match(t0 + seconds(1)));
    step.Reset();
    EXPECT_TRUE(step.Match(t0 + seconds(2)));

    Crontab value("5");  // keeps the time of its previous check
    EXPECT_FALSE(value.Match(t0));
    value.Reset();
    EXPECT_TRUE(value.Match(t0 + seconds(6)));

    Crontab group("*/10,59 * * * * *");  // a group does not pass the reset on
    EXPECT_TRUE(group.Match(t0));
    group.Reset();
    EXPECT_FALSE(group.Match(t0 + seconds(1)));
}

// --- the behaviour -------------------------------------------------------------------------------

class Job : public RuvelCrontabScript {
public:
    int runs = 0;
    int* steps = nullptr;  // steps of runs, kept outside: a run must not outlive its job
    std::vector<LocalDateTime> firedAt;
    double runSeconds = 0;
    bool fail = false;
    LocalDateTime* clock = nullptr;

protected:
    engine::Routine OnExec() override {
        ++runs;
        firedAt.push_back(*clock);
        if (fail) throw std::runtime_error("job failed");
        for (double until = engine::Time::GameTime() + runSeconds; engine::Time::GameTime() < until;) {
            if (steps) ++*steps;
            co_yield engine::NextFrame;
        }
    }
};

class CronBehaviour : public ::testing::Test {
protected:
    CronBehaviour() {
        Basic::Log::LogManager::Instance().AddLogger(std::make_unique<corvane::testing::LogRecorder>(&lines));
    }
    ~CronBehaviour() override {
        RuvelCoroutine::ResetForTests();
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
    }

    Job* MakeJob(const std::string& schedule) {
        Job* job = engine::GameObject::Create("job")->AddComponent<Job>();
        job->crontab = schedule;
        job->clock = &now;
        job->SetClock([this] { return now; });
        return job;
    }
    // Frames of `dt` game seconds, with the clock moving in step, until `until`.
    void RunTo(LocalDateTime until, double dt = 1.0 / 60) {
        while (now < until) {
            now += milliseconds(static_cast<long long>(dt * 1000));
            engine.Tick(dt);
        }
    }
    int FatalLines() const {
        int n = 0;
        for (auto& l : lines) n += l.fatal;
        return n;
    }

    corvane::testing::LogCapture log;
    std::vector<corvane::testing::LoggedLine> lines;
    engine::Engine engine;
    LocalDateTime now = At(2024, 3, 4, 12, 0, 0);
};

TEST_F(CronBehaviour, FiresInEveryFrameOfTheMatchingSecondWhenRunsEndAtOnce) {
    now = At(2024, 3, 4, 9, 59, 58);
    Job* job = MakeJob("0 0 * * * *");
    RunTo(At(2024, 3, 4, 10, 0, 3), 0.1);
    // Ten frames in second 0, none after it in minute 0.
    ASSERT_EQ(job->runs, 10);
    for (auto t : job->firedAt) EXPECT_LT(t, At(2024, 3, 4, 10, 0, 1));
}

TEST_F(CronBehaviour, ARunThatOutlastsItsSecondFiresAgainAtTheFirstCheckAfterIt) {
    now = At(2024, 3, 4, 12, 0, 29);
    Job* job = MakeJob("30 * * * * *");
    job->runSeconds = 40;
    RunTo(At(2024, 3, 4, 12, 1, 15), 0.25);
    // Not checked while running; when the run ends 40 s have passed since the last check.
    ASSERT_EQ(job->runs, 2);
    EXPECT_EQ(job->firedAt[0], At(2024, 3, 4, 12, 0, 30));
    EXPECT_GE(job->firedAt[1], At(2024, 3, 4, 12, 1, 10));
    EXPECT_LE(job->firedAt[1], At(2024, 3, 4, 12, 1, 11));
}

TEST_F(CronBehaviour, ARunGoesOnWhileInactiveAndStopsWithTheBehaviour) {
    int steps = 0;
    Job* job = MakeJob("*");
    job->steps = &steps;
    job->runSeconds = 1;
    engine.Tick(1.0 / 60);
    ASSERT_EQ(job->runs, 1);
    job->GetGameObject()->SetActive(false);
    RunTo(now + seconds(3));
    EXPECT_EQ(job->runs, 1);  // no checks while inactive
    EXPECT_GE(steps, 55);     // but the run went on to its end

    job->GetGameObject()->SetActive(true);
    job->runSeconds = 100;
    engine.Tick(1.0 / 60);
    ASSERT_EQ(job->runs, 2);
    engine::Object::Destroy(job->GetGameObject());
    engine.Tick(1.0 / 60);
    int atDestruction = steps;
    engine.RunFrames(5);
    EXPECT_EQ(steps, atDestruction);
}

TEST_F(CronBehaviour, AFailedRunIsReportedAndTheScheduleFiresAgain) {
    Job* job = MakeJob("*");
    job->fail = true;
    engine.RunFrames(3);
    EXPECT_EQ(job->runs, 3);
    ASSERT_EQ(FatalLines(), 3);
    EXPECT_EQ(corvane::testing::WhatOf(lines[0].exception), "job failed");
}

TEST_F(CronBehaviour, TheScheduleIsReadOnceAtTheFirstCheck) {
    Job* job = MakeJob("61");  // a second that never comes
    engine.RunFrames(10);
    EXPECT_EQ(job->runs, 0);
    job->crontab = "*";
    engine.RunFrames(2);
    EXPECT_EQ(job->runs, 0);
    EXPECT_EQ(FatalLines(), 0);
}

}  // namespace schedule_six_field_test
