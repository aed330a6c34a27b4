#include "core/logic/schedule.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "core/tests/support.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "testing/log_capture.h"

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
    corvane::testing::LogCapture log;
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

TEST_F(LogicSchedule, AHostDestroyedMeanwhileIsNeverTouched) {
    auto* runner = engine::GameObject::Create("runner")->AddComponent<coretest::Host>();
    // Gone before the first step: nothing starts, and the run ends.
    std::int64_t never = kNotYet, all = kNotYet;
    std::vector<engine::Routine> tasks;
    tasks.push_back(Frames(1, &never));
    engine::Routine early = Logic::Schedule::Parallel(host, std::move(tasks));
    engine::Object::Destroy(host->GetGameObject());
    engine.RunFrames(1);
    runner->StartRoutine(Watch(std::move(early), &all));
    ASSERT_TRUE(engine.RunUntil([&] { return all != kNotYet; }, 5));
    EXPECT_EQ(never, kNotYet);

    // Gone while its tasks run: they stop, and the run ends rather than wait for them.
    auto* second = engine::GameObject::Create("second")->AddComponent<coretest::Host>();
    std::int64_t stopped = kNotYet, quick = kNotYet;
    all = kNotYet;
    tasks.clear();
    tasks.push_back(Frames(100, &stopped));
    tasks.push_back(Frames(1, &quick));
    runner->StartRoutine(Watch(Logic::Schedule::Parallel(second, std::move(tasks)), &all));
    engine.RunFrames(3);
    EXPECT_NE(quick, kNotYet);
    EXPECT_EQ(all, kNotYet);
    engine::Object::Destroy(second->GetGameObject());
    ASSERT_TRUE(engine.RunUntil([&] { return all != kNotYet; }, 10));
    EXPECT_EQ(stopped, kNotYet);
}

TEST_F(LogicSchedule, TasksNeedAHost) {
    std::vector<engine::Routine> tasks;
    std::int64_t ended = kNotYet;
    tasks.push_back(Frames(1, &ended));
    EXPECT_THROW(Logic::Schedule::Parallel(nullptr, std::move(tasks)), std::invalid_argument);
}

}  // namespace
