// The uploader against a local log collector: request forms, protection of the bodies, the
// retry limits by status, and what happens without a network.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "engine/log.h"
#include "remote_config/drosk/dk_record_uploader.h"
#include "remote_config/drosk/dk_utils.h"
#include "remote_config/tests/drosk_support.h"
#include "testing/log_capture.h"

namespace {

using drosk_test::Json;
using drosk_test::kSecret;
using Infrastructure::Drosk::ArchCode::DKRecordUploader;
using Infrastructure::Drosk::ArchCode::DKUtils;
using Infrastructure::Drosk::ArchCode::Kits::HeaderDict;

constexpr const char* kAbKey = "ab-signing-key";

struct Outcome {
    bool success;
    std::string msg;
};

class UploaderTest : public drosk_test::DroskTest {
protected:
    void SetUp() override {
        DroskTest::SetUp();
        uploader = std::make_shared<DKRecordUploader>(settings, [](const std::string& tag) {
            if (tag == "AbTestKit") return std::string(kAbKey);
            if (tag == "PmKit" || tag == "DevErrorKit") return std::string(kSecret);
            return std::string();
        });
        uploader->Init();
    }
    void TearDown() override {
        EXPECT_TRUE(corvane::testing::Eventually([&] { return !uploader->IsUploading(); }));
        DroskTest::TearDown();
    }

    void Add(const std::string& content, const std::string& tag = "PmKit",
             const std::string& path = "/collect", const HeaderDict* headers = nullptr) {
        uploader->AddUploadItem(server.Url(path), "key", headers, content, tag);
    }

    // One attempt, waited for.
    Outcome Attempt() {
        const int before = outcomes.Get();
        uploader->TryUploadNext([this](bool ok, const std::string& msg) {
            {
                std::lock_guard guard(lock);
                seen.push_back({ok, msg});
            }
            outcomes.Add();
        });
        EXPECT_TRUE(outcomes.WaitFor(before + 1));
        std::lock_guard guard(lock);
        return seen.back();
    }

    std::vector<std::string> FatalMessages() const {
        std::vector<std::string> messages;
        for (const auto& line : lines)
            if (line.fatal && line.module == "ArchDrosk") messages.push_back(line.msg + "|" + line.level);
        return messages;
    }

