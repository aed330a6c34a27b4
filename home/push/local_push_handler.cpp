/*
 * Starts local notifications when the remote switch is on, filters them by the quiet hours and
 * hands them to the device's service. Init builds the bridge and the time checker, and the rest of
 * the start waits in a callback until the service is ready: permission code, last click, then the
 * two creators. The creators send back through LocalPushHandler, which tests the switch and the
 * quiet hours before the bridge schedules anything. These static methods share one process-wide
 * state. A notification's id is computed from its delivery time, so the time alone is enough to
 * cancel it.
 */
#include "home/push/local_push_handler.h"

#include <cstdio>
#include <exception>
#include <memory>
#include <stdexcept>
#include <vector>

#include "core/log/log_manager.h"
#include "core/logic/object.h"
#include "core/platform/qx_preferences.h"
#include "engine/exception_text.h"
#include "home/push/notification_creators.h"
#include "remote_config/server_logs/i_server_log.h"
#include "remote_config/server_logs/server_log.h"
#include "state/config/client_config.h"
#include "state/store/reporter.h"

namespace Corvane::Home::Push {

namespace {

constexpr const char* Module = "LocalPush";
constexpr const char* Priority = "P1";

void LogError(const std::string& message) {
    Basic::Log::LogManager::LogFatal(message, nullptr, Module, Priority);
}

// Digits of a whole number, nothing else; none otherwise.
std::optional<int> ParseInt(const std::string& text) {
    // Nine digits give at most 999,999,999, which fits a 32-bit int, so the sum below can't
    // overflow. Signs and spaces are refused as well.
    if (text.empty() || text.size() > 9) return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// The bridge and checker stay null until a start with the switch on, except that CheckAuthStatus
// may create the bridge by itself. The creators appear once the service is ready, so users of
// these pointers test them first.
struct HandlerState {
    bool switchOn = false;
    bool permissionRead = false;
    int authStatus = 0;
    std::unique_ptr<NotificationBridge> bridge;
    std::unique_ptr<NotificationTimeChecker> checker;
    std::unique_ptr<CommonNotificationCreator> common;
    std::unique_ptr<LifeNotificationCreator> life;
    // Bumped by a reset, so a ready notice of an earlier start does nothing.
    int generation = 0;
};

HandlerState& State() {
    // Kept to the end of the process: the life creator still unhooks itself at exit.
    static auto* state = new HandlerState();
    // The stored permission code is loaded on the first access, so GetAuthStatus can answer with
    // the last known code before Init has run. A reset clears the flag and the next access reads
    // the preference again.
    if (!state->permissionRead) {
        state->permissionRead = true;
        state->authStatus = QxFramework::QxPreferences::GetInt(LocalPushConst::KeyLocalPushAuthStatus, 0);
    }
    return *state;
}

// Built on the same timestamp as the id, so both agree to the second. The count comes from the
// clock value without a zone, hence local_seconds and not a system time.
std::chrono::local_seconds ToLocalSeconds(const DateTime& time) {
    return std::chrono::local_seconds(std::chrono::seconds(NotificationBridge::TimestampByDateTime(time)));
}

}  // namespace

std::string FormatPushTime(const DateTime& time) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d:%02d", time.Year(), time.Month(), time.Day(),
                  time.Hour(), time.Minute(), time.Second());
    return text;
}

std::string FormatHourMinute(const DateTime& time) {
    char text[8];
    // The remainder leaves valid hours and minutes unchanged and bounds each number, so the text
    // and its terminator fit the eight bytes.
    std::snprintf(text, sizeof text, "%02d:%02d", time.Hour() % 100, time.Minute() % 100);
    return text;
}

