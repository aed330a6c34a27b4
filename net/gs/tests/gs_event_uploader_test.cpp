// The event uploader: batches of the oldest rows, deletes up to the acknowledged serial, waits
// after failures and with an empty queue; over the link against the local game server, and with
// a scripted client where the timing of an answer matters.
#include "net/gs/gs_event_uploader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/logic/logic_exception.h"
#include "core/logic/object.h"
#include "core/logic/storage/storage.h"
#include "core/logic/value.h"
#include "engine/platform/connectivity.h"
#include "engine/waits.h"
#include "net/gs/gs_event_table.h"
#include "net/gs/i_gs_client.h"
#include "net/gs/testing/gs_event_answers.h"
#include "net/gs/tests/gs_event_fixture.h"
#include "net/ws/network.h"
#include "net/ws/testing/ws_test_server.h"

namespace {

using gseventtest::GsEventTest;
using Logic::Dictionary;
using Logic::List;
using Logic::LogicException;
using Logic::Object;
using Logic::Value;
using Logic::Gs::GsEventTable;
using Logic::Gs::GsEventUploader;
using Logic::Gs::IGsClient;
using Logic::Gs::testing::GsEventAnswers;
using RuvelNet::Network;
using RuvelNet::testing::WsTestServer;

// The serials of an upload request's events.
std::vector<std::int64_t> Serials(const Dictionary& request) {
    // Stays empty when "data" is no list, so a malformed request fails the comparison with the
    // expected serials.
    std::vector<std::int64_t> serials;
    if (const List* events = request.Get("data").As<List>())
        for (const Object& event : *events) serials.push_back(Value::LongValue(Value::Get(event, "serial")));
    return serials;
}

// Both ends are included: Range(3, 5) is 3, 4, 5.
std::vector<std::int64_t> Range(std::int64_t from, std::int64_t to) {
    std::vector<std::int64_t> serials;
    for (std::int64_t s = from; s <= to; ++s) serials.push_back(s);
    return serials;
}

// Holds every request until the test answers it.
class ScriptedClient : public IGsClient {
public:
    // One request held open. The test fills in the answer or the error and sets `answered`; the
    // waiting routine shares the object and passes the outcome on.
    struct Call {
        std::string path;
        Dictionary data;
        bool answered = false;
        std::shared_ptr<Dictionary> answer;
        std::exception_ptr error;
    };

    engine::Routine Send(std::shared_ptr<Logic::Pb::IContext>, std::string path, Dictionary data,
                         Result result) override {
        auto call = std::make_shared<Call>();
        call->path = std::move(path);
        call->data = std::move(data);
        // Recorded when the routine runs, not when Send is called, so a test has to run frames
        // before it looks for the request.
        calls.push_back(call);
        // The wait keeps its own share of the call, so the flag it reads stays valid however long
        // the test leaves the request open.
        engine::WaitUntil answered([call] { return call->answered; });
        co_yield std::move(answered);
        result(call->answer, call->error);
    }

    // Takes the request's index in order of sending; at() throws for one not sent yet. The caller
    // gets the result on a later frame, when the wait sees the flag.
    void Acknowledge(std::size_t i, std::int64_t serial) {
        calls.at(i)->answer =
            std::make_shared<Dictionary>(Dictionary{{"user_id", "u-1"}, {"serial", serial}});
        calls.at(i)->answered = true;
    }
    // For answers of another shape than the server's usual one, such as one without a serial.
    void Answer(std::size_t i, Dictionary answer) {
        calls.at(i)->answer = std::make_shared<Dictionary>(std::move(answer));
        calls.at(i)->answered = true;
    }
    void Fail(std::size_t i, std::exception_ptr error) {
        calls.at(i)->error = std::move(error);
        calls.at(i)->answered = true;
    }

    // Answered calls stay in the list, so an index keeps its meaning and the size is the total
    // sent in the test.
    std::vector<std::shared_ptr<Call>> calls;
};

// Sends over the link as the game-server client does: by request code, JSON text, the answer's
// "data" back as a dictionary or its result code as the errno.
class LinkClient : public IGsClient {
public:
    // The network is borrowed and must outlive the client.
    explicit LinkClient(Network* network) : network_(network) {}

