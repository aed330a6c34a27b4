/*
 * Works out which notifications should exist and passes them to LocalPushHandler, which applies
 * the switch and the quiet hours. The daily path first fills a waiting list with randomly picked
 * table rows for the days not yet covered, then sends and empties it. The life path runs at the
 * start and on each change of the waiting time, replacing the previous reminder when the target
 * time has moved. Both remember in the preferences what was already handled, so a new launch
 * continues from there instead of scheduling again.
 */
#include "home/push/notification_creators.h"

#include <optional>
#include <random>
#include <stdexcept>

#include "core/log/log_manager.h"
#include "core/platform/qx_f_app_info.h"
#include "core/platform/qx_preferences.h"
#include "launch/language/language_manager.h"
#include "state/config/client_config.h"
#include "state/config/client_tables.h"
#include "state/store/corvane_durnel.h"
#include "state/store/durnel.h"

namespace Corvane::Home::Push {

namespace {

using Config::ConfigClientPushRawMeta;
using QxFramework::QxPreferences;

std::vector<std::string> CommonTimes() {
    return Config::ClientConfig::GameStringArrayValue("push_common_type_time", {"10:00"});
}

// Keeps the table's order, which matters to GetPushInfo because it takes the first row. A table
// that isn't there gives an empty list.
std::vector<std::shared_ptr<const ConfigClientPushRawMeta>> RowsOf(Config::PushType type) {
    std::vector<std::shared_ptr<const ConfigClientPushRawMeta>> rows;
    if (const auto all = Config::ClientConfig::GetRawMetas<ConfigClientPushRawMeta>())
        for (const auto& row : *all)
            if (row && row->PushType == type) rows.push_back(row);
    return rows;
}

std::mt19937& Random() {
    static std::mt19937 random{std::random_device{}()};
    return random;
}

std::string TypeName(Config::PushType type) {
    return type == Config::PushType::Life ? "Life" : "Common";
}

}  // namespace

// The texts are looked up now and stored as plain strings, so a notification keeps the language
// that was in force when it was created.
LocalPushInfo CreatePushInfo(const ConfigClientPushRawMeta& row, const DateTime& deliveryTime) {
    auto& language = Basic::Language::LanguageManager::Instance();
    LocalPushInfo info;
    info.Title = language.GetTextWithId(row.PushTitle, "PushTitle");
    info.Body = language.GetTextWithId(row.PushDescription, "PushDescription");
    info.DeliveryTime = deliveryTime;
    info.pushId = row.PushId;
    info.pushType = TypeName(row.PushType);
    return info;
}

DateTime CommonNotificationCreator::CombineTimeFromConfig(const DateTime& date, const std::string& time) {
    const auto colon = time.find(':');
    if (colon != std::string::npos) {
        try {
            std::size_t hourEnd = 0;
            std::size_t minuteEnd = 0;
            const std::string hourText = time.substr(0, colon);
            const std::string minuteText = time.substr(colon + 1);
            const int hour = std::stoi(hourText, &hourEnd);
            const int minute = std::stoi(minuteText, &minuteEnd);
            // stoi stops at the first character that is no digit, so the end positions are
            // compared to refuse text such as "10:30pm". Text without a number throws from stoi,
            // and an hour out of range throws from DateTime; both end in the report below.
            if (hourEnd == hourText.size() && minuteEnd == minuteText.size())
                return DateTime(date.Year(), date.Month(), date.Day(), hour, minute, 0, 0,
                                QxFramework::DateTimeKind::Local);
        } catch (const std::exception&) {
            // Falls through to the report below.
        }
    }
    std::string message = "pushTime: ";
    message += time;
    message += " is wrong";
    Basic::Log::LogManager::LogFatal(message, nullptr, "LocalPush", "P1");
    return DateTime::Now();
}

// The order matters: the first call fills waiting_ and the second sends and clears it.
void CommonNotificationCreator::PrepareCommonLocalPush() {
    if (!LocalPushHandler::IsLocalPushSwitchOpen()) return;
    CreatePushRawMetas();
    Add();
}

void CommonNotificationCreator::CreatePushRawMetas() {
    const int today = QxFramework::QxFAppInfo::GetLoginDaysAbsolute();
    // Lets the work through once per login day. The mark is set before the work, so later launches
    // on the same day stop here however this one ends.
    if (QxPreferences::GetInt(KeyLastHandledDay, 0) >= today) return;
    QxPreferences::SetInt(KeyLastHandledDay, today);

    const auto rows = RowsOf(Config::PushType::Common);
    const auto times = CommonTimes();
    if (times.empty()) return;

    const int last = QxPreferences::GetInt(KeyLastScheduledDay, 0);
    DateTime base = DateTime::Now();
    int count = WindowDays;
    // The earlier window still reaches today or beyond, so only the missing days are added.
    // Scheduled on day 100, the mark is 106. On day 101 the base moves 106 - 101 = 5 days ahead
    // and count is 7 - 5 = 2, so the loop adds one day, 107. Without an earlier window, count
    // stays 7 and the loop covers the six days after today.
    if (last >= today) {
        RemoveCurDayNotifications();
        base = base.AddDays(last - today);
        count = WindowDays - (last - today);
    }
    // The row test also protects the distribution, since size() - 1 of an empty list would wrap
    // round to a huge index.
    if (count >= 2 && !rows.empty()) {
        std::uniform_int_distribution<std::size_t> pick(0, rows.size() - 1);
        // Starts at 1 because day 0 is today or the last day already covered. Each time of each
        // day draws its own row, so the same row may come up more than once.
        for (int i = 1; i < count; ++i) {
            const DateTime day = base.AddDays(i);
            for (const std::string& time : times)
                waiting_.push_back(CreatePushInfo(*rows[pick(Random())], CombineTimeFromConfig(day, time)));
        }
    }
    // Either way the window now reaches six days after today.
    QxPreferences::SetInt(KeyLastScheduledDay, today + WindowDays - 1);
    LocalPushHandler::ReportLocalPushRegister("cold_launch");
}

void CommonNotificationCreator::Add() {
    for (const LocalPushInfo& info : waiting_)
        LocalPushHandler::SendNotification(info.Title, info.Body, info.DeliveryTime, info.GetExtraData());
    // Entries the handler dropped for the quiet hours are cleared too and are not tried again.
    waiting_.clear();
}

// Finds today's reminders by building their delivery times again from the setting, which gives the
// ids they were scheduled with as long as the times are unchanged.
void CommonNotificationCreator::RemoveCurDayNotifications() {
    const DateTime today = DateTime::Now();
    for (const std::string& time : CommonTimes())
        LocalPushHandler::CancelNotificationByTime(CombineTimeFromConfig(today, time));
}

LifeNotificationCreator::~LifeNotificationCreator() {
    // Must name the same object and method as AddObserver did. If the entry stayed, the next
    // change would call into a destroyed object.
    if (listening_)
        Infrastructure::Durnel::Durnel::RemoveObserver(
            FullWaitingSecondPath, {this, &LifeNotificationCreator::OnFullWaitingChanged});
}

void LifeNotificationCreator::Init() {
    if (!LocalPushHandler::IsLocalPushSwitchOpen()) return;
    ListenToReplenishLife();
}

void LifeNotificationCreator::ListenToReplenishLife() {
    // Handles the value that is already there, while the observer takes care of later changes. The
    // check runs on each call, but the flag below keeps a second observer from being added.
    CheckToHandleLifeNotification();
    if (listening_) return;
    Infrastructure::Durnel::Durnel::AddObserver(FullWaitingSecondPath,
                                                {this, &LifeNotificationCreator::OnFullWaitingChanged});
    listening_ = true;
}

void LifeNotificationCreator::OnFullWaitingChanged(const std::string&, const std::string&,
                                                   const Infrastructure::Durnel::Attr::AttrValue&,
                                                   const Infrastructure::Durnel::Attr::AttrValue&) {
    // The values passed in are ignored; the check reads the current one from the root, so both
    // ways in work on the same source.
    CheckToHandleLifeNotification();
}

void LifeNotificationCreator::CheckToHandleLifeNotification() {
    const auto* root = ServerData::Durnel::RootAttr();
    const std::int64_t left = root ? root->life().fullfill_waiting_second() : 0;
    // No player state counts as 0 seconds, the same as full lives, and withdraws the pending
    // reminder.
    if (left < 1) {
        RemoveLastLocalPush();
        return;
    }
    if (const auto info = GetPushInfo(left)) AddLocalPush(*info);
}

std::optional<LocalPushInfo> LifeNotificationCreator::GetPushInfo(std::int64_t leftSeconds) {
    const auto rows = RowsOf(Config::PushType::Life);
    if (rows.empty()) return std::nullopt;
    return CreatePushInfo(*rows.front(), DateTime::Now().AddSeconds(leftSeconds));
}

void LifeNotificationCreator::AddLocalPush(const LocalPushInfo& pushInfo) {
    const std::string when = FormatPushTime(pushInfo.DeliveryTime);
    // Compares the target moment, not the seconds left: 3600 seconds at 10:00:00 and 3000 seconds
    // at 10:10:00 both mean 11:00:00, so the second call changes nothing.
    if (QxPreferences::GetString(KeyLastLifeFullLocalPushTime, "") == when) return;
    // Must run before the new time is stored. The stored text is the only record of the old
    // reminder, and this call cancels by it and then empties it.
    RemoveLastLocalPush();
    LocalPushHandler::SendNotification(pushInfo.Title, pushInfo.Body, pushInfo.DeliveryTime,
                                       pushInfo.GetExtraData());
    QxPreferences::SetString(KeyLastLifeFullLocalPushTime, when);
    LocalPushHandler::ReportLocalPushRegister("life");
}

// The text holds whole seconds and the id is built from whole seconds, so the time read back leads
// to the id that was scheduled.
void LifeNotificationCreator::RemoveLastLocalPush() {
    const std::string last = QxPreferences::GetString(KeyLastLifeFullLocalPushTime, "");
    if (last.empty()) return;
    const auto when = ParsePushTime(last);
    if (!when) return;
    LocalPushHandler::CancelNotificationByTime(*when);
    QxPreferences::SetString(KeyLastLifeFullLocalPushTime, "");
}

}  // namespace Corvane::Home::Push
