/*
 * Tests the boot object that starts routines and result callbacks on the main thread, holds tags
 * and routes messages. The fixture creates an engine and a fresh boot for each test, and Tick
 * advances one frame by hand, so a test can tell what runs inside Post from what waits for the
 * next frame. Background posts come from short threads that are joined before the tick, which
 * makes the queue's content certain.
 */
#include "core/logic/boot.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/logic/context.h"
#include "core/logic/logic_exception.h"
#include "core/logic/pb/route_context.h"
#include "engine/engine.h"
#include "engine/main_thread.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "testing/log_capture.h"

namespace {

using Logic::Object;

// What a posted routine saw when it started.
struct Start {
    int index;
    std::int64_t frame;
    bool mainThread;
};

// Nothing is recorded when the routine is created, only when it starts, so a routine made on a
// background thread still notes the thread and frame that run it. The vector must outlive the
// start.
engine::Routine Record(std::vector<Start>* starts, int index) {
    starts->push_back({index, engine::Time::FrameCount(), engine::MainThread::IsCurrent()});
    co_yield engine::NextFrame;
}

engine::Routine Throw() {
    // The co_return below is never reached, but it makes this function a coroutine. Without it the
    // exception would leave the call itself, before Post received anything.
    throw std::runtime_error("posted routine failed");
    co_return;
}

class LogicBoot : public ::testing::Test {
protected:
    void SetUp() override {
        // OnInit throws while a boot exists, so one left by an earlier test is cleared first.
        Logic::Boot::ResetForTests();
        Logic::Boot::OnInit();
        boot = Logic::Pb::IBoot::GetInstance();
        ASSERT_NE(boot, nullptr);
    }
    // Runs before the fixture's members are destroyed, so the boot is reset while the engine still
    // exists.
    void TearDown() override { Logic::Boot::ResetForTests(); }

    void Tick() { engine.Tick(1.0 / 60.0); }

    // Declared before the engine, so it is constructed first and destroyed last and can capture
    // during the engine's whole life.
    corvane::testing::LogCapture log;
    engine::Engine engine;
    std::shared_ptr<Logic::Pb::IBoot> boot;
};

TEST_F(LogicBoot, MainThreadPostStartsInsidePost) {
    std::vector<Start> starts;
    boot->Post(Record(&starts, 1));
    // No Tick has run, so the start must have happened within Post.
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_TRUE(starts[0].mainThread);

    int answered = 0;
    boot->Post([&](const Object&, std::exception_ptr) { ++answered; }, nullptr, nullptr);
    EXPECT_EQ(answered, 1);
}

TEST_F(LogicBoot, BackgroundPostsStartNextFrameInPostingOrder) {
    std::vector<Start> starts;  // written only on the main thread
    std::thread poster([&] {
        for (int i = 0; i < 10; ++i) boot->Post(Record(&starts, i));
    });
    // After the join all ten posts are queued, and the vector can be read without a lock.
    poster.join();
    EXPECT_TRUE(starts.empty());

    // A main-thread post skips the queue, ahead of those still waiting in it.
    boot->Post(Record(&starts, 100));
    ASSERT_EQ(starts.size(), 1u);

    Tick();
    // The main-thread post holds index 0, so background post i is found at i + 1; 1 + 10 = 11
    // entries. Comparing the frames shows that a single tick drains the whole queue.
    ASSERT_EQ(starts.size(), 11u);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(starts[i + 1].index, i);
        EXPECT_EQ(starts[i + 1].frame, starts[1].frame);
        EXPECT_TRUE(starts[i + 1].mainThread);
    }
}

TEST_F(LogicBoot, ResultPostFromBackgroundAnswersOnTheMainThread) {
    Object sent = Logic::Dictionary{{"rows", 3}};
    auto error = std::make_exception_ptr(Logic::LogicException("gone", Logic::LogicException::ErrnoNotFound));
    struct Seen {
        int calls = 0;
        bool mainThread = false;
        Object data;
        std::exception_ptr ex;
    } seen;
    std::thread worker([&] {
        boot->Post(
            [&seen](const Object& data, std::exception_ptr ex) {
                ++seen.calls;
                seen.mainThread = engine::MainThread::IsCurrent();
                seen.data = data;
                seen.ex = ex;
            },
            sent, error);
    });
    worker.join();
    // The callback must not run on the worker, so nothing is seen before the tick.
    EXPECT_EQ(seen.calls, 0);
    Tick();
    ASSERT_EQ(seen.calls, 1);
    EXPECT_TRUE(seen.mainThread);
    // Identity, not equality: the payload arrives as the same object. Equal exception pointers
    // likewise refer to the same exception.
    EXPECT_TRUE(Object::ReferenceEquals(seen.data, sent));
    EXPECT_EQ(seen.ex, error);
}

