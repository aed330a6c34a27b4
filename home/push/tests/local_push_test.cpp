// Local notifications under a fixed clock and a scripted notification service: the six days of
// daily reminders and their continuation, the lives-full reminder, the quiet hours of
// "push_off_time" and the notification ids past 2038.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "core/logic/value.h"
#include "core/platform/date_time_utils.h"
#include "core/platform/qx_f_app_info.h"
#include "engine/platform/local_notifications.h"
#include "home/push/local_push_handler.h"
#include "home/push/notification_creators.h"
#include "level/progress/mgr/tests/level_mgr_support.h"
#include "remote_config/server_logs/i_server_log.h"
#include "remote_config/server_logs/server_log.h"
#include "state/store/durnel.h"

namespace {

using namespace Corvane::Home::Push;
using QxFramework::DateTime;
using QxFramework::DateTimeUtils;

struct Sent {
    std::string name;
    Logic::Dictionary params;
};

// The sink holds a bare pointer to a vector it doesn't own, so that vector has to outlive the
// logger. The fixture resets ServerLog in its destructor body, which runs before its own members
// are destroyed.
class RecordingSink final : public Infrastructure::ServerLogs::IServerLog {
public:
    explicit RecordingSink(std::vector<Sent>* sent) : sent_(sent) {}
    void DoLog(int platform, const std::string& name, Logic::Dictionary& params) override {
        // Keeping one platform only means that an event also logged to another platform is not
        // counted twice by Registered.
        if (platform == Infrastructure::ServerLogs::ES) sent_->push_back({name, params});
    }
    void DoLog(int platform, const std::string& name, float, Logic::Dictionary& params) override {
        DoLog(platform, name, params);
    }

private:
    std::vector<Sent>* sent_;
};

// Hour and minute default to zero, so a bare date means its midnight.
DateTime Local(int y, int mo, int d, int h = 0, int mi = 0) {
    return DateTime(y, mo, d, h, mi, 0, 0, QxFramework::DateTimeKind::Local);
}

// One line per notification, in the same layout as Expected builds, so that a whole list can be
// compared with a single EXPECT_EQ and a mismatch shows as readable text.
std::string Describe(const engine::PendingNotification& p) {
    const auto& n = p.notification;
    return std::to_string(n.id) + " " + n.title + "/" + n.body + " " + n.group + " " + n.data;
}

class LocalPushTest : public levelmgrtest::LevelMgrTest {
protected:
    LocalPushTest() {
        // A zero offset makes local time equal UTC, so delivery times and the ids made from them
        // don't depend on the time zone of the machine.
        DateTimeUtils::SetLocalOffsetForTests(std::chrono::seconds(0));
        SetNow(Local(2026, 3, 2, 8, 0));
        QxFramework::QxFAppInfo::ResetForTests();
        QxFramework::QxFAppInfo::Init();
        tables->SetTableText("config_client_push",
                             "PushId,PushType,PushTitle,PushDescription\nint,enum,int,int\n-,-,-,-\n"
                             "10001,Common,0,0\n10002,Life,0,0\n");
        SetClientValues({{"push_switch", "true"}});
        // The fixture keeps its own reference to the service it hands over, and through it the
        // tests read what was scheduled or cancelled.
        service = std::make_shared<engine::ScriptedLocalNotificationService>();
        engine::LocalNotifications::SetService(service);
        Infrastructure::ServerLogs::ServerLog::AddLogger(std::make_unique<RecordingSink>(&sent));
        // With five lives and no wait no Life reminder turns up, and the tests see the daily ones
        // alone. The lives test overwrites both values to get one.
        Life().set_current_life(5);
        Life().set_fullfill_waiting_second(0);
    }
    ~LocalPushTest() override {
        // The handler is reset first, while the service and the clock it ran with are still in
        // place. The rest is process-wide state that would otherwise leak into the next test.
        LocalPushHandler::ResetForTests();
        engine::LocalNotifications::SetService(nullptr);
        Infrastructure::ServerLogs::ServerLog::ResetForTests();
        QxFramework::QxFAppInfo::ResetForTests();
        DateTimeUtils::ResetClockForTests();
    }

    static void SetNow(const DateTime& local) {
        DateTimeUtils::SetUtcNowForTests(DateTimeUtils::DateTimeToUnixMs(local));
    }
    // A launch: the handler starts and the service reports ready in a later frame.
    void Launch() {
        // Only the handler and the app info start over. The service with its pending
        // notifications, the stored prefs and the recorded events are left alone here, so a second
        // Launch in a test meets the reminders of the first.
        LocalPushHandler::ResetForTests();
        QxFramework::QxFAppInfo::ResetForTests();
        QxFramework::QxFAppInfo::Init();
        LocalPushHandler::Init();
        engine.RunFrames(2);
    }
    std::vector<std::string> Pending() const {
        std::vector<std::string> out;
        for (const auto& p : service->Pending()) out.push_back(Describe(p));
        return out;
    }
    // Title, body and channel are literals, but the id and the data come from the production
    // helpers. Their actual values are therefore pinned elsewhere: the data by the literal
    // "10001|Common|10:00", the ids by NotificationIdTest.
    static std::string Expected(const DateTime& at, int pushId, const char* type) {
        LocalPushInfo info;
        info.DeliveryTime = at;
        info.pushId = pushId;
        info.pushType = type;
        return std::to_string(NotificationBridge::GeneratePushItemUID(at)) +
               " PushTitle/PushDescription game_channel0 " + info.GetExtraData();
    }
    // Counts over the whole test, as nothing clears the events between launches. An event without
    // the parameter reads as an empty type and so matches none of the types asked for.
    int Registered(const std::string& type) const {
        int n = 0;
        for (const auto& s : sent)
            if (s.name == "local_push_register" &&
                Logic::Value::StringValue(s.params.Get("push_register_type")).value_or("") == type)
                ++n;
        return n;
    }

