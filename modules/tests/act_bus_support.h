/*
 * Gives bus tests a fixture and a routine with a known length. SetUp clears shared state, then
 * fetches the bus, and TearDown clears the same state again, so no subscription or context passes
 * from one test to the next.
 */
#pragma once
// A fresh engine with an empty act bus under the bootstrap root, the component router emptied
// and the error log recorded.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/component/router.h"
#include "core/log/log_manager.h"
#include "core/pattern/singleton_registry.h"
#include "core/routines/ruvel_coroutine.h"
#include "engine/engine.h"
#include "engine/routine.h"
#include "engine/time.h"
#include "launch/framework/bootstrap/bootstrap.h"
#include "modules/act/i_zur_act_service.h"
#include "modules/act/i_zur_up_event_service.h"
#include "modules/context/i_zur_context.h"
#include "testing/log/log_recorder.h"

namespace modulestest {

using Trace = std::vector<std::string>;

class ActBusTest : public ::testing::Test {
protected:
    void SetUp() override {
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
        Basic::Log::LogManager::Instance().AddLogger(
            std::make_unique<corvane::testing::LogRecorder>(&logged));
        Reset();
        bus = Zur::IZurActService::GetInstance();
        // A fatal failure in SetUp keeps the test body from running, so tests use bus without a
        // null check.
        ASSERT_NE(bus, nullptr);
    }
    void TearDown() override { Reset(); }
    static void Reset() {
        Zur::IZurActService::ResetForTests();
        Zur::IZurUpEventService::ResetForTests();
        Zur::IZurContext::ResetAppContextForTests();
        RuvelCoroutine::ResetForTests();
        Corvane::Assets::Bootstrap::ResetForTests();
        RouterCore::Router::ResetRootForTests();
    }
    void Frames(int n = 1) { engine.RunFrames(n); }
    static std::int64_t Frame() { return engine::Time::FrameCount(); }

    // Declared before the engine and so destroyed after it; the recorder writes here through a
    // pointer.
    std::vector<corvane::testing::LoggedLine> logged;
    engine::Engine engine;
    Zur::IZurActService* bus = nullptr;
};

// Notes its start and, `frames` frames later, its end.
inline engine::Routine Waits(Trace* trace, std::string label, int frames) {
    // With frames = 3 and a start in frame 5 the trace gets "x start 5" and "x end 8"; with 0 both
    // notes fall in one step.
    trace->push_back(label + " start " + std::to_string(engine::Time::FrameCount()));
    for (int i = 0; i < frames; ++i) co_yield engine::NextFrame;
    trace->push_back(label + " end " + std::to_string(engine::Time::FrameCount()));
}

}  // namespace modulestest
