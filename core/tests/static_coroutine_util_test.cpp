#include "core/routines/static_coroutine_util.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/tests/support.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/time.h"
#include "engine/waits.h"
#include "testing/log_capture.h"

namespace {

using engine::Routine;
using Trace = std::vector<std::string>;

constexpr double kFrame = 1.0 / 64;

std::string At(const std::string& what) {
    return what + "@" + std::to_string(engine::Time::FrameCount());
}

struct Report {
    bool ended;  // the routine reported has ended
    std::string what;
    std::int64_t frame;
};

class StaticCoroutineUtilTest : public ::testing::Test {
protected:
    StaticCoroutineUtil::Done Recorder() {
        return [this](const Routine& routine, std::exception_ptr ex) {
            reports.push_back({routine.Done(), engine::Debug::Describe(ex), engine::Time::FrameCount()});
        };
    }

    corvane::testing::LogCapture log;
    engine::Engine engine;
    coretest::Host* host = engine::GameObject::Create("launch")->AddComponent<coretest::Host>();
    std::vector<Report> reports;
};

TEST_F(StaticCoroutineUtilTest, ANestedFailureIsReportedAndItsParentGoesOnInTheSameFrame) {
    Trace t;
    auto failing = [&]() -> Routine {
        t.push_back(At("module:begin"));
        co_yield engine::NextFrame;
        throw std::runtime_error("module failed");
    };
    auto scheduler = [&]() -> Routine {
        t.push_back(At("scheduler:begin"));
        co_yield failing();
        t.push_back(At("scheduler:after-module"));
        co_yield engine::NextFrame;
        t.push_back(At("scheduler:end"));
    };
    engine::RoutineHandle handle = StaticCoroutineUtil::StartThrowingCoroutine(host, scheduler(), Recorder());
    engine.RunFrames(2, kFrame);
    EXPECT_EQ(t,
              (Trace{"scheduler:begin@0", "module:begin@0", "scheduler:after-module@1", "scheduler:end@2"}));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports[0].ended);
    EXPECT_EQ(reports[0].what, "module failed");
    EXPECT_EQ(reports[0].frame, 1);
    EXPECT_FALSE(handle.Running());
    EXPECT_EQ(log.Count(engine::LogType::Exception), 0u);
}

TEST_F(StaticCoroutineUtilTest, NestedRoutinesRunDepthFirstAndWaitsReachTheEngine) {
    Trace t;
    auto third = [&]() -> Routine {
        t.push_back(At("third:begin"));
        co_yield engine::WaitSeconds(0.5);  // 32 frames, honoured by the frame loop
        t.push_back(At("third:end"));
    };
    auto second = [&]() -> Routine {
        t.push_back(At("second:begin"));
        co_yield third();
        t.push_back(At("second:end"));
    };
    auto first = [&]() -> Routine {
        t.push_back(At("first:begin"));
        co_yield second();
        t.push_back(At("first:end"));
    };
    engine::RoutineHandle handle = StaticCoroutineUtil::StartThrowingCoroutine(host, first(), Recorder());
    EXPECT_EQ(t, (Trace{"first:begin@0", "second:begin@0", "third:begin@0"}));
    ASSERT_TRUE(engine.RunUntil([&] { return !handle.Running(); }, 100, kFrame));
    EXPECT_EQ(t, (Trace{"first:begin@0", "second:begin@0", "third:begin@0", "third:end@32", "second:end@32",
                        "first:end@32"}));
    EXPECT_TRUE(reports.empty());
}

TEST_F(StaticCoroutineUtilTest, ARootThatEndsOrFailsAtOnceEndsTheRunnerInTheStartingFrame) {
    struct Case {
        const char* name;
        std::function<Routine()> make;
        std::size_t reports;
    };
    const std::vector<Case> cases = {
        {"ends without yielding", []() -> Routine { co_return; }, 0},
        {"throws at its first step",
         []() -> Routine {
             throw std::runtime_error("root failed");
             co_return;
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reports.clear();
        engine::RoutineHandle handle =
            StaticCoroutineUtil::StartThrowingCoroutine(host, c.make(), Recorder());
        EXPECT_FALSE(handle.Running());
        EXPECT_EQ(reports.size(), c.reports);
    }
    EXPECT_EQ(log.Count(engine::LogType::Exception), 0u);
}

TEST_F(StaticCoroutineUtilTest, BadInputIsRefused) {
    auto idle = []() -> Routine { co_return; };
    EXPECT_THROW(StaticCoroutineUtil::StartThrowingCoroutine(nullptr, idle(), Recorder()),
                 std::invalid_argument);
    EXPECT_THROW(StaticCoroutineUtil::StartThrowingCoroutine(host, Routine(), Recorder()),
                 std::invalid_argument);
    EXPECT_THROW(StaticCoroutineUtil::StartThrowingCoroutine(host, idle(), nullptr), std::invalid_argument);
    EXPECT_THROW(StaticCoroutineUtil::RunThrowingIterator(idle(), nullptr), std::invalid_argument);
}

}  // namespace