    std::shared_ptr<engine::ScriptedLocalNotificationService> service;
    std::vector<Sent> sent;
};

TEST_F(LocalPushTest, SixDaysOfRemindersAndTheWindowMovesOnADayLater) {
    Launch();
    ASSERT_EQ(service->Channels().size(), 1u);
    EXPECT_EQ(service->Channels()[0].id, "game_channel0");
    std::vector<std::string> want;
    // The window starts tomorrow: a launch on 2 March at 08:00 gives 3 to 8 March, and nothing for
    // the 2nd although 10:00 is still ahead.
    for (int day = 3; day <= 8; ++day) want.push_back(Expected(Local(2026, 3, day, 10, 0), 10001, "Common"));
    EXPECT_EQ(Pending(), want);
    EXPECT_EQ(service->Pending().front().notification.data, "10001|Common|10:00");
    EXPECT_EQ(Registered("cold_launch"), 1);

    // Again the same day: nothing more is worked out.
    Launch();
    EXPECT_EQ(service->Scheduled().size(), 6u);

    // The next day: today's reminder goes, one for the new sixth day comes.
    SetNow(Local(2026, 3, 3, 9, 0));
    Launch();
    // The window goes from 3 to 8 March to 4 to 9 March, still six entries. The reminder for the
    // 3rd is not yet due at 09:00, so it has to be cancelled and does not just lapse.
    want.erase(want.begin());
    want.push_back(Expected(Local(2026, 3, 9, 10, 0), 10001, "Common"));
    EXPECT_EQ(Pending(), want);
    // A single cancelled id also shows that the five reminders common to both windows were left
    // standing, not cancelled and booked again.
    EXPECT_EQ(service->Cancelled(),
              std::vector<int>{NotificationBridge::GeneratePushItemUID(Local(2026, 3, 3, 10, 0))});
}

TEST_F(LocalPushTest, RemindersInTheQuietHoursAreDropped) {
    // No "push_off_time" is given, so the built-in quiet hours decide. 7:30 and 23:00 fall inside
    // them, which leaves one of the three times on each of six days.
    SetClientValues({{"push_switch", "true"}, {"push_common_type_time", "7:30|12:05|23:00"}});
    Launch();
    // "10001|Common|" is 13 characters long, so the rest is the time. The loop would pass on an
    // empty list; the size check after it rules that out.
    for (const auto& p : service->Pending()) EXPECT_EQ(p.notification.data.substr(13), "12:05");
    EXPECT_EQ(service->Pending().size(), 6u);
}

TEST_F(LocalPushTest, TheLivesFullReminderFollowsTheWaitAndGoesWhenLivesAreFull) {
    Life().set_current_life(3);
    // 5400 seconds are 90 minutes, so from 08:00 the lives are full at 09:30, which is already
    // outside the quiet hours.
    Life().set_fullfill_waiting_second(5400);
    Launch();
    const std::string lifeReminder = Expected(Local(2026, 3, 2, 9, 30), 10002, "Life");
    auto pending = Pending();
    // One lives reminder plus the six daily ones. It is due on the launch day itself, before the
    // first daily one, and so comes first.
    ASSERT_EQ(pending.size(), 7u);
    EXPECT_EQ(pending.front(), lifeReminder);
    EXPECT_EQ(prefs->strings["KeyLastLifeFullLocalPushTime"], "2026/03/02 09:30:00");
    EXPECT_EQ(Registered("life"), 1);

    // Full now: the reminder is cancelled and forgotten.
    Infrastructure::Durnel::Durnel::DoAction("life_sync");
    engine.RunFrames(1);
    EXPECT_EQ(service->Pending().size(), 6u);
    EXPECT_EQ(prefs->strings["KeyLastLifeFullLocalPushTime"], "");
}

TEST_F(LocalPushTest, SwitchedOffNothingIsTouched) {
    SetClientValues({{"push_switch", "false"}});
    Launch();
    EXPECT_EQ(service->InitializeCount(), 0);
    // Noon two days ahead is in the future and not in the quiet hours, so the switch alone can
    // hold this direct send back.
    LocalPushHandler::SendNotification("t", "b", Local(2026, 3, 4, 12, 0), "");
    EXPECT_TRUE(service->Scheduled().empty());
}

TEST_F(LocalPushTest, TheOpeningNotificationIsReported) {
    engine::LocalNotification opened;
    opened.data = "10001|Common|10:00";
    // Set before Launch, because the handler looks for the opening notification while it starts.
    service->SetLastNotification(opened);
    Launch();
    const Sent* click = nullptr;
    for (const auto& s : sent)
        if (s.name == "push_click") click = &s;
    ASSERT_TRUE(click);
    EXPECT_EQ(Logic::Value::IntValue(click->params.Get("push_id")), 10001);
    // The type is reported in lower case although the notification's data spells it "Common".
    EXPECT_EQ(Logic::Value::StringValue(click->params.Get("push_type")).value_or(""), "common");
    EXPECT_EQ(Logic::Value::StringValue(click->params.Get("push_time")).value_or(""), "10:00");
}

struct QuietCase {
    const char* name;
    const char* offTime;  // "push_off_time", "|" between entries
    int hour;
    int minute;
    bool quiet;
};
// GoogleTest prints a parameter through this operator, so a failure shows the case name and not
// the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const QuietCase& c) {
    return out << c.name;
}

