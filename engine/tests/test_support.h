#pragma once
// Shared fixture: a fresh engine per test and a capture of the engine log.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/time.h"

namespace engine::testing {

class LogCapture {
public:
    LogCapture() {
        Debug::SetConsoleOutput(false);
        token_ = Debug::AddListener([this](const LogEntry& e) {
            std::lock_guard lock(mutex_);
            entries_.push_back(e);
        });
    }
    ~LogCapture() {
        Debug::RemoveListener(token_);
        Debug::SetConsoleOutput(true);
    }
    std::vector<LogEntry> Entries() const {
        std::lock_guard lock(mutex_);
        return entries_;
    }
    std::size_t Count(LogType type) const {
        std::size_t n = 0;
        for (auto& e : Entries()) n += e.type == type;
        return n;
    }

private:
    mutable std::mutex mutex_;
    std::vector<LogEntry> entries_;
    std::size_t token_;
};

class EngineTest : public ::testing::Test {
protected:
    LogCapture log;
    std::vector<std::string> trace;  // outlives the engine, so teardown callbacks may still write it
    Engine engine;

    // A bare behaviour to host routines.
    struct Host : Behaviour {};
    Host* MakeHost(const std::string& name = "host") {
        return GameObject::Create(name)->AddComponent<Host>();
    }
};

}  // namespace engine::testing