std::optional<DateTime> ParsePushTime(const std::string& text) {
    // yyyy/MM/dd HH:mm:ss
    if (text.size() != 19 || text[4] != '/' || text[7] != '/' || text[10] != ' ' || text[13] != ':' ||
        text[16] != ':')
        return std::nullopt;
    // The length check above guarantees that these fixed positions exist, so substr can't throw
    // here.
    const auto part = [&](std::size_t at, std::size_t n) { return ParseInt(text.substr(at, n)); };
    const auto y = part(0, 4), mo = part(5, 2), d = part(8, 2), h = part(11, 2), mi = part(14, 2),
               s = part(17, 2);
    if (!y || !mo || !d || !h || !mi || !s) return std::nullopt;
    // The pieces are known to be digits, but not to be in range. A month of 13 gets this far, and
    // the constructor's out_of_range turns it into none.
    try {
        return DateTime(*y, *mo, *d, *h, *mi, *s, 0, QxFramework::DateTimeKind::Local);
    } catch (const std::out_of_range&) {
        return std::nullopt;
    }
}

// ReportLastPushClick splits this text at the bars and reads the pieces by position, so their
// order must stay and pushType must contain no bar. Id 12 of type Life at half past nine gives
// "12|Life|09:30".
std::string LocalPushInfo::GetExtraData() const {
    std::string data = std::to_string(pushId);
    data += '|';
    data += pushType;
    data += '|';
    data += FormatHourMinute(DeliveryTime);
    return data;
}

engine::ILocalNotificationService* NotificationBridge::Manager() {
    return &engine::LocalNotifications::Service();
}

// The channel registered here is the one SendNotification falls back to when it gets no channel
// id, so the two must keep using the same constant.
void NotificationBridge::Init(std::function<void()> finishCb) {
    Manager()->Initialize(
        {{LocalPushConst::ChannelId, LocalPushConst::ChannelName, LocalPushConst::ChannelDescription}},
        std::move(finishCb));
}

std::int64_t NotificationBridge::TimestampByDateTime(const DateTime& deliveryTime) {
    const std::int64_t ticks = deliveryTime.Ticks() - QxFramework::DateTimeUtils::UnixEpoch.Ticks();
    // Whole seconds, rounded down (before the epoch too).
    std::int64_t seconds = ticks / DateTime::TicksPerSecond;
    // Integer division cuts towards zero, which is upwards for negative values. 1.5 seconds before
    // the epoch divides to -1 with a negative remainder, and the correction makes it -2.
    if (ticks % DateTime::TicksPerSecond < 0) --seconds;
    return seconds;
}

int NotificationBridge::GeneratePushItemUID(const DateTime& deliveryTime) {
    std::int64_t folded = TimestampByDateTime(deliveryTime) % IdRange;
    // The remainder keeps the sign of the timestamp, so -1 becomes 2147483646 here. After that the
    // value is below IdRange and the cast to int loses nothing. Two notifications for the same
    // second share an id, whatever their texts.
    if (folded < 0) folded += IdRange;
    return static_cast<int>(folded);
}

void NotificationBridge::SendNotification(const std::string& title, const std::string& body,
                                          const DateTime& deliveryTime, const std::string& data,
                                          std::optional<int> badgeNumber, bool reschedule,
                                          const std::string& channelId, const std::string& smallIcon,
                                          const std::string& largeIcon) {
    auto* manager = Manager();
    // A request made before the service is ready is logged and dropped, not queued.
    if (!manager->Initialized()) {
        LogError("Not initialized");
        return;
    }
    engine::LocalNotification notification;
    notification.id = GeneratePushItemUID(deliveryTime);
    notification.title = title;
    notification.body = body;
    notification.group = channelId.empty() ? LocalPushConst::ChannelId : channelId;
    notification.deliveryTime = ToLocalSeconds(deliveryTime);
    notification.smallIcon = smallIcon;
    notification.largeIcon = largeIcon;
    notification.autoCancel = true;
    if (!data.empty()) notification.data = data;
    notification.badgeNumber = badgeNumber;
    // The service's mode can switch rescheduling on, but never turns off what the caller asked
    // for.
    if ((manager->Mode() & engine::ILocalNotificationService::kRescheduleAfterClearing) != 0)
        reschedule = true;
    // A failure to schedule ends here as a log line, so a caller that sends several notifications
    // in a loop still gets to the rest.
    try {
        manager->Schedule(notification, reschedule);
    } catch (...) {
        LogError("CreateNotification fail: " + engine::ExceptionMessage(std::current_exception()));
    }
}

