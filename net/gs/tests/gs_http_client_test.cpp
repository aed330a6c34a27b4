// The game-server client over HTTP, against a loopback HTTP server through the HTTP route.
#include "net/gs/gs_http_client.h"

#include <gtest/gtest.h>

#include <chrono>
#include <exception>
#include <memory>
#include <ostream>
#include <string>
#include <thread>

#include "core/logic/boot.h"
#include "core/logic/logic_exception.h"
#include "core/logic/pb/boot.h"
#include "core/logic/value.h"
#include "core/platform/file_utils.h"
#include "engine/app_paths.h"
#include "engine/engine.h"
#include "engine/exception_text.h"
#include "engine/testing/local_http_server.h"
#include "net/http/http_service.h"
#include "testing/log_capture.h"
#include "testing/temp_dir.h"

namespace {

using corvane::testing::CannedReply;
using Logic::Dictionary;
using Logic::LogicException;
using Logic::Object;
using Logic::Value;
using Logic::Gs::GsHttpClient;

// Each test puts the HTTP service on a fresh boot, has a loopback server hand out canned replies,
// and sends through a client built on that server's address. The fixture's Send drives the
// client's routine with engine frames until the callback fires, then returns what the callback
// received. The tests compare up to three views of the same exchange: the outcome, the request as
// the server recorded it, and the captured log lines. Replies that must fail run as a table of
// parameters through the same path.
CannedReply Reply(int status, std::string body, std::string type = "application/json") {
    CannedReply reply;
    reply.status = status;
    reply.contentType = std::move(type);
    reply.body = std::move(body);
    return reply;
}

class GsHttpClientTest : public ::testing::Test {
protected:
    // Starts with no calls and both pointers null, so a callback that never came differs from a
    // failure, which sets error, and from a success, which sets answer.
    struct Outcome {
        int calls = 0;
        std::shared_ptr<Dictionary> answer;
        std::exception_ptr error;
    };

    void SetUp() override {
        engine::AppPaths::SetDataPath(temp.Path() / "data");
        QxFramework::FileUtils::ResetForTests();
        Logic::Boot::ResetForTests();
        Logic::Boot::OnInit();
        boot = Logic::Pb::IBoot::GetInstance();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests and Send use boot
        // without a null check.
        ASSERT_NE(boot, nullptr);
        Logic::Http::HttpService::Mount();
    }
    void TearDown() override {
        // The fixture lets go of its own reference first, so it does not keep the old boot alive
        // across the reset.
        boot.reset();
        Logic::Boot::ResetForTests();
        QxFramework::FileUtils::ResetForTests();
    }

    Outcome Send(GsHttpClient& client, const std::string& path, Dictionary data) {
        // Shared with the callback, so that a callback arriving after the wait has given up still
        // writes to live memory.
        auto outcome = std::make_shared<Outcome>();
        boot->Post(client.Send(boot->NewContext("GsHttpClientTest"), path, std::move(data),
                               [outcome](std::shared_ptr<Dictionary> answer, std::exception_ptr error) {
                                   ++outcome->calls;
                                   outcome->answer = std::move(answer);
                                   outcome->error = std::move(error);
                               }));
        EXPECT_TRUE(engine.RunUntil(
            [&] {
                // The reply travels over a real socket, so each check gives up a millisecond of
                // real time instead of spinning through the frame limit.
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return outcome->calls > 0;
            },
            20000));
        // A callback wrongly fired twice would show within these extra frames and fail the count
        // below; a wait that ran out fails it too, with 0 calls.
        engine.RunFrames(2);
        EXPECT_EQ(outcome->calls, 1);
        return *outcome;
    }
    // Matches a substring in any entry captured so far, so expected texts may leave out what
    // surrounds them.
    bool Logged(const std::string& part) const {
        for (const auto& entry : log.Entries())
            if (entry.message.find(part) != std::string::npos) return true;
        return false;
    }

    // Members are destroyed in reverse order: the engine goes before the server and the temp
    // directory, and the log capture goes last.
    corvane::testing::LogCapture log;
    corvane::testing::TempDir temp{"gs-http"};
    corvane::testing::LocalHttpServer server;
    engine::Engine engine;
    std::shared_ptr<Logic::Pb::IBoot> boot;
};

TEST_F(GsHttpClientTest, PostsTheDataAsJsonAndAnswersWithTheAnswersData) {
    server.Serve("/gs/game/clan/info", Reply(200, R"({"code":0,"data":{"clan_id":"c-9","members":3}})"));
    GsHttpClient client(server.Url("/gs"));
    EXPECT_EQ(client.BaseURL(), server.Url("/gs"));

    const Outcome got = Send(client, "/game/clan/info", Dictionary{{"clan_id", "c-9"}, {"user_id", "u-1"}});
    ASSERT_EQ(got.error, nullptr) << engine::ExceptionMessage(got.error);
    ASSERT_NE(got.answer, nullptr);
    // Only the content of "data" comes back, without the "code" around it. The comparison is on
    // text, so key order counts as well.
    EXPECT_EQ(Value::ToJson(Object(*got.answer)), R"({"clan_id":"c-9","members":3})");

    const auto requests = server.Requests("/gs/game/clan/info");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].Header("Content-Type"), "application/json; charset=utf-8");
    EXPECT_EQ(requests[0].body, R"({"clan_id":"c-9","user_id":"u-1"})");
    EXPECT_TRUE(Logged(R"([GS] /game/clan/info {"clan_id":"c-9","user_id":"u-1"})"));
    // On success the logged code is the HTTP status, 200 here, and not the 0 in the reply's body.
    EXPECT_TRUE(Logged(R"([GS] [code:200] /game/clan/info {"clan_id":"c-9","members":3})"));
}

