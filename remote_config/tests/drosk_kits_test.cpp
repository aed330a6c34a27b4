// Record kits, the loop thread and the log-collector logger, from the producer to the batches
// a local collector receives.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/log/log_manager.h"
#include "core/platform/qx_preferences.h"
#include "engine/log.h"
#include "launch/framework/infrastructure/i_basic_dependent.h"
#include "remote_config/drosk/dk_loop_thread.h"
#include "remote_config/drosk/dk_record_kit.h"
#include "remote_config/drosk/es_logger.h"
#include "remote_config/drosk/mock_app_info.h"
#include "remote_config/drosk/qx_event_log_util.h"
#include "remote_config/server_logs/server_log.h"
#include "remote_config/tests/drosk_support.h"
#include "testing/files.h"
#include "testing/log_capture.h"

namespace {

using drosk_test::Json;
using Infrastructure::Drosk::EsLogger;
using Infrastructure::Drosk::ArchCode::DKLoopThread;
using Infrastructure::Drosk::ArchCode::QxEventLogUtil;
using Infrastructure::Drosk::ArchCode::Kits::DevErrorKit;
using Infrastructure::Drosk::ArchCode::Kits::HeaderDict;
using Infrastructure::Drosk::ArchCode::Kits::PmRecordKit;
using Infrastructure::Drosk::TmpMock::MockAppInfo;
using Infrastructure::ServerLogs::ServerLog;

const std::vector<std::string> kHead = {"platform",
                                        "app_version",
                                        "os_version",
                                        "country",
                                        "device_model",
                                        "device_type",
                                        "first_login_app_version",
                                        "first_login_time",
                                        "uid",
                                        "user_segment"};

std::vector<std::string> Keys(const Json& object) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : object.items()) keys.push_back(key);
    return keys;
}

class KitTest : public drosk_test::DroskTest {
protected:
    struct Batch {
        std::string url, key, content;
    };
    std::vector<Batch> batches;
    Infrastructure::Drosk::ArchCode::Kits::OnBatchUploadCallback Collect() {
        return [this](const std::string& url, const std::string& key, const HeaderDict*,
                      const std::string& content) {
            batches.push_back({url, key, content});
        };
    }
    static std::string Record(int n) { return Json{{"action", "e"}, {"n", n}}.dump(); }
};

TEST_F(KitTest, AnalyticsEventsGoOutInFullBatchesNewestFirstAfterTheHead) {
    PmRecordKit kit(settings);
    kit.Init();
    for (int n = 1; n < 20; ++n) kit.AddRecord(Record(n), Collect());
    EXPECT_TRUE(batches.empty());
    EXPECT_EQ(kit.Recorder()->RecordCount(), 19);
    kit.AddRecord(Record(20), Collect());
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(kit.Recorder()->RecordCount(), 0);
    EXPECT_EQ(batches[0].url, settings->url);
    EXPECT_EQ(batches[0].key, drosk_test::kSecret);

    const Json batch = Json::parse(batches[0].content);
    std::vector<std::string> keys = kHead;
    keys.push_back("events");
    EXPECT_EQ(Keys(batch), keys);
    ASSERT_EQ(batch["events"].size(), 20u);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(batch["events"][i]["n"], 20 - i);
    EXPECT_FALSE(batch["events"][0].contains("logtime"));
}

TEST_F(KitTest, FatalErrorsAreEachABatchOfTheirOwn) {
    DevErrorKit kit(settings);
    kit.Init();
    kit.AddRecord(Record(1), Collect());
    kit.AddRecord(Record(2), Collect());
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_EQ(kit.Recorder()->RecordCount(), 0);
    EXPECT_EQ(Json::parse(batches[1].content)["events"], Json::parse("[" + Record(2) + "]"));
}

