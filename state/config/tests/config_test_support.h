#pragma once
// A fixture for the configuration tests: fresh facades and table source, and the error log
// recorded.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/log/log_manager.h"
#include "core/pattern/singleton_registry.h"
#include "testing/log/log_recorder.h"

namespace configtest {

class ConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
        Basic::Log::LogManager::Instance().AddLogger(
            std::make_unique<corvane::testing::LogRecorder>(&logged_));
    }
    void TearDown() override { QxLib::Basic::Pattern::ResetAllSingletonsForTests(); }

    // The fatal records whose message contains `part`.
    std::vector<corvane::testing::LoggedLine> Fatals(const std::string& part) const {
        std::vector<corvane::testing::LoggedLine> found;
        for (const auto& line : logged_)
            if (line.fatal && line.msg.find(part) != std::string::npos) found.push_back(line);
        return found;
    }
    std::size_t FatalCount() const {
        return static_cast<std::size_t>(
            std::count_if(logged_.begin(), logged_.end(), [](auto& l) { return l.fatal; }));
    }

    std::vector<corvane::testing::LoggedLine> logged_;
};

}  // namespace configtest
