#pragma once
// The two sources of local notifications. CommonNotificationCreator works out, once a login
// day, the daily reminders of the six days after today at the times of "push_common_type_time";
// LifeNotificationCreator keeps one reminder at the moment the lives are full, following the
// player-state value "life.fullfill_waiting_second". Main thread only.
#include <string>
#include <vector>

#include "home/push/local_push_handler.h"
#include "state/store/attr_value.h"

namespace Corvane::Config {
struct ConfigClientPushRawMeta;
}

namespace Corvane::Home::Push {

// A notification of a table row, with its localised texts.
LocalPushInfo CreatePushInfo(const Config::ConfigClientPushRawMeta& row, const DateTime& deliveryTime);

class CommonNotificationCreator {
public:
    static constexpr const char* KeyLastHandledDay = "CommonNotificationCreatorKeyLastHandledDay";
    static constexpr const char* KeyLastScheduledDay = "CommonNotificationCreatorKeyLastScheduledDay";
    static constexpr int WindowDays = 7;

    void PrepareCommonLocalPush();
    void CreatePushRawMetas();
    void Add();
    void RemoveCurDayNotifications();
    // `date`'s day at "H:mm"; the present time (logged) for a text that is no time of day.
    static DateTime CombineTimeFromConfig(const DateTime& date, const std::string& time);

    const std::vector<LocalPushInfo>& Waiting() const { return waiting_; }

private:
    std::vector<LocalPushInfo> waiting_;
};

class LifeNotificationCreator {
public:
    static constexpr const char* KeyLastLifeFullLocalPushTime = "KeyLastLifeFullLocalPushTime";
    static constexpr const char* FullWaitingSecondPath = "life.fullfill_waiting_second";

    LifeNotificationCreator() = default;
    LifeNotificationCreator(const LifeNotificationCreator&) = delete;
    LifeNotificationCreator& operator=(const LifeNotificationCreator&) = delete;
    ~LifeNotificationCreator();

    void Init();
    void ListenToReplenishLife();
    void CheckToHandleLifeNotification();
    std::optional<LocalPushInfo> GetPushInfo(std::int64_t leftSeconds);
    void AddLocalPush(const LocalPushInfo& pushInfo);
    void RemoveLastLocalPush();

private:
    void OnFullWaitingChanged(const std::string&, const std::string&,
                              const Infrastructure::Durnel::Attr::AttrValue&,
                              const Infrastructure::Durnel::Attr::AttrValue&);

    bool listening_ = false;
};

}  // namespace Corvane::Home::Push