void NotificationBridge::CancelNotificationByTime(const DateTime& deliveryTime) {
    auto* manager = Manager();
    if (!manager->Initialized()) {
        LogError("Not initialized");
        return;
    }
    // Rebuilds the id from the time, so the caller must pass the same delivery second it sent
    // with; the texts play no part.
    manager->Cancel(GeneratePushItemUID(deliveryTime));
}

void NotificationBridge::CancelAllNotifications() {
    Manager()->CancelAll();
}

int NotificationBridge::GetPermissionCode() {
    return Manager()->PermissionCode();
}

std::optional<engine::LocalNotification> NotificationBridge::GetLastNotification() {
    return Manager()->LastNotification();
}

// Stores the hours only when both entries parse. Otherwise startTime stays -1, and the next
// GetLimitedTime reads the setting again.
void NotificationTimeChecker::Read() {
    const std::vector<std::string> entries =
        Config::ClientConfig::GameStringArrayValue("push_off_time", {"22:00", "8:00"});
    if (entries.size() < 2) return;
    // "H" or "H:mm"; a broken entry leaves the defaults.
    const auto parse = [](const std::string& entry) -> std::optional<std::pair<int, int>> {
        const auto colon = entry.find(':');
        // Without a colon, find returns npos and substr takes the whole entry, so "8" is read as
        // hour 8 and gets minute 0 below.
        const auto hour = ParseInt(entry.substr(0, colon));
        if (!hour || *hour > 23) return std::nullopt;
        if (colon == std::string::npos) return std::make_pair(*hour, 0);
        const auto minute = ParseInt(entry.substr(colon + 1));
        if (!minute || *minute > 59) return std::nullopt;
        return std::make_pair(*hour, *minute);
    };
    const auto start = parse(entries[0]);
    const auto end = parse(entries[1]);
    // Both ends are checked before either is stored, so a good start is never paired with a
    // default end.
    if (!start || !end) {
        LogError("push_off_time is wrong");
        return;
    }
    startTime = start->first;
    startMinute_ = start->second;
    endTime = end->first;
    endMinute_ = end->second;
}

std::pair<int, int> NotificationTimeChecker::GetLimitedTime() {
    // -1 means not read yet. After a successful read this checker keeps its hours, and a later
    // change of the setting is not noticed.
    if (startTime == -1) Read();
    if (startTime == -1) return {22, 8};
    return {startTime, endTime};
}

bool NotificationTimeChecker::IsInQuietTime(const DateTime& dateTime) {
    // Must come before the minutes are looked at, because this call may run Read, which fills
    // them.
    const auto [startHour, endHour] = GetLimitedTime();
    const int startMinute = startTime == -1 ? 0 : startMinute_;
    const int endMinute = startTime == -1 ? 0 : endMinute_;
    const int start = startHour * 60 + startMinute;
    // The end hour is quiet through its last minute unless minutes narrow it.
    const int end = endMinute == 0 ? (endHour + 1) * 60 : endHour * 60 + endMinute;
    // With the defaults, start is 22 * 60 = 1320 and end is (8 + 1) * 60 = 540. The start is below
    // the end in neither form, so the midnight branch applies: 23:30 is 1410 and quiet, 8:59 is
    // 539 and still quiet, 9:00 is 540 and free. An end of "8:30" would give 510. Equal bounds,
    // such as "9:00" and "8:00", also take that branch and make the whole day quiet.
    const int at = dateTime.Hour() * 60 + dateTime.Minute();
    if (start < end) return at >= start && at < end;  // within one day
    return at >= start || at < end;                   // over midnight
}

void LocalPushHandler::Init() {
    auto& state = State();
    state.switchOn = Config::ClientConfig::GameBoolValue("push_switch", false);
    if (!state.switchOn) return;
    // A repeated Init keeps the existing bridge and checker, along with the quiet hours already
    // read.
    if (!state.bridge) state.bridge = std::make_unique<NotificationBridge>();
    if (!state.checker) state.checker = std::make_unique<NotificationTimeChecker>();
    const int generation = state.generation;
    // The callback holds the generation by value and looks the state up again, so it can tell a
    // reset that happened in between. The creators start in here because the bridge would drop
    // anything they sent before the service was ready.
    state.bridge->Init([generation] {
        if (State().generation != generation) return;
        CheckAuthStatus();
        ReportLastPushClick();
        InitSubHandlers();
    });
}