    engine::Routine Send(std::shared_ptr<Logic::Pb::IContext>, std::string path, Dictionary data,
                         Result result) override {
        static const std::map<std::string, std::int32_t> codes{{"/game/user/upload_events", 10001},
                                                               {"/game/progress/report", 10046},
                                                               {"/game/progress/sync", 10047}};
        struct Reply {
            bool done = false;
            std::int32_t code = 0;
            std::string text;
        };
        // Shared with the network's callback, which may come after the routine is gone, for
        // example when the uploader was stopped with a request out.
        auto reply = std::make_shared<Reply>();
        // at() throws for a path outside the three above, so a test that uses another one has to
        // add its code.
        network_->Send(codes.at(path), Value::ToJson(Object(std::move(data))),
                       [reply](std::int32_t code, const std::string& text) {
                           reply->done = true;
                           reply->code = code;
                           reply->text = text;
                       });
        // The callback just stores the reply; the result is passed on from the routine, on the
        // frame that sees `done`.
        engine::WaitUntil done([reply] { return reply->done; });
        co_yield std::move(done);
        const Object answer = Value::FromJson(reply->text);
        // The reply's code becomes the exception's errno. Without a "message" string the whole
        // reply text serves as the message, so a log line still tells something.
        if (reply->code != 0) {
            const std::string message =
                Value::StringValue(Value::Get(answer, "message")).value_or(reply->text);
            result(nullptr, std::make_exception_ptr(LogicException(message, reply->code)));
            co_return;
        }
        const Object body = Value::GetDictionary(Value::Get(answer, "data"));
        const Dictionary* dictionary = body.As<Dictionary>();
        // A success without "data" gives an empty dictionary, not null, so the caller can tell it
        // from an error.
        result(std::make_shared<Dictionary>(dictionary ? *dictionary : Dictionary{}), nullptr);
    }

private:
    Network* network_;
};

class GsEventUploaderTest : public GsEventTest {
protected:
    // The uploader goes first because its cycle was started on the context and works on the
    // storage that the base class tears down.
    void TearDown() override {
        uploader.reset();
        GsEventTest::TearDown();
    }
    // The cycle looks at the queue soon after this, so rows meant for the first batch must be
    // inserted before the call.
    void Start(std::shared_ptr<IGsClient> client) {
        uploader = std::make_unique<GsEventUploader>(std::move(client));
        uploader->Start(ctx);
    }
    std::unique_ptr<GsEventUploader> uploader;
};

class ScriptedUpload : public GsEventUploaderTest {
protected:
    void SetUp() override {
        GsEventUploaderTest::SetUp();
        client = std::make_shared<ScriptedClient>();
    }
    // Waits until n requests are out, then checks that there are no more than n, so a batch sent
    // twice fails here too.
    bool Requests(std::size_t n) {
        return Until([&] { return client->calls.size() >= n; }) && client->calls.size() == n;
    }
    // Writes past the insert's checks, as a table from elsewhere might hold a row.
    void StoreRaw(const std::string& type, const std::string& data) {
        GsEventTable row;
        row.Type = type;
        row.Data = data;
        // Stays false on an error as well; the wait below then runs out and the assertion fails.
        bool stored = false;
        boot->Post(ctx->Send(Logic::Storage::Storage::Pattern + "/table/insert",
                             Object::Make<GsEventTable>(row),
                             [&](const Object&, std::exception_ptr ex) { stored = !ex; }));
        ASSERT_TRUE(Until([&] { return stored; }));
    }

