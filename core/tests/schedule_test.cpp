#include "core/logic/schedule.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "core/tests/support.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/time.h"

namespace {

constexpr std::int64_t kNotYet = -1;

engine::Routine Frames(int frames, std::int64_t* endedAt) {
    for (int i = 0; i < frames; ++i) co_yield engine::NextFrame;
    *endedAt = engine::Time::FrameCount();
}

engine::Routine FailAfterAFrame() {
    co_yield engine::NextFrame;
    throw std::runtime_error("task failed");
}

engine::Routine Watch(engine::Routine routine, std::int64_t* endedAt) {
    co_yield std::move(routine);
    *endedAt = engine::Time::FrameCount();
}

class LogicSchedule : public ::testing::Test {
protected:
    coretest::LogCapture log;
    engine::Engine engine;
    coretest::Host* host = engine::GameObject::Create("host")->AddComponent<coretest::Host>();
};

TEST_F(LogicSchedule, ParallelEndsWithItsLongestTask) {
    std::int64_t one = kNotYet, five = kNotYet, three = kNotYet, all = kNotYet;
    std::vector<engine::Routine> tasks;
    tasks.push_back(Frames(1, &one));
    tasks.push_back(Frames(5, &five));
    tasks.push_back(Frames(3, &three));
    host->StartRoutine(Watch(Logic::Schedule::Parallel(host, std::move(tasks)), &all));

    ASSERT_TRUE(engine.RunUntil([&] { return all != kNotYet; }, 20));
    EXPECT_LT(one, three);
    EXPECT_LT(three, five);
    // Checked once a frame: it ends in the frame the last task ends, or the next.
    EXPECT_GE(all, five);
    EXPECT_LE(all, five + 1);
}

TEST_F(LogicSchedule, EmptyParallelEndsOnItsFirstStep) {
    auto parallel = Logic::Schedule::Parallel(host, {});
    EXPECT_FALSE(parallel.MoveNext());
    auto unhosted = Logic::Schedule::Parallel(nullptr, {});
    EXPECT_FALSE(unhosted.MoveNext());
}

TEST_F(LogicSchedule, FailedTaskCountsAsEnded) {
    std::int64_t two = kNotYet, all = kNotYet;
    std::vector<engine::Routine> tasks;
    tasks.push_back(FailAfterAFrame());
    tasks.push_back(Frames(2, &two));
    host->StartRoutine(Watch(Logic::Schedule::Parallel(host, std::move(tasks)), &all));
    ASSERT_TRUE(engine.RunUntil([&] { return all != kNotYet; }, 20));
    EXPECT_GE(all, two);
    EXPECT_EQ(log.Count(engine::LogType::Exception), 1u);
}

TEST_F(LogicSchedule, TasksNeedAHost) {
    std::vector<engine::Routine> tasks;
    std::int64_t ended = kNotYet;
    tasks.push_back(Frames(1, &ended));
    EXPECT_THROW(Logic::Schedule::Parallel(nullptr, std::move(tasks)), std::invalid_argument);
}

}  // namespace