    std::shared_ptr<DKRecordUploader> uploader;
    corvane::testing::Counter outcomes;
    std::mutex lock;
    std::vector<Outcome> seen;
};

TEST_F(UploaderTest, EventBatchesGoEncryptedWithAFreshTokenAndTheKitsHeaders) {
    const HeaderDict headers{{"X-Kit", "pm"}, {"X-Empty", ""}};
    Add(R"({"events":[1]})", "PmKit", "/collect", &headers);
    Add(R"({"events":[2]})");
    EXPECT_TRUE(Attempt().success);
    EXPECT_TRUE(Attempt().success);

    const auto requests = server.Requests("/collect");
    ASSERT_EQ(requests.size(), 2u);
    const std::regex guid("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
    for (const auto& r : requests) {
        EXPECT_EQ(r.method, "POST");
        EXPECT_EQ(r.Header("Content-Type"), "application/json; charset=utf-8");
        EXPECT_TRUE(std::regex_match(r.Header("X-Vesk-Token"), guid)) << r.Header("X-Vesk-Token");
        for (const auto& [name, value] : r.headers) EXPECT_NE(name, "X-Empty");
    }
    EXPECT_EQ(DKUtils::GetAESDecryptString(requests[0].body, kSecret), R"({"events":[1]})");
    EXPECT_EQ(DKUtils::GetAESDecryptString(requests[1].body, kSecret), R"({"events":[2]})");
    EXPECT_EQ(requests[0].Header("X-Kit"), "pm");
    EXPECT_EQ(requests[1].Header("X-Kit"), "");
    EXPECT_NE(requests[0].Header("X-Vesk-Token"), requests[1].Header("X-Vesk-Token"));
}

// The form's values are percent-encoded: a "&", "+" or "%" in the content reaches the collector
// as it was signed.
TEST_F(UploaderTest, AbActionBatchesGoAsASignedForm) {
    const std::string content = R"([{"a":"x y","b":"1+1=2&c=d","p":"100%"}])";
    Add(content, "AbTestKit");
    EXPECT_TRUE(Attempt().success);
    const auto requests = server.Requests("/collect");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Header("Content-Type"), "application/x-www-form-urlencoded; charset=utf-8");
    EXPECT_EQ(requests[0].Header("X-Vesk-Token"), "");
    using Fields = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(drosk_test::FormFields(requests[0].body),
              (Fields{{"object", content},
                      {"title", DKUtils::GetEncryptHsa256String(kAbKey, content)},
                      {"title_index", "6"}}));
}

TEST(DroskCrypto, KnownAnswers) {
    EXPECT_EQ(DKUtils::GetEncryptContent("0123456789abcdef", R"({"a":1})"), "4Bu2yOikMUYfFkhodEsv7w==");
    EXPECT_EQ(DKUtils::GetAESDecryptString("4Bu2yOikMUYfFkhodEsv7w==", "0123456789abcdef"), R"({"a":1})");
    EXPECT_EQ(DKUtils::GetEncryptHsa256String("key", "The quick brown fox jumps over the lazy dog"),
              "f7bc83f430538424b13298e6aa6fb143ef4d59a14946175997479dbc2d1a3cd8");
    const std::string longKey(32, 'k');
    EXPECT_EQ(DKUtils::GetAESDecryptString(DKUtils::GetEncryptContent(longKey, "€ text"), longKey), "€ text");
    EXPECT_THROW(DKUtils::GetEncryptContent("short", "x"), std::invalid_argument);
    EXPECT_THROW(DKUtils::GetAESDecryptString("not base64!", kSecret), std::runtime_error);
    EXPECT_THROW(DKUtils::GetAESDecryptString("4Bu2yOikMUYfFkhodEsv7w==", "fedcba9876543210"),
                 std::runtime_error);
}

struct StatusCase {
    const char* name;
    int status;
    int sends;  // in all, until the item is gone
};

void PrintTo(const StatusCase& c, std::ostream* os) {
    *os << c.name;
}

class UploadStatus : public UploaderTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(UploadStatus, FailedItemsAreRetriedAtTheTailUpToTheStatusLimit) {
    server.Serve("/failing", drosk_test::Reply(GetParam().status, "no"));
    Add("payload", "PmKit", "/failing");
    Add("behind");
    // The first failure puts the item behind "behind", which goes out next.
    EXPECT_FALSE(Attempt().success);
    EXPECT_TRUE(Attempt().success);
    EXPECT_EQ(server.RequestCount("/collect"), 1);
    while (uploader->Recorder()->RecordCount() > 0) EXPECT_FALSE(Attempt().success);
    EXPECT_EQ(server.RequestCount("/failing"), GetParam().sends);
    EXPECT_EQ(FatalMessages().size(), static_cast<std::size_t>(GetParam().sends));
}

INSTANTIATE_TEST_SUITE_P(Statuses, UploadStatus,
                         ::testing::Values(StatusCase{"bad_request_once", 400, 1},
                                           StatusCase{"not_found_four_times", 404, 4},
                                           StatusCase{"client_error_499_four_times", 499, 4},
                                           StatusCase{"unavailable_seven_times", 503, 7}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DroskRetryCount, ByStatus) {
    EXPECT_EQ(DKRecordUploader::GetRetryCount(400), 0);
    EXPECT_EQ(DKRecordUploader::GetRetryCount(404), 2);
    EXPECT_EQ(DKRecordUploader::GetRetryCount(499), 2);
    EXPECT_EQ(DKRecordUploader::GetRetryCount(500), 5);
    EXPECT_EQ(DKRecordUploader::GetRetryCount(503), 5);
}

TEST_F(UploaderTest, FailureReportsNameTheStatusAndOnlyEventBatchesCarryTheirContent) {
    server.Serve("/bad", drosk_test::Reply(400, "bad"));
    Add("pm-content", "PmKit", "/bad");
    EXPECT_EQ(Attempt().msg, "bad");
    EXPECT_EQ(FatalMessages(), std::vector<std::string>{"ArchDrosk - drosk-上传失败：BadRequest-" +
                                                        server.Url("/bad") + "pm-content|P2"});

    // A failed fatal-error batch is no new fatal error (it would fail and report again without end).
    corvane::testing::LogCapture capture;
    Add("dev-content", "DevErrorKit", "/bad");
    EXPECT_FALSE(Attempt().success);
    EXPECT_EQ(FatalMessages().size(), 1u);
    bool logged = false;
    for (const auto& entry : capture.Entries())
        logged |= entry.type == engine::LogType::Error &&
                  entry.message == "drosk-上传失败：BadRequest-" + server.Url("/bad");
    EXPECT_TRUE(logged);
}

TEST_F(UploaderTest, AForbiddenAnswerCountsAsDoneWhenItDecryptsWithTheSecret) {
    server.Serve("/sealed", drosk_test::Reply(403, DKUtils::GetEncryptContent(kSecret, "blocked")));
    server.Serve("/garbled", drosk_test::Reply(403, "plain text"));
    Add("one", "PmKit", "/sealed");
    Add("two", "PmKit", "/garbled");
    EXPECT_TRUE(Attempt().success);
    EXPECT_FALSE(Attempt().success);
    EXPECT_EQ(uploader->Recorder()->RecordCount(), 0);  // answered: not put back
    EXPECT_TRUE(FatalMessages().empty());
}

TEST_F(UploaderTest, WithoutANetworkTheItemWaitsAtTheTail) {
    uploader->AddUploadItem("http://127.0.0.1:1/collect", "key", nullptr, "offline", "PmKit");
    Add("online");
    EXPECT_FALSE(Attempt().success);
    EXPECT_EQ(uploader->Recorder()->RecordCount(), 2);
    EXPECT_TRUE(Attempt().success);  // "online" had moved to the front
    EXPECT_EQ(uploader->Recorder()->FetchRecord(5, false)->size(), 1u);
    EXPECT_FALSE(Attempt().success);
    EXPECT_EQ(uploader->Recorder()->RecordCount(), 1);  // put back again, without limit
    EXPECT_TRUE(FatalMessages().empty());
}

TEST_F(UploaderTest, AnAttemptWhileOneIsInFlightOrOnAnEmptyQueueReportsNothing) {
    uploader->TryUploadNext([this](bool, const std::string&) { outcomes.Add(); });
    EXPECT_FALSE(uploader->IsUploading());  // empty queue: over at once, nothing reported

    corvane::testing::CannedReply stalled = drosk_test::Reply(200, "late");
    stalled.stallAfterBytes = 0;
    server.Serve("/slow", stalled);
    Add("first", "PmKit", "/slow");
    Add("second");
    uploader->TryUploadNext([this](bool, const std::string&) { outcomes.Add(); });
    EXPECT_TRUE(corvane::testing::Eventually([&] { return server.RequestCount("/slow") == 1; }));
    uploader->TryUploadNext([this](bool, const std::string&) { outcomes.Add(); });
    server.ReleaseStalls();
    EXPECT_TRUE(outcomes.WaitFor(1));
    EXPECT_TRUE(corvane::testing::Eventually([&] { return !uploader->IsUploading(); }));
    EXPECT_EQ(outcomes.Get(), 1);
    EXPECT_EQ(server.RequestCount("/collect"), 0);
    EXPECT_EQ(uploader->Recorder()->RecordCount(), 1);
}

// What a kill while a request is out leaves on the disk (every queue change goes straight to the
// file): the item, still first, and sent after the next start.
TEST_F(UploaderTest, AnItemLeavesTheQueueOnlyWhenItsUploadIsAnswered) {
    corvane::testing::CannedReply stalled = drosk_test::Reply(200, "late");
    stalled.stallAfterBytes = 0;
    server.Serve("/slow", stalled);
    Add("in flight", "PmKit", "/slow");
    Add("behind");
    const auto onDisk = [] {
        Infrastructure::Drosk::ArchCode::FileRecordQueue queue(
            DKUtils::GetFileRecordPath("upload"), DKRecordUploader::kRecordSize, DKRecordUploader::kCount);
        std::vector<std::string> contents;
        if (auto items = queue.FetchRecord(5, false))
            for (const auto& item : *items) contents.push_back(Json::parse(item)["content"]);
        return contents;
    };
    uploader->TryUploadNext([this](bool, const std::string&) { outcomes.Add(); });
    ASSERT_TRUE(corvane::testing::Eventually([&] { return server.RequestCount("/slow") == 1; }));
    EXPECT_EQ(onDisk(), (std::vector<std::string>{"in flight", "behind"}));

    server.ReleaseStalls();
    EXPECT_TRUE(outcomes.WaitFor(1));
    EXPECT_TRUE(corvane::testing::Eventually([&] { return !uploader->IsUploading(); }));
    EXPECT_EQ(onDisk(), std::vector<std::string>{"behind"});
}

struct MissingCase {
    const char* name;
    const char* url;
    const char* key;
    const char* content;
    const char* error;
};

void PrintTo(const MissingCase& c, std::ostream* os) {
    *os << c.name;
}

class MissingPart : public UploaderTest, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(MissingPart, AddsNoItem) {
    corvane::testing::LogCapture capture;
    uploader->AddUploadItem(GetParam().url, GetParam().key, nullptr, GetParam().content, "PmKit");
    EXPECT_EQ(uploader->Recorder()->RecordCount(), 0);
    ASSERT_EQ(capture.Count(engine::LogType::Error), 1u);
    EXPECT_EQ(capture.Entries().back().message,
              std::string("temp_error drosk-写入上传项失败:") + GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(Parts, MissingPart,
                         ::testing::Values(MissingCase{"url", "", "k", "c", "drosk上传url为空"},
                                           MissingCase{"key", "http://x", "", "c", "drosk上传key为空"},
                                           MissingCase{"content", "http://x", "k", "",
                                                       "drosk上传content为空"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UploaderTest, ItemsLeftAtExitAreSentAfterTheNextStart) {
    Add("left over");
    uploader.reset();
    uploader =
        std::make_shared<DKRecordUploader>(settings, [](const std::string&) { return std::string(kSecret); });
    uploader->Init();
    EXPECT_TRUE(Attempt().success);
    EXPECT_EQ(DKUtils::GetAESDecryptString(server.Requests("/collect").at(0).body, kSecret), "left over");
}

using DroskCombine = drosk_test::DroskTest;

TEST_F(DroskCombine, NewestFirstAfterTheHeadAndBrokenRecordsLeftOut) {
    const auto item = [](const std::string& content) {
        return Json{{"logtime", "2026-01-01T00:00:00Z"}, {"content", content}}.dump();
    };
    const std::string batch = DKUtils::CombineRecords(
        Logic::Dictionary{{"platform", "android"}}, "events",
        {item(R"({"n":1})"), item("{broken"), item(R"({"n":2})"), item(R"({"n":3})")});
    EXPECT_EQ(batch, R"({"platform":"android","events":[{"n":3},{"n":2},{"n":1}]})");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].msg, "ArchDrosk - 这一条有问题:{broken");
    EXPECT_EQ(lines[0].level, "P1");
}

}  // namespace