TEST_F(KitTest, UploadImmediatelyBatchesWhateverIsHeld) {
    PmRecordKit kit(settings);
    kit.Init();
    kit.UploadImmediately(Collect());
    EXPECT_TRUE(batches.empty());
    for (int n = 1; n <= 7; ++n) kit.AddRecord(Record(n), Collect());
    kit.UploadImmediately(Collect());
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(Json::parse(batches[0].content)["events"].size(), 7u);
    EXPECT_EQ(kit.Recorder()->RecordCount(), 0);
}

TEST_F(KitTest, WithoutACollectorAddressRecordsAreDropped) {
    settings->url.clear();
    PmRecordKit kit(settings);
    kit.Init();
    kit.AddRecord(Record(1), Collect());
    kit.UploadImmediately(Collect());
    EXPECT_EQ(kit.Recorder()->RecordCount(), 0);
    EXPECT_TRUE(batches.empty());
}

// A damaged record file costs the records it held, never the kit: it is set aside with an error
// line and the kit records and batches again, on this start and the next.
TEST_F(KitTest, ADamagedRecordFileIsSetAsideAndTheKitRecordsAgain) {
    corvane::testing::LogCapture log;
    const auto path = Infrastructure::Drosk::ArchCode::DKUtils::GetFileRecordPath("PmKit");
    struct Damage {
        const char* name;
        std::string bytes;
    };
    const std::string shape("\x01\x00\x00\x04\x30\x75", 6);  // sign 1, 1024-byte slots, 30000 slots
    const Damage damages[] = {
        // A record count below zero.
        {"counters", shape + std::string("\xff\xff\x00\x00\x00\x00\x00\x00\x00\x00", 10)},
        // Three records in slots 0 to 2, the file cut inside the second.
        {"truncated",
         shape + std::string("\x03\x00\x00\x00\x03\x00\x00\x00\x00\x00", 10) + std::string(1500, 'x')},
    };
    for (const auto& damage : damages) {
        SCOPED_TRACE(damage.name);
        batches.clear();
        const std::size_t errors = log.Count(engine::LogType::Error);
        dir.Write(path.lexically_relative(dir.Path()), damage.bytes);
        for (int start = 0; start < 2; ++start) {
            PmRecordKit kit(settings);
            kit.Init();
            ASSERT_NE(kit.Recorder(), nullptr);
            for (int i = 0; i < 10; ++i) kit.AddRecord(Record(start * 10 + i), Collect());
        }
        ASSERT_EQ(batches.size(), 1u);
        EXPECT_EQ(Json::parse(batches[0].content)["events"].size(), 20u);
        EXPECT_EQ(corvane::testing::ReadFile(path.string() + ".bad"), damage.bytes);
        EXPECT_EQ(log.Count(engine::LogType::Error), errors + 1);
    }
}

TEST_F(KitTest, UserSegmentIsDrawnOnceAndKept) {
    const std::int32_t segment = MockAppInfo::GetUserSegment();
    EXPECT_GE(segment, 0);
    EXPECT_LE(segment, 9999);
    Reset();  // as a new start: read back from disk
    EXPECT_EQ(MockAppInfo::GetUserSegment(), segment);
    EXPECT_EQ(QxFramework::QxPreferences::GetInt(MockAppInfo::KeyUserSegment), segment);
}

// Through the loop thread to the collector.
class LoopTest : public drosk_test::DroskTest {
protected:
    void Start(int batchCount) {
        settings->batchCount = batchCount;
        DKLoopThread::Instance().Init(settings);
    }
    // The events of every batch received so far, in order.
    std::vector<Json> Events(std::size_t requests) {
        std::vector<Json> events;
        for (const Json& batch : Batches(requests))
            for (const Json& e : batch["events"]) events.push_back(e);
        return events;
    }
};

