#pragma once
// Local notifications: daily reminders for the next six days at the configured times and one
// reminder for the moment the lives are full, each kept out of the quiet hours. Started once a
// launch, after the home scene was requested; nothing is scheduled before the device's
// notification service reports ready. NotificationBridge is the only class that talks to it.
//
//   LocalPushHandler::Init();                                   // "push_switch" on: starts
//   LocalPushHandler::SendNotification("Hi", "Come back", when, info.GetExtraData());
//
// Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "core/platform/date_time_utils.h"
#include "engine/platform/local_notifications.h"

namespace Corvane::Home::Push {

using QxFramework::DateTime;

struct LocalPushConst {
    static constexpr const char* ChannelId = "game_channel0";
    static constexpr const char* ChannelName = "Default Game Channel";
    static constexpr const char* ChannelDescription = "Generic notifications";
    static constexpr const char* PushTimeFormatString = "yyyy/MM/dd HH:mm:ss";
    static constexpr const char* KeyLocalPushAuthStatus = "KeyLocalPushAuthStatus";
};

// "yyyy/MM/dd HH:mm:ss" and "HH:mm" of a local date-time; ParsePushTime reads the first form
// back (none for any other text).
std::string FormatPushTime(const DateTime& time);
std::string FormatHourMinute(const DateTime& time);
std::optional<DateTime> ParsePushTime(const std::string& text);

// One notification to schedule.
struct LocalPushInfo {
    std::string Title;
    std::string Body;
    DateTime DeliveryTime;
    std::int32_t pushId = 0;
    std::string pushType;  // "Common" or "Life"

    // "{push id}|{type}|{HH:mm}".
    std::string GetExtraData() const;
};

class NotificationBridge {
public:
    // The id range notifications are folded into: below 2^31 - 1, as the device wants a
    // positive 32-bit id.
    static constexpr std::int64_t IdRange = 2147483647;

    void Init(std::function<void()> finishCb);
    void SendNotification(const std::string& title, const std::string& body, const DateTime& deliveryTime,
                          const std::string& data, std::optional<int> badgeNumber = std::nullopt,
                          bool reschedule = false, const std::string& channelId = {},
                          const std::string& smallIcon = {}, const std::string& largeIcon = {});
    void CancelNotificationByTime(const DateTime& deliveryTime);
    void CancelAllNotifications();
    int GetPermissionCode();
    std::optional<engine::LocalNotification> GetLastNotification();

    // Seconds from 1970-01-01 00:00 to the clock value of `deliveryTime` (no zone conversion),
    // 64-bit so the year 2038 passes.
    static std::int64_t TimestampByDateTime(const DateTime& deliveryTime);
    // The timestamp folded into [0, IdRange): the same delivery time always gives the same id,
    // and ids before 2038 are the timestamp itself.
    static int GeneratePushItemUID(const DateTime& deliveryTime);

private:
    engine::ILocalNotificationService* Manager();
};

// The quiet hours of "push_off_time" (default "22:00", "8:00"). The quiet time starts at the
// first entry's hour and minutes; it ends after the second entry's hour, or at its hour and
// minutes when those minutes are not 0; it may wrap midnight or lie within one day.
class NotificationTimeChecker {
public:
    // (start hour, end hour).
    std::pair<int, int> GetLimitedTime();
    bool IsInQuietTime(const DateTime& dateTime);

private:
    void Read();

    int startTime = -1;
    int endTime = -1;
    int startMinute_ = 0;
    int endMinute_ = 0;
};

class CommonNotificationCreator;
class LifeNotificationCreator;

class LocalPushHandler {
public:
    LocalPushHandler() = delete;

    static void Init();
    static void SendNotification(const std::string& title, const std::string& body,
                                 const DateTime& deliveryTime, const std::string& data);
    static void CancelNotificationByTime(const DateTime& deliveryTime);
    static void CheckAuthStatus();
    static void ReportLastPushClick();
    static void InitSubHandlers();
    static void ReportLocalPushRegister(const std::string& type);
    static bool IsLocalPushSwitchOpen();
    static int GetAuthStatus();

    // Tests only: stops the creators and forgets the switch, the bridge and the permission code.
    static void ResetForTests();
};

}  // namespace Corvane::Home::Push
