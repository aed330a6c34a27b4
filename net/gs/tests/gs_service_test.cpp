// The "gs://" routes: the request data of tasks, autologin and events.
#include "net/gs/gs_service.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/logic/logic_exception.h"
#include "net/gs/gs_language.h"
#include "net/gs/tests/gs_fixture.h"

namespace gstest {
namespace {

using Logic::Dictionary;
using Logic::LogicException;
using Logic::Object;
using Logic::Gs::Gs;
using Logic::Gs::GsLanguage;
using Logic::Gs::GsService;

// Gathers the member names into a set, so a comparison ignores their order and fails on a missing
// key as well as on an extra one.
std::set<std::string> Keys(const nlohmann::json& json) {
    std::set<std::string> keys;
    for (auto it = json.begin(); it != json.end(); ++it) keys.insert(it.key());
    return keys;
}

// A type that names no path.
struct NoPathTask {};

class GsServiceRouteTest : public GsFixture {
protected:
    // Looks for a part of a message, not the whole of it, so a test need not know what else the
    // log line holds.
    bool Logged(const std::string& part) const {
        for (const auto& entry : log.Entries())
            if (entry.message.find(part) != std::string::npos) return true;
        return false;
    }
};

// Makes the client check in twice and compares the two bodies: the first is sent with no user
// held, the second after a dropped link with u-1 held. The key sets are compared whole, so adding
// a field to the check-in means adding it here too.
TEST_F(GsServiceRouteTest, ACheckinCarriesTheDeviceFactsTheCommonDataAndTheHeldUser) {
    Start();
    ASSERT_TRUE(Until([&] { return CheckedIn(); }));
    server->DropAll();  // the second check-in carries the user
    // The count is part of the wait because index 1 is read just below; a reconnect without a
    // second check-in would leave nothing there.
    ASSERT_TRUE(Until([&] { return Received(1000).size() == 2 && CheckedIn(); }));
    const auto first = Received(1000)[0];
    const auto second = Received(1000)[1];

    const std::set<std::string> facts{"app_id",       "device",    "v",        "region",
                                      "model",        "os_v",      "source",   "uuid",
                                      "cuid",         "cuid_type", "gaid",     "idfa",
                                      "idfv",         "afid",      "language", "app_instance_id",
                                      "time_zone",    "font",      "sim",      "locale",
                                      "cpu_max_freq", "cpu_cores", "mem_size"};
    EXPECT_EQ(Keys(first), facts);  // 23 keys: no "ts", "en_fs" or "pkg"
    // The held user adds exactly two members, 25 keys in place of 23; the device facts are sent
    // again in full.
    std::set<std::string> withUser = facts;
    withUser.insert({"user_id", "session_secret"});
    EXPECT_EQ(Keys(second), withUser);
    EXPECT_EQ(second["user_id"], "u-1");

    EXPECT_EQ(first["app_id"], "app-9");  // the common data wins over the device fact
    EXPECT_EQ(first["uuid"], "device-7");
    EXPECT_EQ(first["device"], "android");
    EXPECT_EQ(first["source"], "");
    EXPECT_EQ(first["gaid"], "");
    // These values are compared with what the service itself reports, so the test fixes no version
    // or memory size.
    const auto& facts_ = service->DeviceFacts();
    EXPECT_EQ(first["v"], facts_.AppVersion);
    EXPECT_EQ(first["mem_size"], facts_.MemSize);
    EXPECT_TRUE(first["time_zone"].is_number_integer());
}

// Pins the strings exactly, so tidying one of them into another form fails here. Numbers 42 and 99
// give an empty string and do not throw.
TEST(GsLanguageCodes, AreSentAsTheyStand) {
    EXPECT_EQ(GsLanguage::Code(10), "en");
    EXPECT_EQ(GsLanguage::Code(13), "fu");
    EXPECT_EQ(GsLanguage::Code(22), "jp");
    EXPECT_EQ(GsLanguage::Code(41), "tw_CN");
    EXPECT_EQ(GsLanguage::Code(42), "");
    EXPECT_EQ(GsLanguage::Code(99), "");
}

// Takes the user from two places: from memory after a check-in, then from the store after a
// relaunch. The single user made at the end shows that neither way registered another one.
TEST_F(GsServiceRouteTest, AutologinChecksInOnceThenAnswersFromTheHeldOrStoredUser) {
    Start();
    ASSERT_TRUE(Until([&] { return CheckedIn(); }));
    Answer first = Call("gs:///autologin");
    ASSERT_EQ(first.error, nullptr);
    EXPECT_EQ(Logic::Value::GetObject<Logic::Gs::GsUserInfo>(first.value)->Id, "u-1");
    EXPECT_EQ(Received(1000).size(), 1u);  // held: no request

    // Next launch, before the link opens: the stored user answers.
    Relaunch();
    std::shared_ptr<Logic::Gs::GsUserInfo> info;
    bool done = false;
    boot->Post(Gs::AutoLogin(boot->NewContext("GsTest"),
                             [&](std::shared_ptr<Logic::Gs::GsUserInfo> i, std::exception_ptr) {
                                 info = std::move(i);
                                 done = true;
                             }));
    // The callback writes to the locals above by reference, so the test waits for it here before
    // it reads them.
    ASSERT_TRUE(Until([&] { return done; }));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->Id, "u-1");
    EXPECT_EQ(checkin->UsersMade(), 1);
}

// Covers an event with a sink and one without. The sink gets the last part of the path,
// "level_end", as the type and the data as compact JSON text.
TEST_F(GsServiceRouteTest, EventsGoToTheSinkWithoutAnAnswerAndAreDroppedWithoutOne) {
    std::vector<std::pair<std::string, std::string>> queued;
    Start([&](const std::string& type, const std::string& json) { queued.emplace_back(type, json); });
    auto event = Send("gs:///event/level_end", Object(Dictionary{{"level", 12}}));
    // Gives an answer some frames in which to turn up, so that the zero calls below mean
    // something.
    Run(0.05);
    EXPECT_EQ(event->calls, 0);
    EXPECT_EQ(queued, (std::vector<std::pair<std::string, std::string>>{{"level_end", R"({"level":12})"}}));

    service->SetEventSink(nullptr);
    Send("gs:///event/level_start", Object(Dictionary{{"level", 13}}));
    // Checked with no frames run since the send: the drop is logged while the event is being sent.
    EXPECT_TRUE(Logged("event level_start dropped"));
    EXPECT_EQ(queued.size(), 1u);
    EXPECT_TRUE(Received(10001).empty());  // nothing is sent at once
}

// Sends three tasks that fail before reaching the server. They share `error` and `done`, so `done`
// is cleared before the second and the third.
TEST_F(GsServiceRouteTest, ATaskWithoutAPathFailsWith500AndAUserLookUpFailureStopsTheSend) {
    Start();
    std::exception_ptr error;
    bool done = false;
    boot->Post(Gs::SendTask<NoPathTask, Dictionary>(boot->NewContext("GsTest"), NoPathTask(),
                                                    [&](std::shared_ptr<Dictionary>, std::exception_ptr ex) {
                                                        error = ex;
                                                        done = true;
                                                    }));
    // No wait is needed: a task type without a path fails inside Post.
    EXPECT_TRUE(done);
    EXPECT_EQ(LogicException::GetErrno(error, 0), 500);
    done = false;
    // The same task through the service object instead of the static call has to give the same
    // 500.
    boot->Post(service->SendTask<NoPathTask, Dictionary>(
        boot->NewContext("GsTest"), NoPathTask(), [&](std::shared_ptr<Dictionary>, std::exception_ptr ex) {
            error = ex;
            done = true;
        }));
    EXPECT_TRUE(done);
    EXPECT_EQ(LogicException::GetErrno(error, 0), 500);

    // No user can be had while every check-in is refused: the task is not sent.
    checkin->RejectAll(true);
    done = false;
    boot->Post(Gs::SendTask<Logic::Gs::GsTask, Dictionary>(
        boot->NewContext("GsTest"), Logic::Gs::GsTask("/game/clan/info", Dictionary{}),
        [&](std::shared_ptr<Dictionary>, std::exception_ptr ex) {
            error = ex;
            done = true;
        }));
    // Unlike the two sends above, this one has to wait, since the refusal comes back from the
    // server.
    ASSERT_TRUE(Until([&] { return done; }));
    // The check-in's own error number reaches the task's callback unchanged. 10007 is the code of
    // /game/clan/info, so the empty list below shows that the task stayed unsent.
    EXPECT_EQ(LogicException::GetErrno(error, 0), 20001);
    EXPECT_TRUE(Received(10007).empty());
}

}  // namespace
}  // namespace gstest
