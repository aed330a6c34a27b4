#pragma once
// Shared fixture: a fresh engine per test and a capture of the engine log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/time.h"
#include "testing/log_capture.h"

namespace engine::testing {

class EngineTest : public ::testing::Test {
protected:
    corvane::testing::LogCapture log;
    std::vector<std::string> trace;  // outlives the engine, so teardown callbacks may still write it
    Engine engine;

    // A bare behaviour to host routines.
    struct Host : Behaviour {};
    Host* MakeHost(const std::string& name = "host") {
        return GameObject::Create(name)->AddComponent<Host>();
    }
};

}  // namespace engine::testing