class QuietHoursTest : public LocalPushTest, public ::testing::WithParamInterface<QuietCase> {};

TEST_P(QuietHoursTest, QuietTimeWrapsMidnightOrNotAndHonoursMinutes) {
    const QuietCase& c = GetParam();
    SetClientValues({{"push_switch", "true"}, {"push_off_time", c.offTime}});
    // Built after the config values are set, so that it can't pick up the earlier ones.
    NotificationTimeChecker checker;
    EXPECT_EQ(checker.IsInQuietTime(Local(2026, 3, 2, c.hour, c.minute)), c.quiet);
}

// The start minute is quiet. An end on the full hour covers that whole hour: "8:00" and "8" stay
// quiet up to 8:59 and are free at 9:00. An end with minutes is exclusive: with 7:15, 7:14 is
// quiet and 7:15 is not. A start later than the end wraps midnight. An entry that can't be parsed
// leaves the default in force.
INSTANTIATE_TEST_SUITE_P(OffTimes, QuietHoursTest,
                         ::testing::Values(QuietCase{"DefaultLastQuietMinute", "22:00|8:00", 8, 59, true},
                                           QuietCase{"DefaultFirstFreeMinute", "22:00|8:00", 9, 0, false},
                                           QuietCase{"DefaultLastFreeMinute", "22:00|8:00", 21, 59, false},
                                           QuietCase{"DefaultQuietAtStart", "22:00|8:00", 22, 0, true},
                                           QuietCase{"DefaultMidnight", "22:00|8:00", 0, 0, true},
                                           QuietCase{"HoursOnly", "22|8", 8, 30, true},
                                           QuietCase{"MinutesBeforeStart", "22:30|7:15", 22, 29, false},
                                           QuietCase{"MinutesAtStart", "22:30|7:15", 22, 30, true},
                                           QuietCase{"MinutesBeforeEnd", "22:30|7:15", 7, 14, true},
                                           QuietCase{"MinutesAtEnd", "22:30|7:15", 7, 15, false},
                                           QuietCase{"SameDayBefore", "1:00|6:00", 0, 59, false},
                                           QuietCase{"SameDayInside", "1:00|6:00", 3, 0, true},
                                           QuietCase{"SameDayLastHour", "1:00|6:00", 6, 59, true},
                                           QuietCase{"SameDayAfter", "1:00|6:00", 7, 0, false},
                                           QuietCase{"SameDayEvening", "1:00|6:00", 23, 0, false},
                                           QuietCase{"BrokenKeepsDefault", "late|8:00", 23, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct IdCase {
    const char* name;
    DateTime at;
    std::int64_t seconds;
    int id;
};
std::ostream& operator<<(std::ostream& out, const IdCase& c) {
    return out << c.name;
}

class NotificationIdTest : public ::testing::TestWithParam<IdCase> {};

// The id is the remainder of the seconds divided by 2147483647, so it stays between 0 and
// 2147483646. For the year 2100, 4102444800 - 2147483647 = 1954961153. Two times exactly
// 2147483647 seconds apart share an id.
TEST_P(NotificationIdTest, SecondsAreSixtyFourBitAndFoldedIntoTheIdRange) {
    const IdCase& c = GetParam();
    EXPECT_EQ(NotificationBridge::TimestampByDateTime(c.at), c.seconds);
    EXPECT_EQ(NotificationBridge::GeneratePushItemUID(c.at), c.id);
}

INSTANTIATE_TEST_SUITE_P(
    Ids, NotificationIdTest,
    ::testing::Values(IdCase{"Epoch", Local(1970, 1, 1), 0, 0},
                      IdCase{"Midnight2026", Local(2026, 3, 2), 1772409600, 1772409600},
                      IdCase{"LastBefore2038", DateTime(2038, 1, 19, 3, 14, 6), 2147483646, 2147483646},
                      IdCase{"Wraps2038", DateTime(2038, 1, 19, 3, 14, 7), 2147483647, 0},
                      IdCase{"After2038", DateTime(2038, 1, 19, 3, 14, 8), 2147483648, 1},
                      IdCase{"Year2100", Local(2100, 1, 1), 4102444800, 1954961153}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
