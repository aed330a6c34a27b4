// The developer log check screen: its buttons and the order of its all-in-one run, on the
// engine's manual clock.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/log/log_manager.h"
#include "core/pattern/singleton_registry.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "remote_config/drosk/log_tests.h"
#include "testing/log/log_recorder.h"

namespace {

using Basic::Log::LogTests;

// Loads the log checks scene into a fresh engine and catches every logged line in lines. The tests
// press a button by calling its onClick and then compare the fatal reports.
class LogTestsScreen : public ::testing::Test {
protected:
    void SetUp() override {
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
        Basic::Log::LogManager::Instance().AddLogger(std::make_unique<corvane::testing::LogRecorder>(&lines));
        engine = std::make_unique<::engine::Engine>();
        Basic::Log::RegisterLogTestsScene(engine->Scenes());
        engine->Scenes().LoadScene(Basic::Log::LogTestsSceneName);
        // Two frames let the loaded scene come up before a test looks for its buttons.
        engine->RunFrames(2);
    }
    void TearDown() override {
        // The engine goes before the singletons its scene may still use. The recorder writes
        // through a pointer to lines, which as a member outlives both.
        engine.reset();
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
    }

    ::engine::ui::Button& ButtonNamed(const std::string& name) {
        ::engine::GameObject* canvas = nullptr;
        for (auto* screen : engine->Scenes().ActiveScene()->Root(0)->GetComponentsInChildren<LogTests>()) {
            canvas = screen->GetGameObject();
            EXPECT_EQ(screen->BoundCount(), 6);
        }
        EXPECT_NE(canvas, nullptr);
        ::engine::GameObject* child = canvas->FindChild(name);
        EXPECT_NE(child, nullptr) << name;
        return *child->GetComponent<::engine::ui::Button>();
    }

    // Keeps the fatal lines only and flattens each to message|module|level|exception, with - for a
    // missing module and nothing after the last bar when there was no exception.
    std::vector<std::string> Reports() const {
        std::vector<std::string> out;
        for (const auto& line : lines)
            if (line.fatal)
                out.push_back(line.msg + "|" + line.module.value_or("-") + "|" + line.level + "|" +
                              (line.exception ? corvane::testing::WhatOf(line.exception) : ""));
        return out;
    }

    std::vector<corvane::testing::LoggedLine> lines;
    std::unique_ptr<::engine::Engine> engine;
};

const std::string kFatal = "Log - Fatal Error|Log|P3|";
// The message ends after the dash; the exception's own text stands in the last field.
const std::string kException = "Log - |Log|P3|Test Log - Unhandled Exception";

TEST_F(LogTestsScreen, ButtonsMakeTheirReports) {
    ButtonNamed("Info").onClick();
    ButtonNamed("LongText").onClick();
    // Info and LongText log nothing fatal, so neither shows up in Reports.
    EXPECT_TRUE(Reports().empty());
    ButtonNamed("FatalError").onClick();
    ButtonNamed("Exception").onClick();
    EXPECT_EQ(Reports(), (std::vector<std::string>{kFatal, kException}));
}

TEST_F(LogTestsScreen, OneForAllRunsTheChecksThreeSecondsApartAfterThreeSeconds) {
    ButtonNamed("OneForAll").onClick();
    // Each wait may end a frame late: the checks are looked at half-way between their times.
    engine->RunFrames(45, 0.1);  // 4.5 s: only the information check has run
    EXPECT_TRUE(Reports().empty());
    engine->RunFrames(30, 0.1);  // 7.5 s
    // The fatal check is due at 6 s and the exception check at 9 s, so 7.5 s shows one without the
    // other.
    EXPECT_EQ(Reports(), std::vector<std::string>{kFatal});
    engine->RunFrames(30, 0.1);  // 10.5 s
    EXPECT_EQ(Reports(), (std::vector<std::string>{kFatal, kException}));
}

}  // namespace
