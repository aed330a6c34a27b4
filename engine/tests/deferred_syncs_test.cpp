#include "engine/deferred_syncs.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/engine.h"
#include "engine/time.h"

namespace engine {
namespace {

// With the manual clock each Add returns once its sync and its record have run, on the sync
// thread, in the order handed over; a sync that throws hands its failure to its own record only.
TEST(DeferredSyncs, RunInOrderOffTheCallerAndEachRecordSeesItsOwnOutcome) {
    ASSERT_FALSE(Time::RealClock());
    const auto caller = std::this_thread::get_id();
    std::mutex mutex;
    std::vector<std::string> trace;
    auto note = [&](std::string what) {
        std::lock_guard lock(mutex);
        trace.push_back(std::move(what));
        EXPECT_NE(std::this_thread::get_id(), caller) << what;
    };
    const struct {
        const char* name;
        bool fails;
    } cases[] = {{"a", false}, {"b", true}, {"c", false}};
    for (const auto& c : cases) {
        DeferredSyncs::Add(
            [&, c] {
                note(std::string("sync ") + c.name);
                if (c.fails) throw std::runtime_error(std::string("no disk for ") + c.name);
            },
            [&, c](const std::exception_ptr& failed) {
                std::string outcome = "ok";
                try {
                    if (failed) std::rethrow_exception(failed);
                } catch (const std::exception& e) {
                    outcome = e.what();
                }
                note(std::string("record ") + c.name + ": " + outcome);
            });
        std::lock_guard lock(mutex);
        EXPECT_EQ(trace.back().rfind(std::string("record ") + c.name, 0), 0u)
            << "Add returned before its record";
    }
    EXPECT_EQ(trace, (std::vector<std::string>{"sync a", "record a: ok", "sync b", "record b: no disk for b",
                                               "sync c", "record c: ok"}));
}

// On the real clock a frame hands a sync over and goes on; WaitIdle waits for it.
TEST(DeferredSyncs, AFrameOnTheRealClockDoesNotWaitForItsSync) {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> recorded{false};
    bool frameReturned = false;
    {
        Engine engine;
        engine.AddFrameStep(FrameStage::BeforeDraw, [&] {
            if (Time::FrameCount() != 1) return;
            // Bounded, so a frame that waits fails the test instead of hanging it.
            DeferredSyncs::Add([released] { released.wait_for(std::chrono::seconds(10)); },
                               [&](const std::exception_ptr&) { recorded = true; });
            frameReturned = true;
        });
        engine.RunRealtime(2);
    }
    EXPECT_TRUE(frameReturned);
    EXPECT_FALSE(recorded) << "the frame waited for its sync";
    release.set_value();
    DeferredSyncs::WaitIdle();
    EXPECT_TRUE(recorded);
}

}  // namespace
}  // namespace engine
