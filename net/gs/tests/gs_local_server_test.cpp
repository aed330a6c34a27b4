// The local game server of local play: the game's client checks in, uploads events and reports and
// syncs its progress through "gs://", and every request is answered.
#include "net/gs/testing/gs_local_server.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/logic/value.h"
#include "net/gs/tests/gs_fixture.h"

namespace gstest {
namespace {

using Logic::Dictionary;
using Logic::List;
using Logic::Object;
using Logic::Value;

// Runs the shared fixture's client and service against the local game server instead of the
// scripted one. SetUp drops the base's server, and the ServerUrl override makes the inherited
// Start connect to the replacement. Tests here must not call Received, which reads the dropped
// server.
class GsLocalServerTest : public GsFixture {
protected:
    void SetUp() override {
        GsFixture::SetUp();
        // The check-in answers were built on a reference to server, so they go first.
        checkin.reset();
        server.reset();
        local = std::make_unique<Logic::Gs::testing::GsLocalServer>(kMagic);
    }
    void TearDown() override {
        // The base stops the client while the local server is still there to answer it.
        GsFixture::TearDown();
        local.reset();
    }
    std::string ServerUrl() const override { return local->Url(); }

    std::unique_ptr<Logic::Gs::testing::GsLocalServer> local;
};

TEST_F(GsLocalServerTest, AnswersEveryRequestTheGameSends) {
    Start();
    ASSERT_TRUE(Until([&] { return CheckedIn(); }));

    const Answer upload = Call(
        "gs:///game/user/upload_events",
        Object(Dictionary{
            {"data",
             List{Dictionary{{"type", "level_end"}, {"serial", 3}, {"data", Dictionary{{"level", 7}}}}}}}));
    ASSERT_EQ(upload.error, nullptr);
    EXPECT_EQ(Value::ToJson(upload.value), R"({"serial":3,"user_id":"u-1"})");

    const Answer report =
        Call("gs:///game/progress/report", Object(Dictionary{{"data", Dictionary{{"level", 12}}}}));
    ASSERT_EQ(report.error, nullptr);
    const Answer sync = Call("gs:///game/progress/sync", Object(Dictionary{}));
    ASSERT_EQ(sync.error, nullptr);
    // The sync returns the level 12 reported just before, so the report must come first.
    EXPECT_EQ(Value::ToJson(sync.value), R"({"data":{"level":12}})");

    EXPECT_TRUE(local->Unanswered().empty());
    // The counts are exact: another call added above changes this text.
    EXPECT_EQ(
        local->Summary(),
        "1 users made, 1 check-ins, 1 event uploads, 1 progress reports, 1 progress syncs, 0 unanswered");
    EXPECT_TRUE(Logic::Gs::testing::GsLocalServer::Serves(10001));
    EXPECT_FALSE(Logic::Gs::testing::GsLocalServer::Serves(10007));
}

}  // namespace
}  // namespace gstest
