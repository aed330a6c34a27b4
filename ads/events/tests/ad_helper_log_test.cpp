#include "ads/events/ad_helper_log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/log_capture.h"

namespace com::plovra::helper {
namespace {

std::vector<std::string>& Lines() {
    static std::vector<std::string> lines;
    return lines;
}
void Collect(AdHelperLogLevel level, const std::string& message) {
    Lines().push_back(std::to_string(static_cast<int>(level)) + ":" + message);
}

class AdHelperLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        AdHelperLog::ResetForTests();
        Lines().clear();
    }
    void TearDown() override { AdHelperLog::ResetForTests(); }

    static void WriteAll() {
        AdHelperLog::D("d");
        AdHelperLog::I("i");
        AdHelperLog::W("w");
        AdHelperLog::E("e");
    }
};

TEST_F(AdHelperLogTest, ASinkHearsItsLevelAndEveryLevelAbove) {
    struct Case {
        AdHelperLogLevel level;
        std::vector<std::string> heard;
    };
    const std::vector<Case> cases = {
        {AdHelperLogLevel::Debug, {"1:d", "2:i", "3:w", "4:e"}},
        {AdHelperLogLevel::Info, {"2:i", "3:w", "4:e"}},
        {AdHelperLogLevel::Warn, {"3:w", "4:e"}},
        {AdHelperLogLevel::Error, {"4:e"}},
        {AdHelperLogLevel::None, {}},
        {static_cast<AdHelperLogLevel>(0), {"1:d", "2:i", "3:w", "4:e"}},
        {static_cast<AdHelperLogLevel>(9), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.level));
        AdHelperLog::ResetForTests();
        Lines().clear();
        AdHelperLog::AddLogger(c.level, AdHelperLog::Logger::Of(&Collect));
        WriteAll();
        EXPECT_EQ(Lines(), c.heard);
        EXPECT_EQ(AdHelperLog::CanInfoLog(), c.heard.size() >= 3);
        EXPECT_EQ(AdHelperLog::CanWarnLog(), c.heard.size() >= 2);
    }
}

TEST_F(AdHelperLogTest, RemovingASinkTakesOneCopyFromEachLevel) {
    const auto sink = AdHelperLog::Logger::Of(&Collect);
    AdHelperLog::AddLogger(AdHelperLogLevel::Warn, sink);
    AdHelperLog::AddLogger(AdHelperLogLevel::Warn, sink);
    AdHelperLog::RemoveLogger(sink);
    WriteAll();
    EXPECT_EQ(Lines(), (std::vector<std::string>{"3:w", "4:e"}));
}

TEST_F(AdHelperLogTest, TheConsoleSinkIsInstalledOnceAndMovedOnlyByAnExplicitCall) {
    corvane::testing::LogCapture log;
    AdHelperLog::InitConsoleLogger(AdHelperLogLevel::Warn, true);
    AdHelperLog::InitConsoleLogger(AdHelperLogLevel::Info, true);  // automatic: ignored
    EXPECT_FALSE(AdHelperLog::CanInfoLog());
    AdHelperLog::InitConsoleLogger(AdHelperLogLevel::Info, false);
    EXPECT_TRUE(AdHelperLog::CanInfoLog());
    AdHelperLog::W("careful");
    AdHelperLog::I("note");
    int warnings = 0;
    int notes = 0;
    for (const auto& entry : log.Entries()) {
        if (entry.message == "Warn [AdEventHelper] careful") {
            ++warnings;
            EXPECT_EQ(entry.type, engine::LogType::Error);
        }
        if (entry.message == "Info [AdEventHelper] note") {
            ++notes;
            EXPECT_EQ(entry.type, engine::LogType::Info);
        }
    }
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(notes, 1);
}

TEST_F(AdHelperLogTest, AnIdIsNeverWrittenWhole) {
    const std::string id = "a1b2c3d4-0000-1111-2222-333344445555";
    const auto masked = AdHelperLog::MaskId(id);
    EXPECT_EQ(masked.find(id.substr(4)), std::string::npos);
    EXPECT_EQ(masked.rfind("a1b2", 0), 0u);
}

}  // namespace
}  // namespace com::plovra::helper