TEST_F(LogicBoot, FailingRoutineEndsAloneAndThePumpGoesOn) {
    std::vector<Start> starts;
    std::thread poster([&] {
        // Failures and recorders alternate, so each failure has a successor that must still run in
        // the same tick: two starts and two logged exceptions.
        boot->Post(Throw());
        boot->Post(Record(&starts, 1));
        boot->Post([](const Object&, std::exception_ptr) { throw std::runtime_error("callback failed"); },
                   nullptr, nullptr);
        boot->Post(Record(&starts, 2));
    });
    poster.join();
    Tick();
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(log.Count(engine::LogType::Exception), 2u);

    // A post in a later frame shows that the failures did not stop the pump for good.
    std::thread later([&] { boot->Post(Record(&starts, 3)); });
    later.join();
    Tick();
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_EQ(starts[2].index, 3);
}

TEST_F(LogicBoot, HostSurvivesSceneChanges) {
    ASSERT_NE(boot->HostObject(), nullptr);
    EXPECT_EQ(boot->HostObject()->Name(), "Logic.Boot");
    EXPECT_NE(dynamic_cast<Logic::BootBehaviour*>(boot->HostBehaviour()), nullptr);

    engine.Scenes().Register("home", [](engine::Scene&) {});
    engine.Scenes().LoadScene("home");
    // The load gets two frames before the host is looked up again; the post below then shows that
    // the queue is still served.
    Tick();
    Tick();
    ASSERT_NE(boot->HostObject(), nullptr);

    std::vector<Start> starts;
    std::thread poster([&] { boot->Post(Record(&starts, 1)); });
    poster.join();
    Tick();
    EXPECT_EQ(starts.size(), 1u);
}

TEST_F(LogicBoot, OneBootAtATime) {
    EXPECT_THROW(Logic::Boot::OnInit(), std::logic_error);
    // The refused second OnInit must leave the first boot in place.
    EXPECT_EQ(Logic::Pb::IBoot::GetInstance(), boot);
    // An empty routine or callback is refused at the call, where the poster can see it, and not in
    // a later frame.
    EXPECT_THROW(boot->Post(engine::Routine()), std::invalid_argument);
    EXPECT_THROW(boot->Post(Logic::Pb::ResultCallback(), nullptr, nullptr), std::invalid_argument);
}

TEST_F(LogicBoot, TagsBelongToTheBoot) {
    Logic::Pb::ITag& returned = boot->SetTag("v", [] { return std::string("1.2.3"); });
    // The cast gives the boot's address as an ITag, which can differ from that of the IBoot;
    // equality shows that SetTag returns the boot itself for chaining.
    EXPECT_EQ(&returned, static_cast<Logic::Pb::ITag*>(boot.get()));
    boot->SetTag("uuid", [] { return std::string("u-1"); });
    std::vector<std::string> keys;
    boot->EachTag([&](const std::string& k, const std::string&) { keys.push_back(k); });
    // Insertion order: sorted keys would put "uuid" before "v".
    EXPECT_EQ(keys, (std::vector<std::string>{"v", "uuid"}));
    EXPECT_EQ(boot->GetTag("uuid"), "u-1");
}

TEST_F(LogicBoot, PlainContextRoutesThroughTheBoot) {
    boot->Use(core::Regex("^ping$"), [](std::shared_ptr<Logic::Pb::IContext>, const std::string&,
                                        const Object&, Logic::Pb::ResultCallback onResult) {
        // The callback is passed as a parameter so that it is kept in the coroutine's frame. As a
        // capture it would live in the temporary lambda, which is gone once the handler returns.
        return [](Logic::Pb::ResultCallback done) -> engine::Routine {
            done(Object("pong"), nullptr);
            co_return;
        }(std::move(onResult));
    });
    auto plain = std::make_shared<Logic::Context>("page", "trace-9", "session-9");
    // The context was made without a router; the conversion supplies the boot as its router and
    // keeps name, trace and session.
    auto routed = plain->As<Logic::Pb::IRouteContext>();
    ASSERT_NE(routed, nullptr);
    EXPECT_EQ(routed->Router(), std::static_pointer_cast<Logic::Pb::IRouter>(boot));
    EXPECT_EQ(routed->Name(), "page");
    EXPECT_EQ(routed->Trace(), "trace-9");
    EXPECT_EQ(routed->Session(), "session-9");

    std::string answer;
    // Posted from the main thread, so the answer is there without a tick.
    boot->Post(routed->Send("ping", nullptr,
                            [&](const Object& r, std::exception_ptr) { answer = *r.As<std::string>(); }));
    EXPECT_EQ(answer, "pong");
}

}  // namespace
