/*
 * Drives the reporter from end to end: acts go in on the act bus, and the events that come out are
 * caught by a fake log sink. A stub config supplies one activity row plus a level and a cost that
 * the scenario changes between acts. The setup order matters: the saved data must be loaded, and
 * the logger, config and reporter must be in place, before the first act is sent. The checks then
 * compare the captured events by position, so one missing or extra event would shift the rest.
 */
#include "activities/report/zur_activity_reporter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/logic/value.h"
#include "core/pattern/singleton_registry.h"
#include "core/routines/ruvel_coroutine.h"
#include "core/ruvel_storage/storage.h"
#include "engine/app_paths.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "launch/framework/bootstrap/bootstrap.h"
#include "modules/act/i_zur_act_service.h"
#include "modules/configs/interfaces/loop_bot_report_interfaces.h"
#include "remote_config/server_logs/server_log.h"
#include "testing/log_capture.h"
#include "testing/temp_dir.h"

namespace {

using namespace ZurActivityReport;
using namespace ZurActivityReportInterface;

// A copy of one logged event, kept so that the checks can run after the whole scenario has
// finished.
struct Event {
    std::string name;
    Logic::Dictionary values;
    // The event's own keys, before the common fields the ES sink appends.
    std::string Keys() const {
        std::string keys;
        for (const auto& entry : values) {
            // Stopping here works because the dictionary iterates in insertion order, which the
            // key lists checked below also depend on.
            if (entry.key == "ab_case_id_list") break;
            keys += (keys.empty() ? "" : ",") + entry.key;
        }
        return keys;
    }
    std::int32_t Int(const char* key) const { return Logic::Value::IntValue(values.Get(key)); }
    std::string Text(const char* key) const {
        // The dash stands in when no string comes back, so a check against real text fails with a
        // readable value.
        return Logic::Value::StringValue(values.Get(key)).value_or("-");
    }
};

class EventLog final : public Infrastructure::ServerLogs::IServerLog {
public:
    explicit EventLog(std::vector<Event>* seen) : seen_(seen) {}
    void DoLog(int platform, const std::string& name, Logic::Dictionary& values) override {
        // The platform is a bit mask, so an event sent to several sinks at once is still kept if
        // ES is among them.
        if (platform & Infrastructure::ServerLogs::ES) seen_->push_back({name, values});
    }
    void DoLog(int, const std::string&, float, Logic::Dictionary&) override {}

private:
    // Not owned: it points at the test's local vector, which has to outlive every DoLog call.
    std::vector<Event>* seen_;
};

class ReportConfig final : public engine::Component, public Gen::IZurActivityReportInterfaceConfig {
public:
    std::map<std::int32_t, ActivityReportConfig> BasicInfo() const override {
        // Only activity 11 has a row, so an act for another id, such as 99 below, must produce no
        // event.
        return {{11, {11, "Space Race", 1, std::string("race_model")}}};
    }
    std::int32_t CurLevel() const override { return level; }
    std::int32_t CurUserCost() const override { return cost; }
    std::int32_t level = 40;
    std::int32_t cost = 100;
};

TEST(ZurActivityReporter, EnumNamesInLowerSnakeCase) {
    struct Case {
        std::string name, snake;
    };
    for (const Case& c : {Case{"IconClick", "icon_click"}, Case{"TaskResult", "task_result"},
                          Case{"Timeout", "timeout"}, Case{"JoinTask", "join_task"}})
        EXPECT_EQ(ZurActivityReporter::ConvertEnumToLowercaseUnderscore(c.name), c.snake);
    EXPECT_EQ(ZurActivityReporter::EndReasonName(2), "timeout");
    EXPECT_EQ(ZurActivityReporter::ShowReasonName(0), "icon_click");
    EXPECT_EQ(ZurActivityReporter::PageTypeName(2), "task_result");
}

// The report interface's config is found once per process, so one scenario covers the module.
TEST(ZurActivityReporter, TheReportActsOfALoopBecomeEvents) {
    corvane::testing::TempDir temp{"activity-report"};
    engine::AppPaths::SetDataPath(temp.Path());
    RuvelStorage::Storage::ResetDefaultForTests();
    corvane::testing::LogCapture capture;
    engine::Engine engine;
    {
        // The module data loads on the store's thread.
        auto ready = std::make_shared<bool>(false);
        // The lambda takes its inputs as parameters because a coroutine keeps its parameters in
        // its own frame, while captures would die with the temporary lambda.
        RuvelCoroutine::StartCoroutine(
            [](engine::Routine wait, std::shared_ptr<bool> done) -> engine::Routine {
                co_yield std::move(wait);
                *done = true;
            }(App::Instance().Data()->WaitForReady(), ready));
        // The limit is real time, so a load that never completes fails at the assert below instead
        // of hanging the test.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!*ready && std::chrono::steady_clock::now() < limit) {
            engine.Tick(1.0 / 60.0);
            std::this_thread::yield();
        }
        ASSERT_TRUE(*ready);
    }
    std::vector<Event> events;
    Infrastructure::ServerLogs::ServerLog::AddLogger(std::make_unique<EventLog>(&events));
    auto* config = Corvane::Assets::Bootstrap::RootObject()->AddComponent<ReportConfig>();
    engine::GameObject::Create("ActivityReport")->AddComponent<ZurActivityReporter>();
    auto* bus = Zur::IZurActService::GetInstance();
    ASSERT_NE(bus, nullptr);
    auto send = [&](auto act) {
        bus->Act(std::move(act));
        // These frames let the handler get past its waits and finish; with overlapping handlers, a
        // collect could read the saved entry before the task begin had written it.
        engine.RunFrames(3);
    };