TEST_F(LoopTest, FanOutEventsReachTheCollectorWithTheCommonFields) {
    Start(2);
    Logic::Dictionary param{{"level", 12}, {"ua_media", "mine"}};
    ServerLog::Log(Infrastructure::ServerLogs::ES, "level_end", param);
    ServerLog::Log(Infrastructure::ServerLogs::ES, "level_begin", Logic::Dictionary{{"level", 13}});
    const auto events = Events(1);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(Keys(events[1]),
              (std::vector<std::string>{"level", "ua_media", "ab_case_id_list", "ua_campaign", "ua_adset",
                                        "action", "log_time", "event_id"}));
    EXPECT_EQ(events[1]["action"], "level_end");
    EXPECT_EQ(events[1]["ua_media"], "af_initializing");
    EXPECT_EQ(events[0]["action"], "level_begin");
    EXPECT_NE(events[0]["event_id"], events[1]["event_id"]);
    EXPECT_EQ(events[0]["log_time"].get<std::string>().size(),
              std::string("2026-01-01T00:00:00.000Z").size());
}

TEST_F(LoopTest, LaunchEventsAreSentAtOnce) {
    Start(20);
    ServerLog::Log(Infrastructure::ServerLogs::ES, "level_end");
    ServerLog::Log(Infrastructure::ServerLogs::ES, "launch_total_time");
    const auto events = Events(1);
    ASSERT_EQ(events.size(), 2u);  // one request: "level_end" waited for the batch
    EXPECT_EQ(events[0]["action"], "launch_total_time");
    EXPECT_EQ(server.RequestCount("/collect"), 1);
}

TEST_F(LoopTest, PausedRecordsWaitAndRunInOrderAfterTheResume) {
    Start(2);
    auto& loop = DKLoopThread::Instance();
    loop.PauseLoopThread();
    PmRecordKit::Log("first", {});
    PmRecordKit::Log("second", {});
    loop.ResumeLoopThread();
    PmRecordKit::Log("third", {});  // wakes the loop
    PmRecordKit::UploadImmediately();
    const auto events = Events(2);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0]["action"], "second");
    EXPECT_EQ(events[1]["action"], "first");
    EXPECT_EQ(events[2]["action"], "third");
}

TEST_F(LoopTest, WithNoCollectorReachableBatchesStayQueued) {
    settings->url = "http://127.0.0.1:1/collect";
    Start(1);
    PmRecordKit::Log("kept", {});
    auto* queue = DKLoopThread::Instance().Uploader()->Recorder();
    ASSERT_NE(queue, nullptr);
    EXPECT_TRUE(corvane::testing::Eventually(
        [&] { return queue->RecordCount() == 1 && !DKLoopThread::Instance().Uploader()->IsUploading(); }));
    EXPECT_EQ(server.RequestCount("/collect"), 0);
}

TEST_F(LoopTest, UnknownKitsAndDuplicateKitsAreRefused) {
    Start(2);
    DKLoopThread::Instance().AddRecordMsg("NoSuchKit", Logic::Dictionary{});
    EXPECT_THROW(DKLoopThread::Instance().AddKit(std::make_shared<PmRecordKit>(settings)),
                 std::invalid_argument);
    ASSERT_TRUE(corvane::testing::Eventually([&] { return !lines.empty(); }));
    EXPECT_EQ(lines[0].msg, "ArchDrosk - Loop出错, AddRecordMsg");
    EXPECT_EQ(lines[0].level, "P1");
}

TEST_F(LoopTest, BeforeInitRecordsAreLost) {
    PmRecordKit::Log("early", {});
    EXPECT_FALSE(DKLoopThread::Instance().Started());
    Start(1);
    PmRecordKit::Log("late", {});
    const auto events = Events(1);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["action"], "late");
}

struct FlagsCase {
    const char* name;
    int flags;
    bool recorded;
};

void PrintTo(const FlagsCase& c, std::ostream* os) {
    *os << c.name;
}

class AppActionFlags : public LoopTest, public ::testing::WithParamInterface<FlagsCase> {};

