/*
 * Follows event records from upload or saved row to a local collector, and checks retries, queue
 * limits, address rules and the replay of stored events. Uploads and their retries are timed on
 * the serial thread, so most tests move the clock with Advance and then wait for posts or pending
 * messages before they look at counts. The request counter runs on across tests, so they compare
 * it with a value taken at the start. Replay tests also share one on-disk store and empty it
 * first.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <string>
#include <vector>

#include "ads/events/ad_helper_event_info_db.h"
#include "ads/events/c_http_utils.h"
#include "ads/events/event_factory.h"
#include "ads/events/tests/helper_fixture.h"
#include "engine/app_paths.h"
#include "testing/temp_dir.h"
#include "testing/waiting.h"

namespace com::plovra::helper {
namespace {

using fixture::HelperTest;
using fixture::WaitPending;

class UploadTest : public HelperTest {
protected:
    // The base fixture goes first, so its setup is in place before the HTTP side starts.
    void SetUp() override {
        HelperTest::SetUp();
        CHttpUtils::Init();
    }
};

TEST_F(UploadTest, AFailedRecordIsSentExactlyTwiceFiveSecondsApart) {
    collector_.SetStatus("*", 500);
    // std::function needs a copyable callable and a promise can only be moved, so the lambdas
    // share it through a shared_ptr.
    auto outcome = std::make_shared<std::promise<bool>>();
    const auto before = CHttpUtils::RequestedForTests();
    ThreadSwitcher::RunOnSerialThread(
        [outcome] {
            AdEventUtils::UploadEvent(EventFactory::BuildSlotEvent(3, 1.5f, 0),
                                      [outcome](bool ok) { outcome->set_value(ok); });
        },
        0);
    WaitPosts(1);
    // Has to come before Advance: the retry's due time is the clock at posting plus 5000 ms, so
    // moving time before it is queued would push it later and break the 4999/5000 check.
    ASSERT_TRUE(WaitPending(1)) << "the retry waits on the serial thread";
    Advance(4999);
    EXPECT_EQ(CHttpUtils::RequestedForTests() - before, 1u);
    Advance(1);
    WaitPosts(2);
    auto done = outcome->get_future();
    ASSERT_EQ(done.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    EXPECT_FALSE(done.get());
    // A long stretch with nothing new: the count stays at 2 and the queue is empty, so the second
    // failure has scheduled no third try.
    Advance(60000);
    EXPECT_EQ(CHttpUtils::RequestedForTests() - before, 2u);
    EXPECT_EQ(ThreadSwitcher::PendingForTests(), 0u);
}

TEST_F(UploadTest, OnlyStatus200IsSuccess) {
    for (int status : {200, 201, 204}) {
        SCOPED_TRACE(status);
        collector_.SetStatus("*", status);
        auto first = std::make_shared<std::promise<bool>>();
        AdEventUtils::UploadEvent(EventFactory::BuildSlotEvent(1, 1, 0),
                                  [first](bool ok) { first->set_value(ok); });
        auto result = first->get_future();
        // A success leaves no retry behind, so there is no pending message to wait for; 201 and
        // 204 need the 5 s and a second refusal before the callback reports false.
        if (status == 200) {
            EXPECT_TRUE(result.get());
            continue;
        }
        ASSERT_TRUE(WaitPending(1));
        Advance(5000);
        EXPECT_FALSE(result.get());
    }
}

TEST_F(UploadTest, TheCollectorsRecordIsTheWholeMarkedRecord) {
    auto sent = std::make_shared<std::promise<bool>>();
    AdEventUtils::UploadEvent(EventFactory::BuildSlotEvent(7, 2.5f, 1234),
                              [sent](bool ok) { sent->set_value(ok); });
    ASSERT_TRUE(sent->get_future().get());
    const auto got = collector_.Accepted();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].event_name(), "slot_event");
    EXPECT_EQ(got[0].event_type(), 8u);
    EXPECT_EQ(got[0].event_time(), 1234u);
    EXPECT_EQ(got[0].event_meta().slot_id(), 7);
    // 2.5 has an exact binary form, so the value survives the step from float to double and can be
    // compared for equality.
    EXPECT_EQ(got[0].event_meta().value(), 2.5);
    EXPECT_EQ(got[0].event_meta().extra().at("IsDbData"), "false");
}

// The pool is never started, so nothing leaves its queue and the address is never contacted. That
// makes the limit exact: kMaxWaiting requests stay, and the next one gets its callback inside the
// call.
TEST(UploadQueueTest, TheFiveHundredAndFirstWaitingRequestIsRefusedAtOnce) {
    CHttpUtils::Pool pool;  // no workers: everything waits
    std::atomic<int> refused{0};
    for (std::size_t i = 0; i < CHttpUtils::kMaxWaiting; ++i)
        pool.HttpAsyncRequest(
            "http://127.0.0.1:1/x", "POST",
            [&](const std::string&, std::int32_t, const std::string&) { ++refused; }, std::nullopt,
            std::string("x"));
    EXPECT_EQ(refused.load(), 0);
    std::int32_t status = 0;
    // Set to something other than the expected result, so the empty texts below prove that the
    // callback wrote them.
    std::string text = "unset";
    std::string error = "unset";
    pool.HttpAsyncRequest(
        "http://127.0.0.1:1/x", "POST",
        [&](const std::string& r, std::int32_t s, const std::string& e) {
            text = r;
            status = s;
            error = e;
        },
        std::nullopt, std::string("x"));
    EXPECT_EQ(status, CHttpUtils::kRefused) << "answered before the call returned";
    EXPECT_EQ(text, "");
    EXPECT_EQ(error, "");
    EXPECT_EQ(pool.Waiting(), CHttpUtils::kMaxWaiting);
}

TEST(UploadQueueTest, WithTheCollectorSlowTheQueueStaysBounded) {
    // Declared before the collector and so destroyed after it: the two held requests are cut off
    // before the pool is torn down.
    CHttpUtils::Pool pool;
    ::corvane::tools::AdEventCollector::Options options;
    options.delayMs = 600000;  // cut off when the collector goes
    ::corvane::tools::AdEventCollector collector(options);
    const auto url = collector.BaseUrl() + "/api/v1/g_event?gdpr=0";
    pool.Start();
    auto ignore = [](const std::string&, std::int32_t, const std::string&) {};
    pool.HttpAsyncRequest(url, "POST", ignore, std::nullopt, std::string("a"));
    pool.HttpAsyncRequest(url, "POST", ignore, std::nullopt, std::string("b"));
    // Requests a and b must have left the queue first; if one were still waiting, the loop below
    // would hit the limit one request early.
    ASSERT_TRUE(collector.WaitForPosts(2, std::chrono::seconds(30))) << "both workers are busy";
    for (std::size_t i = 0; i < CHttpUtils::kMaxWaiting; ++i)
        pool.HttpAsyncRequest(url, "POST", ignore, std::nullopt, std::string("c"));
    EXPECT_EQ(pool.Waiting(), CHttpUtils::kMaxWaiting);
    std::int32_t status = 0;
    pool.HttpAsyncRequest(
        url, "POST", [&](const std::string&, std::int32_t s, const std::string&) { status = s; },
        std::nullopt, std::string("d"));
    EXPECT_EQ(status, CHttpUtils::kRefused);
}

TEST(CollectorAddressTest, OnlyHttpsOrALoopbackHttpAddress) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"https://events.example.org", true},
        {"https://events.example.org:8443", true},
        {"http://127.0.0.1:8012", true},
        {"http://localhost:9000", true},
        {"http://[::1]:9000", true},
        {"http://events.example.org", false},
        {"http://127.0.0.2", false},
        {"ftp://127.0.0.1", false},
        {"https://", false},
        {"https://host/path", false},
        {"https://user@host", false},
        {"", false},
    };
    for (const auto& [base, ok] : cases) EXPECT_EQ(AdEventUtils::IsAcceptedCollectorBase(base), ok) << base;
}

TEST(CollectorAddressTest, TheEnvironmentOverridesAndARefusedOneSendsNothing) {
    ::setenv(AdEventUtils::UrlVariable, "http://127.0.0.1:4567", 1);
    // The override supplies only scheme, host and port; the path and the open gdpr= parameter are
    // added to it.
    EXPECT_EQ(AdEventUtils::ADEventUrl(), "http://127.0.0.1:4567/api/v1/g_event?gdpr=");
    ::setenv(AdEventUtils::UrlVariable, "http://collector.example.org", 1);
    EXPECT_EQ(AdEventUtils::ADEventUrl(), "") << "the build's collector is unset in tests";
    ::unsetenv(AdEventUtils::UrlVariable);
}

class ReplayTest : public UploadTest {
protected:
    // Runs once before the first test of the suite, so the data path is set before SetUp there
    // asks for the store.
    static void SetUpTestSuite() { engine::AppPaths::SetDataPath(Dir().Path()); }
    static corvane::testing::TempDir& Dir() {
        static corvane::testing::TempDir dir("ad-replay");
        return dir;
    }
    void SetUp() override {
        UploadTest::SetUp();
        auto& store = AdHelperEventInfoDB::GetInstance();
        // The directory and the store outlive a single test, so leftover rows would change the
        // counts of the next one.
        for (const auto& row : store.ReadAll()) store.Delete(row.EventId);
    }
};

TEST_F(ReplayTest, TakenRowsLeaveAndEarlierDaysGoOnlyAfterTheLastBatch) {
    auto& store = AdHelperEventInfoDB::GetInstance();
    {
        auto old = EventFactory::BuildSessionDurationEvent(12, 1);
        (*old.mutable_event_meta()->mutable_extra())["IsDbData"] = "true";
        // A second store on the same directory, dated to an earlier day, plants an old row. It is
        // closed at the end of this block, before the replay begins.
        AdHelperEventInfoDB yesterday(Dir().Path(), AdHelper::GetConfigParam().DatabaseName, "2000-01-01");
        ASSERT_GT(yesterday.Insert(AdEventUtils::Serialize(old)), 0);
    }
    collector_.SetStatus("session_duration_event", 500);  // the old row is refused, so it stays
    for (int i = 1; i <= 3; ++i)
        ASSERT_GT(AdEventUtils::SaveEventToDB(EventFactory::BuildSlotEvent(i, 0, 1)), 0);
    AdEventUtils::UploadAllDatabaseEvent();
    ThreadSwitcher::FlushForTests();
    // Three slot events from today and the refused old row make four posts, of which the collector
    // accepts three.
    WaitPosts(4);
    ASSERT_EQ(collector_.Accepted().size(), 3u);
    for (const auto& e : collector_.Accepted()) EXPECT_EQ(e.event_meta().extra().at("IsDbData"), "true");
    // Rows are deleted as the answers come in, on another thread, so the count is polled; the one
    // left is the old row.
    ASSERT_TRUE(corvane::testing::Eventually([&] { return store.ReadAll().size() == 1; }));
    Advance(10000);  // the refused row's second try
    EXPECT_EQ(store.ReadAll().size(), 1u);
    // 10000 + 185000 = 195000 ms, the time of the 40th batch (39 gaps of 5 s). Earlier days are
    // cleared then, even though the old row was never accepted.
    Advance(185000);  // the last batch, 195 s after the first
    EXPECT_TRUE(store.ReadAll().empty());
}

TEST_F(ReplayTest, OneReplaySendsTheNewestTwoHundredInBatchesOfFive) {
    auto& store = AdHelperEventInfoDB::GetInstance();
    for (int i = 1; i <= 250; ++i) AdEventUtils::SaveEventToDB(EventFactory::BuildSlotEvent(i, 0, 1));
    const auto before = CHttpUtils::RequestedForTests();
    AdEventUtils::UploadAllDatabaseEvent();
    ThreadSwitcher::FlushForTests();
    // The first batch of five goes out without a delay, so it has been requested by the time the
    // flush returns.
    EXPECT_EQ(CHttpUtils::RequestedForTests() - before, 5u);
    Advance(4999);
    EXPECT_EQ(CHttpUtils::RequestedForTests() - before, 5u);
    Advance(1);
    EXPECT_EQ(CHttpUtils::RequestedForTests() - before, 10u);
    // Batches leave at 0, 5, ... 195 s, which is 40 batches of 5 = 200 requests. The clock ends at
    // 200 s, past the last one, and the count shows nothing more was sent.
    Advance(195000);
    EXPECT_EQ(CHttpUtils::RequestedForTests() - before, 200u);
    WaitPosts(200);
    std::vector<std::int32_t> sent;
    for (const auto& e : collector_.Accepted()) sent.push_back(e.event_meta().slot_id());
    // Requests may reach the collector out of order, so the ids are sorted before the ends are
    // compared: 250 - 200 = 50 rows stay behind and the sent ones start at 51.
    std::sort(sent.begin(), sent.end());
    EXPECT_EQ(sent.front(), 51) << "the 50 oldest wait";
    EXPECT_EQ(sent.back(), 250);
    ASSERT_TRUE(corvane::testing::Eventually([&] { return store.ReadAll().size() == 50; }));
}

TEST_F(UploadTest, TheTrackedAdWaitRunsOnceAfterItsChecks) {
    AdHelperAdManager::Init();
    // Atomic because the action runs on the serial thread while the test thread reads the count.
    std::atomic<int> runs{0};
    // This ad is never added to the register, so each check fails. With 3 checks one second apart,
    // nothing may run at 2.999 s and the action runs at 3 s.
    AdEventUtils::RetryCheckWrapAdAndRunOnSerialThread(fixture::AdInfo("never", "INTER", "AppLovin", 0.01),
                                                       AdFormat::interstitial, 3, [&] { ++runs; });
    ThreadSwitcher::FlushForTests();
    for (int second = 1; second <= 2; ++second) {
        Advance(1000);
        EXPECT_EQ(runs.load(), 0) << "after " << second << " s";
    }
    Advance(999);
    EXPECT_EQ(runs.load(), 0);
    Advance(1);
    EXPECT_EQ(runs.load(), 1) << "the third check gives up and runs it";
    Advance(10000);
    EXPECT_EQ(runs.load(), 1);
}

}  // namespace
}  // namespace com::plovra::helper