    send(Zur::ZurActActivityStart{11, 4, "shopping_race"});
    send(Zur::ZurActActivityTaskBegin{11, 4, 1, 3, ""});
    // The total restarts at 0 on task begin, so 1 + 2 + 3 gives the score_sum of 6 checked below.
    for (int n : {1, 2, 3}) send(Zur::ZurActActivityCollected{11, n});
    // Level and cost move between begin and end, so the end event must show differences: 46 - 40 =
    // 6 and 130 - 100 = 30.
    config->level = 46;
    config->cost = 130;
    send(Zur::ZurActActivityTaskEnd{11, 0, 1, 3, 0, 2, ""});
    send(Zur::ZurActActivityTaskBegin{11, 4, 1, 3, ""});
    send(Zur::ZurActActivityCollected{99, 5});                // no config row: nothing
    send(Zur::ZurActActivityTaskEnd{11, 4, 0, 3, 2, 0, ""});  // no task index: ignored
    send(Zur::ZurActActivityStart{11, 5, ""});
    send(Zur::ZurActActivityTaskBegin{11, 5, 1, 3, ""});
    send(Zur::ZurActActivityPageShow{11, 2, 0, 5, ""});

    std::vector<std::string> names;
    for (const auto& e : events) names.push_back(e.name);
    // Twelve acts give seven events. This has to be an ASSERT, since the indexed checks that
    // follow would read past the vector if there were fewer.
    ASSERT_EQ(names, (std::vector<std::string>{"activity_start", "activity_task_begin", "activity_task_end",
                                               "activity_task_begin", "activity_start", "activity_task_begin",
                                               "activity_page_show"}));
    EXPECT_EQ(events[0].Keys(), "name,classic,loop_id,activity_ui_type");
    EXPECT_EQ(events[0].Text("activity_ui_type"), "shopping_race");
    const Event& end = events[2];
    // No loop id and no rank: left out; no strategy version file: no bot strategy.
    EXPECT_EQ(
        end.Keys(),
        "name,classic,task_index,max_task_index,end_reason,level_sum,cost_sum,score_sum,task_play_count");
    EXPECT_EQ(end.Int("score_sum"), 6);
    EXPECT_EQ(end.Int("level_sum"), 6);
    EXPECT_EQ(end.Int("cost_sum"), 30);
    EXPECT_EQ(end.Text("end_reason"), "timeout");
    EXPECT_EQ(events[1].Int("task_play_count"), 1);
    EXPECT_EQ(events[3].Int("task_play_count"), 2);
    EXPECT_EQ(events[5].Int("task_play_count"), 1);  // a new loop starts the count again
    EXPECT_EQ(events[6].Text("page_type"), "task_result");
    EXPECT_EQ(events[6].Text("show_reason"), "icon_click");

    Infrastructure::ServerLogs::ServerLog::ResetForTests();
    Zur::IZurActService::ResetForTests();
    RuvelCoroutine::ResetForTests();
    QxLib::Basic::Pattern::ResetAllSingletonsForTests();
    engine::AppPaths::SetDataPath({});
}

}  // namespace