TEST_P(AppActionFlags, OnlyTheEsBitRecords) {
    Start(1);
    QxEventLogUtil::LogAppAction("brindex_init", GetParam().flags, Logic::Dictionary{{"k", "v"}});
    PmRecordKit::Log("marker", {});
    const auto events = Events(GetParam().recorded ? 2 : 1);
    ASSERT_EQ(events.size(), GetParam().recorded ? 2u : 1u);
    if (GetParam().recorded) {
        EXPECT_EQ(events[0]["k"], "v");
    }
}

INSTANTIATE_TEST_SUITE_P(Flags, AppActionFlags,
                         ::testing::Values(FlagsCase{"flurry_only", 4, false}, FlagsCase{"es", 1, true},
                                           FlagsCase{"es_and_flurry", 5, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoopTest, AppActionListsPairTheirTextsAndReportAnOddCount) {
    Start(1);
    QxEventLogUtil::LogAppAction("odd", QxEventLogUtil::PLATFORM_ES,
                                 std::vector<std::string>{"a", "1", "dangling"});
    const auto events = Events(1);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["a"], "1");
    EXPECT_FALSE(events[0].contains("dangling"));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].msg, "ArchDrosk - The count of params should be even number!");
}

class FakeDependent final : public Basic::Launch::IBasicDependent {
public:
    std::int64_t GetAvailableDisk() override { return 512; }
    Logic::Dictionary GetDevCommonField() override { return Logic::Dictionary{{"dev_field", "d"}}; }
};

TEST_F(LoopTest, FatalReportsAndEngineExceptionsBecomeFatalErrorRecords) {
    Start(20);
    auto owned = std::make_unique<EsLogger>(std::make_shared<FakeDependent>());
    EsLogger* logger = owned.get();
    logger->DoInit();
    Basic::Log::LogManager::Instance().AddLogger(std::move(owned));

    Basic::Log::LogManager::LogFatal("no module");
    Basic::Log::LogManager::LogFatal("Disk full. Path /data", nullptr, "IO", "P1");
    Basic::Log::LogManager::LogFatal("Disk full. Path /data again", nullptr, "IO", "P1");  // not recorded
    engine::Debug::LogError("an error entry");                                             // not recorded
    engine::Debug::LogException(
        std::make_exception_ptr(std::runtime_error("Handled?module=TaskQueue&ex_msg=line one\nline two")));
    engine::Debug::LogException(std::make_exception_ptr(std::runtime_error("plain failure")));
    Basic::Log::LogManager::LogFatal("with empty module", nullptr, "", "P3");

    const auto events = Events(5);
    ASSERT_EQ(events.size(), 5u);
    for (const Json& e : events) {
        EXPECT_EQ(e["action"], "fatal_error");
        EXPECT_EQ(e["dev_field"], "d");
        EXPECT_EQ(Keys(e).front(), "dev_field");
    }
    EXPECT_EQ(events[0]["module"], "Unknown");
    EXPECT_EQ(events[0]["msg"], "no module");
    EXPECT_EQ(events[1]["module"], "IO");
    EXPECT_EQ(events[1]["msg"], "AvailableDisk:512MB  IO - Disk full. Path /data");
    EXPECT_EQ(events[1]["fatal_level"], "P1");
    EXPECT_EQ(events[2]["module"], "TaskQueue");
    EXPECT_EQ(events[2]["msg"], "line one\nline two");
    EXPECT_EQ(events[2]["fatal_level"], "P1");
    EXPECT_EQ(events[3]["module"], "Unhandled");
    EXPECT_EQ(events[3]["msg"].get<std::string>().rfind("Unhandled-plain failure", 0), 0u);
    EXPECT_EQ(events[3]["fatal_level"], "P0");
    EXPECT_EQ(events[4]["module"], "Unknown");
    EXPECT_EQ(events[4]["msg"], " - with empty module");
    EXPECT_EQ(server.RequestCount("/collect"), 5);
}

}  // namespace