    std::shared_ptr<ScriptedClient> client;
};

// The cycle finds nothing on its first look and starts its wait. The rows inserted afterwards go
// out when Pass moves the clock, not before.
TEST_F(ScriptedUpload, AnEmptyQueueSendsNothingAndIsLookedAtAgainAfterSixSeconds) {
    Start(client);
    Settle();
    InsertMany(2);
    Settle();
    EXPECT_TRUE(client->calls.empty());  // the poll is not due yet
    Pass(GsEventUploader::PollSeconds);
    ASSERT_TRUE(Requests(1));
    EXPECT_EQ(client->calls[0]->path, "/game/user/upload_events");
    EXPECT_EQ(Serials(client->calls[0]->data), Range(1, 2));
}

// With rows 1 to 5 sent and 2 acknowledged, rows 1 and 2 go and 3 to 5 are sent again. No Pass
// stands between the two requests, so the second did not wait for the poll.
TEST_F(ScriptedUpload, ALowerSerialDeletesOnlyUpToItAndTheRestLeadTheNextBatch) {
    InsertMany(5);
    Start(client);
    ASSERT_TRUE(Requests(1));
    client->Acknowledge(0, 2);
    ASSERT_TRUE(Requests(2));  // at once: something was acknowledged
    EXPECT_EQ(Serials(client->calls[1]->data), Range(3, 5));
    EXPECT_EQ(RowIds(), (std::vector<std::int32_t>{3, 4, 5}));
}

// Rows 4 and 5 are queued while 1 to 3 are out. Deleting up to the acknowledged 99 would take them
// unsent, so the delete has to stop at 3, the highest serial in the request.
TEST_F(ScriptedUpload, ASerialBeyondTheBatchSparesEventsQueuedMeanwhile) {
    InsertMany(3);
    Start(client);
    ASSERT_TRUE(Requests(1));
    InsertMany(2);  // while the request is out
    client->Acknowledge(0, 99);
    ASSERT_TRUE(Requests(2));
    EXPECT_EQ(Serials(client->calls[1]->data), Range(4, 5));
    EXPECT_EQ(RowIds(), (std::vector<std::int32_t>{4, 5}));
    EXPECT_TRUE(Logged("acknowledged serial 99 is beyond the highest sent, 3"));
}

// One way an upload can fail: how the client answers the first request, and the text the uploader
// must log for it.
struct Failed {
    const char* name;
    std::function<void(ScriptedClient&)> answer;
    const char* logged;
};

void PrintTo(const Failed& f, std::ostream* os) {
    *os << f.name;
}

class ScriptedUploadFails : public ScriptedUpload, public ::testing::WithParamInterface<Failed> {};

// The clock stands still in Settle, so the single request there shows that a failure does not lead
// to a retry at once. Moving the clock by the poll time then brings the same three rows again.
TEST_P(ScriptedUploadFails, KeepsTheRowsAndSendsThemAgainAfterSixSeconds) {
    InsertMany(3);
    Start(client);
    ASSERT_TRUE(Requests(1));
    GetParam().answer(*client);
    Settle();
    EXPECT_EQ(client->calls.size(), 1u);
    EXPECT_EQ(RowIds(), (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_TRUE(Logged(std::string("GsEventUploader.StartEventUploader: ") + GetParam().logged)) << Lines();
    Pass(GsEventUploader::PollSeconds);
    ASSERT_TRUE(Requests(2));
    EXPECT_EQ(Serials(client->calls[1]->data), Range(1, 3));
}

// Covers an error from the client, a success without a serial, and a success whose serial, 0, lies
// below the first row's id, 1.
INSTANTIATE_TEST_SUITE_P(
    Answers, ScriptedUploadFails,
    ::testing::Values(Failed{"NotConnected",
                             [](ScriptedClient& c) {
                                 c.Fail(0, std::make_exception_ptr(LogicException("not connected", 900)));
                             },
                             "not connected"},
                      Failed{"NoSerial",
                             [](ScriptedClient& c) {
                                 c.Answer(0, Dictionary{{"user_id", "u-1"}});
                             },
                             "the upload answer carries no serial"},
                      // Nothing acknowledged: the same batch must not go straight out again.
                      Failed{"NothingAcknowledged", [](ScriptedClient& c) { c.Acknowledge(0, 0); },
                             "serial 0 acknowledges none"}),
    [](const ::testing::TestParamInfo<Failed>& info) { return std::string(info.param.name); });

// The stop comes while request 0 is out, so its answer arrives with no cycle to act on it. Row 1
// is therefore still queued and goes out again after the restart.
TEST_F(ScriptedUpload, StopEndsTheCycleAndStartResumesIt) {
    InsertMany(1);
    Start(client);
    ASSERT_TRUE(Requests(1));
    uploader->Stop();
    EXPECT_FALSE(uploader->IsRunning());
    client->Acknowledge(0, 1);
    Settle();
    EXPECT_EQ(RowIds(), (std::vector<std::int32_t>{1}));  // a stopped cycle deletes nothing more
    uploader->Start(ctx);
    EXPECT_TRUE(uploader->IsRunning());
    uploader->Start(ctx);  // one cycle at a time
    ASSERT_TRUE(Requests(2));
    // Gives a second cycle time to show itself: had the repeated Start begun one, a third request
    // could appear here.
    Settle();
    EXPECT_EQ(client->calls.size(), 2u);
}

// Stored past the insert, which would refuse it: with its quotes the data is 70002 characters. The
// uploader must neither send the row nor delete it.
TEST_F(ScriptedUpload, ARowNoFrameCouldCarryStaysQueuedWithAClearError) {
    StoreRaw("big", "\"" + std::string(70000, 'd') + "\"");
    Start(client);
    Settle();
    EXPECT_TRUE(client->calls.empty());
    EXPECT_EQ(RowIds(), (std::vector<std::int32_t>{1}));
    EXPECT_TRUE(Logged("a frame carries; it stays queued"));
}

// The text goes out as a JSON string, so one broken row leaves the request itself valid JSON.
TEST_F(ScriptedUpload, ARowThatHoldsNoJsonGoesAsItsText) {
    StoreRaw("level_end", "{broken");
    Start(client);
    ASSERT_TRUE(Requests(1));
    EXPECT_EQ(Value::ToJson(client->calls[0]->data.Get("data")),
              R"([{"type":"level_end","serial":1,"data":"{broken"}])");
    EXPECT_TRUE(Logged("event 1 holds no JSON; sent as text"));
}

// Runs the uploader over a real websocket to a local server, so batches are seen as the server
// received them.
class LinkUpload : public GsEventUploaderTest {
protected:
    // Given to both the server and the connection, which have to agree on it.
    static constexpr std::uint16_t kMagic = 0x5A11;

    void SetUp() override {
        GsEventUploaderTest::SetUp();
        // Keeps the link from depending on the network state of the machine that runs the test.
        engine::Connectivity::SetOverride(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        server = std::make_unique<WsTestServer>(kMagic);
        answers = std::make_unique<GsEventAnswers>(*server);
        network = Network::GetConnection(server->Url(), kMagic, RuvelNet::NetVersion::V2);
        // Waits for both ends, since the client's view and the server's handshake count change on
        // different threads.
        ASSERT_TRUE(Until([&] { return network->Connected() && server->Handshakes() > 0; }));
    }
    // The override stays in place until the uploader and the boot are down.
    void TearDown() override {
        GsEventUploaderTest::TearDown();
        engine::Connectivity::ClearOverride();
    }
    // The serials of the uploads in order of arrival, one list for each request.
    std::vector<std::vector<std::int64_t>> Batches() const {
        std::vector<std::vector<std::int64_t>> batches;
        for (const auto& upload : answers->Uploads()) batches.push_back(upload.serials);
        return batches;
    }

    std::unique_ptr<WsTestServer> server;
    std::unique_ptr<GsEventAnswers> answers;
    Network* network = nullptr;
};

// 45 rows make 20, 20 and 5. The clock is not moved, so the batches follow one another without the
// poll wait.
TEST_F(LinkUpload, FortyFiveEventsGoOutInBatchesOfTwentyBackToBack) {
    InsertMany(45, R"({"level":7,"win":true})");
    Start(std::make_shared<LinkClient>(network));
    // The third upload reaches the server before its rows are deleted, so both conditions are
    // needed.
    ASSERT_TRUE(Until([&] { return answers->Uploads().size() >= 3 && RowIds().empty(); }));
    EXPECT_EQ(Batches(),
              (std::vector<std::vector<std::int64_t>>{Range(1, 20), Range(21, 40), Range(41, 45)}));
    EXPECT_EQ(answers->Uploads()[0].types[0], "level_end");
    // Each event's data goes as the JSON value it was queued as, not as text.
    const auto requests = server->Requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_NE(requests[0].content.find(R"({"type":"level_end","serial":1,"data":{"level":7,"win":true}})"),
              std::string::npos)
        << requests[0].content.substr(0, 200);
    // An emptied queue must not send a fourth, empty request.
    Settle();
    EXPECT_EQ(answers->Uploads().size(), 3u);
}

TEST_F(LinkUpload, ASerialBeyondTheHighestSentDeletesNoUnsentRow) {
    InsertMany(25);
    // The first answer acknowledges 20 + 100 = 120, which is past all 25 rows.
    answers->AcknowledgeBeyond(100);
    Start(std::make_shared<LinkClient>(network));
    ASSERT_TRUE(Until([&] { return answers->Uploads().size() >= 2 && RowIds().empty(); }));
    // Rows 21 to 25 were not in the first request; its serial 120 must not have taken them.
    EXPECT_EQ(Batches(), (std::vector<std::vector<std::int64_t>>{Range(1, 20), Range(21, 25)}));
}

// Goes through a refusal, a silence and a success on the same three rows. Each change of the
// switches is made while no cycle step is due, so it applies to the upload that the next Pass
// brings.
TEST_F(LinkUpload, AWithheldOrRefusedUploadKeepsTheRows) {
    InsertMany(3);
    answers->FailUploads(500);
    Start(std::make_shared<LinkClient>(network));
    ASSERT_TRUE(Until([&] { return answers->Uploads().size() == 1; }));
    Settle();
    EXPECT_EQ(RowIds(), (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_TRUE(Logged("GsEventUploader.StartEventUploader: upload_events refused"));
    answers->FailUploads(0);
    answers->Withhold(true);
    Pass(GsEventUploader::PollSeconds);
    ASSERT_TRUE(Until([&] { return answers->Uploads().size() == 2; }));
    // The upload has arrived but no answer comes, and the clock stands still, so the request is
    // still open and the rows must be there.
    Settle();
    EXPECT_EQ(RowIds(), (std::vector<std::int32_t>{1, 2, 3}));
    // This affects later uploads; the one already received stays unanswered and has to time out.
    answers->Withhold(false);
    Pass(Network::CurrentSettings().requestTimeoutSeconds);  // the withheld request times out
    // A Pass of its own, because the wait after a failure begins when the timeout has been
    // noticed, not when the request was sent.
    Pass(GsEventUploader::PollSeconds);
    ASSERT_TRUE(Until([&] { return RowIds().empty(); }));
    EXPECT_EQ(Batches().back(), Range(1, 3));
}

TEST_F(LinkUpload, LargeEventsAreSplitSoNoFrameOverflows) {
    // The wrapper adds 11 characters, so one event's data is 12011. Five come to 60055; six would
    // be 72066, more than the single 70002-character row that is already too large for a request.
    const std::string json = R"({"blob":")" + std::string(12000, 'x') + R"("})";
    InsertMany(20, json);
    Start(std::make_shared<LinkClient>(network));
    ASSERT_TRUE(Until([&] { return RowIds().empty(); }));
    std::vector<std::int64_t> seen;
    for (const auto& batch : Batches()) {
        EXPECT_LE(batch.size(), 5u);  // 5 of 12 KB fill one frame
        seen.insert(seen.end(), batch.begin(), batch.end());
    }
    // The batches joined together must be 1 to 20 exactly, so the splitting neither skips nor
    // repeats a row.
    EXPECT_EQ(seen, Range(1, 20));
    EXPECT_EQ(server->BadFrames(), 0);
    for (const auto& request : server->Requests())
        EXPECT_LE(request.content.size(), GsEventTable::MaxUploadJsonBytes);
}

// The progress answers of the same local server: a report is kept per user and synced back.
TEST_F(LinkUpload, ProgressReportsAreKeptPerUserAndSyncedBack) {
    LinkClient client(network);
    struct Outcome {
        bool done = false;
        std::shared_ptr<Dictionary> answer;
        std::exception_ptr error;
    };
    // Posts one request and runs frames until its outcome is in, so the calls below read as if
    // they were synchronous.
    auto Call = [&](const std::string& path, Dictionary data) {
        auto outcome = std::make_shared<Outcome>();
        boot->Post(client.Send(ctx, path, std::move(data),
                               [outcome](std::shared_ptr<Dictionary> answer, std::exception_ptr error) {
                                   outcome->done = true;
                                   outcome->answer = std::move(answer);
                                   outcome->error = std::move(error);
                               }));
        EXPECT_TRUE(Until([&] { return outcome->done; })) << path;
        return *outcome;
    };
    // The keys are already in alphabetical order, the order the server's JSON library writes them
    // in, so the texts can be compared directly.
    const Object tree = Value::FromJson(R"({"coins":12,"zur":{"story":3}})");
    EXPECT_EQ(Call("/game/progress/report", Dictionary{{"user_id", "u-1"}, {"data", tree}}).error, nullptr);
    EXPECT_EQ(answers->Progress("u-1"), R"({"coins":12,"zur":{"story":3}})");

    const Outcome synced = Call("/game/progress/sync", Dictionary{{"user_id", "u-1"}});
    ASSERT_NE(synced.answer, nullptr);
    EXPECT_EQ(Value::ToJson(synced.answer->Get("data")), R"({"coins":12,"zur":{"story":3}})");
    // Nothing was reported for u-2: the sync succeeds, but without "data", and shows nothing of
    // u-1's progress.
    const Outcome other = Call("/game/progress/sync", Dictionary{{"user_id", "u-2"}});
    ASSERT_NE(other.answer, nullptr);
    EXPECT_FALSE(other.answer->ContainsKey("data"));
    // Without a user_id the report is refused, and the server's result code arrives as the
    // exception's errno.
    const Outcome anonymous = Call("/game/progress/report", Dictionary{{"data", tree}});
    EXPECT_EQ(LogicException::GetErrno(anonymous.error, 0), GsEventAnswers::ResultInvalidUser);
}

}  // namespace