bool LocalPushHandler::IsLocalPushSwitchOpen() {
    return State().switchOn;
}

int LocalPushHandler::GetAuthStatus() {
    return State().authStatus;
}

void LocalPushHandler::CheckAuthStatus() {
    auto& state = State();
    if (!state.bridge) state.bridge = std::make_unique<NotificationBridge>();
    const int code = state.bridge->GetPermissionCode();
    // The preference is written only when the code has changed. The comparison relies on State
    // having loaded the stored code first.
    if (code == state.authStatus) return;
    state.authStatus = code;
    QxFramework::QxPreferences::SetInt(LocalPushConst::KeyLocalPushAuthStatus, code);
}

void LocalPushHandler::ReportLastPushClick() {
    auto& state = State();
    if (!state.bridge) return;
    const auto last = state.bridge->GetLastNotification();
    if (!last) return;
    if (last->data.empty()) {
        LogError("lastNotification data null");
        return;
    }
    // Counted before the data is taken apart, so a click with too few pieces still shows in this
    // log.
    ServerData::IAbTestLog::Instance().LogABAppAction("push_click", 1);
    std::vector<std::string> parts;
    // Cuts at each bar and keeps empty pieces: "12|Life|09:30" gives three parts. Text without a
    // bar gives one part, which the count check below rejects.
    for (std::size_t from = 0;;) {
        const auto bar = last->data.find('|', from);
        parts.push_back(last->data.substr(from, bar == std::string::npos ? std::string::npos : bar - from));
        if (bar == std::string::npos) break;
        from = bar + 1;
    }
    if (parts.size() < 3) {
        LogError("lastNotification data member less than 3");
        return;
    }
    std::string type = parts[1];
    for (char& c : type)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    // A push id that isn't a plain number is reported as 0. The type goes out in lower case, so
    // "Life" arrives as "life".
    Infrastructure::ServerLogs::ServerLog::Log(Infrastructure::ServerLogs::ES, "push_click",
                                               {{"push_id", Logic::Object(ParseInt(parts[0]).value_or(0))},
                                                {"push_time", Logic::Object(parts[2])},
                                                {"push_type", Logic::Object(type)}});
}

void LocalPushHandler::InitSubHandlers() {
    auto& state = State();
    state.common = std::make_unique<CommonNotificationCreator>();
    state.common->PrepareCommonLocalPush();
    // The new creator is built before the old one is released. On a repeated start the old one's
    // destructor removes its observer before the new one adds its own.
    state.life = std::make_unique<LifeNotificationCreator>();
    state.life->Init();
}

void LocalPushHandler::ReportLocalPushRegister(const std::string& type) {
    Infrastructure::ServerLogs::ServerLog::Log(Infrastructure::ServerLogs::ES, "local_push_register",
                                               {{"push_register_type", Logic::Object(type)}});
}

void LocalPushHandler::SendNotification(const std::string& title, const std::string& body,
                                        const DateTime& deliveryTime, const std::string& data) {
    auto& state = State();
    if (!state.switchOn || !state.bridge || !state.checker) return;
    // A notification that falls into the quiet hours is dropped, not moved to a later time, and
    // the caller isn't told.
    if (state.checker->IsInQuietTime(deliveryTime)) return;
    state.bridge->SendNotification(title, body, deliveryTime, data);
}

void LocalPushHandler::CancelNotificationByTime(const DateTime& deliveryTime) {
    auto& state = State();
    if (!state.switchOn || !state.bridge) return;
    state.bridge->CancelNotificationByTime(deliveryTime);
}

// Clears the memory state only; the stored preferences stay. Releasing the life creator also
// removes its observer, and the higher generation silences a ready callback that is still pending.
void LocalPushHandler::ResetForTests() {
    auto& state = State();
    state.life.reset();
    state.common.reset();
    state.checker.reset();
    state.bridge.reset();
    state.switchOn = false;
    state.permissionRead = false;
    state.authStatus = 0;
    ++state.generation;
}

}  // namespace Corvane::Home::Push
