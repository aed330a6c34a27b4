/*
 * Puts the process-wide state that analytics depends on (data path, preferences, app info, clock,
 * tables, loggers) into a known condition before each test and resets it afterwards. An event sent
 * through ServerLog reaches the sink, which appends it to a vector that the fixture shares, and
 * EventNames reads it back by platform mask. Game values come from CSV text that a test sets on
 * the installed table source, so a test sets its values first and triggers the event after.
 */
#pragma once
// A data folder and preferences of the test's own, an engine on the manual clock, and a sink
// that records the names and platforms of the analytics events.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/logic/object.h"
#include "core/pattern/singleton_registry.h"
#include "core/platform/date_time_utils.h"
#include "core/platform/qx_f_app_info.h"
#include "core/platform/qx_ids.h"
#include "engine/app_paths.h"
#include "engine/engine.h"
#include "engine/platform/preferences.h"
#include "remote_config/server_logs/i_server_log.h"
#include "remote_config/server_logs/server_log.h"
#include "state/config/client_config.h"
#include "state/config/csv_table_source.h"
#include "testing/log_capture.h"
#include "testing/temp_dir.h"

namespace analyticstest {

struct Event {
    int mask = 0;
    std::string name;
    Logic::Dictionary param;
};

class RecordingSink final : public Infrastructure::ServerLogs::IServerLog {
public:
    explicit RecordingSink(std::shared_ptr<std::vector<Event>> seen) : seen_(std::move(seen)) {}
    void DoLog(int platform, const std::string& eventName, Logic::Dictionary& param) override {
        seen_->push_back({platform, eventName, param});
    }
    // The float is dropped: an event sent with a value is recorded like one without.
    void DoLog(int platform, const std::string& eventName, float, Logic::Dictionary& param) override {
        DoLog(platform, eventName, param);
    }

private:
    // Shared with the fixture because ServerLog owns the sink through a unique_ptr; the recorded
    // events stay readable after ServerLog has dropped it.
    std::shared_ptr<std::vector<Event>> seen_;
};

class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::AppPaths::SetDataPath(temp.Path());
        engine::Preferences::ResetForTests();
        QxFramework::QxFAppInfo::ResetForTests();
        QxFramework::DateTimeUtils::SetUtcNowForTests(kT0);
        // With a zero offset, local time equals UTC, so results do not depend on the machine's
        // time zone.
        QxFramework::DateTimeUtils::SetLocalOffsetForTests(std::chrono::seconds(0));
        tables = Corvane::Config::CsvTableSource::Install();
        Infrastructure::ServerLogs::ServerLog::ResetForTests();
        Infrastructure::ServerLogs::ServerLog::AddLogger(std::make_unique<RecordingSink>(events));
    }
    void TearDown() override {
        Infrastructure::ServerLogs::ServerLog::ResetForTests();
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
        Corvane::Config::ClientConfig::ResetForTests();
        QxFramework::QxIDs::ResetForTests();
        QxFramework::QxFAppInfo::ResetForTests();
        QxFramework::DateTimeUtils::ResetClockForTests();
        engine::Preferences::ResetForTests();
        // The data path is cleared last, so the resets above still run with the test's folder set.
        engine::AppPaths::SetDataPath({});
    }

    // The names of the events sent with exactly this platform mask, in order.
    std::vector<std::string> EventNames(int mask) const {
        std::vector<std::string> names;
        for (const auto& e : *events)
            if (e.mask == mask) names.push_back(e.name);
        return names;
    }
    // One client game value, the same for every user group.
    void SetClientGameValue(const std::string& key, const std::string& value) {
        std::string row = key;
        // Five copies fill the five columns after Key: key "k" with value "7" gives "k,7,7,7,7,7".
        // The value goes in unquoted, so it must hold no comma or line break.
        for (int i = 0; i < 5; ++i) row += "," + value;
        tables->SetTableText("config_client_game", "Key,Value,U0_0,U1_0,U2_0,U0_2\n-\n-\n" + row + "\n");
    }

    // 2026-03-10 12:00:00 UTC.
    static constexpr std::int64_t kT0 = 1773144000000;

    // Members are destroyed in reverse order, so the engine goes before the temporary folder and
    // the log goes last.
    corvane::testing::LogCapture log;
    corvane::testing::TempDir temp{"analytics"};
    engine::Engine engine;
    std::shared_ptr<Corvane::Config::CsvTableSource> tables;
    std::shared_ptr<std::vector<Event>> events = std::make_shared<std::vector<Event>>();
};

}  // namespace analyticstest