// Device ids and the session secret never reach a log line, in the request, the answer's data or
// a failed answer.
TEST_F(GsHttpClientTest, LogLinesMaskDeviceIdsAndTheSessionSecret) {
    // One distinct value per masked field, some sent at the top level and some nested under
    // "device", so a leak can be traced to its field.
    const char* secrets[] = {"gaid-77", "uuid-88", "secret-99", "afid-66"};
    server.Serve("/gs/game/checkin",
                 Reply(200, R"({"code":0,"data":{"user_id":"u-1","session_secret":"secret-99"}})"));
    // HTTP 200 with code 5 is still a failure. The id sits beside "code" rather than inside
    // "data", which covers the text logged for a failed answer.
    server.Serve("/gs/game/fail", Reply(200, R"({"code":5,"message":"no","gaid":"gaid-77"})"));
    GsHttpClient client(server.Url("/gs"));
    const Dictionary sent{{"gaid", "gaid-77"},
                          {"device", Dictionary{{"uuid", "uuid-88"}, {"afid", "afid-66"}}},
                          {"session_secret", "secret-99"}};
    const Outcome got = Send(client, "/game/checkin", sent);
    ASSERT_EQ(got.error, nullptr) << engine::ExceptionMessage(got.error);
    EXPECT_EQ(
        server.Requests("/gs/game/checkin").at(0).body,
        R"({"gaid":"gaid-77","device":{"uuid":"uuid-88","afid":"afid-66"},"session_secret":"secret-99"})")
        << "the server gets them all";
    EXPECT_EQ(Value::ToJson(Object(*got.answer)), R"({"user_id":"u-1","session_secret":"secret-99"})");
    EXPECT_NE(Send(client, "/game/fail", sent).error, nullptr);
    // These lines must exist, or the search for secrets below would pass on an empty log.
    EXPECT_TRUE(Logged("[GS] /game/checkin"));
    EXPECT_TRUE(Logged("[GS] [code:200] /game/checkin"));
    EXPECT_TRUE(Logged("[GS] [code:5] /game/fail no"));
    for (const auto& entry : log.Entries())
        for (const char* secret : secrets)
            EXPECT_EQ(entry.message.find(secret), std::string::npos) << entry.message;
}

// A null message leaves the error's text unchecked; logged is needed in every row, as it is always
// searched for.
struct Failing {
    const char* name;
    CannedReply reply;
    int errorNumber;
    const char* message;
    const char* logged;
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of Failing;
// failures then print the case name.
void PrintTo(const Failing& f, std::ostream* os) {
    *os << f.name;
}

class GsHttpClientFails : public GsHttpClientTest, public ::testing::WithParamInterface<Failing> {};

TEST_P(GsHttpClientFails, WithTheErrnoAndNoAnswer) {
    const Failing& c = GetParam();
    server.Serve("/game/x", c.reply);
    GsHttpClient client(server.Url(""));
    const Outcome got = Send(client, "/game/x", Dictionary{{"k", 1}});
    ASSERT_NE(got.error, nullptr);
    EXPECT_EQ(got.answer, nullptr);
    // No row expects 12345, so an error that yields only this fallback fails the check.
    EXPECT_EQ(LogicException::GetErrno(got.error, 12345), c.errorNumber)
        << engine::ExceptionMessage(got.error);
    if (c.message) {
        EXPECT_EQ(engine::ExceptionMessage(got.error), c.message);
    }
    EXPECT_TRUE(Logged(c.logged)) << c.logged;
}

// The rows separate the sources of the error number. A non-zero code in the body is used as it is,
// so code 3 gives 3. A missing code, a body that is not JSON, or data that is not an object gives
// ErrnoUnreadable. An HTTP status of 503 gives 503 even though the body says code 0.
INSTANTIATE_TEST_SUITE_P(
    Answers, GsHttpClientFails,
    ::testing::Values(
        Failing{"ServerCode", Reply(200, R"({"code":3,"message":"x"})"), 3, "x",
                R"([GS] [code:3] /game/x x {"code":3)"},
        Failing{"NoCode", Reply(200, R"({"message":"m"})"), GsHttpClient::ErrnoUnreadable, "m",
                "[GS] [code:-1] /game/x m"},
        Failing{"NotJson", Reply(200, "oops", "text/plain"), GsHttpClient::ErrnoUnreadable, nullptr,
                "[GS] [code:-1] /game/x the game server's answer is not a JSON object \"oops\""},
        Failing{"DataNotAnObject", Reply(200, R"({"code":0,"data":[1]})"), GsHttpClient::ErrnoUnreadable,
                nullptr, "[GS] [code:-1] /game/x the game server's answer data is not an object"},
        Failing{"HttpStatus", Reply(503, R"({"code":0,"data":{}})"), 503, nullptr,
                "[GS] [code:503] /game/x"}),
    [](const ::testing::TestParamInfo<Failing>& info) { return std::string(info.param.name); });

}  // namespace
