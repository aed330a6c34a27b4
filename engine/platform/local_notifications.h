#pragma once
// Local notifications scheduled on the device: channels, notifications with an id, texts, a
// delivery time (a local clock time, no zone) and a data text; scheduling, cancelling, the
// pending list, a permission code and the notification that opened the app. The desktop has no
// notification centre, so the default service keeps the pending list in memory; tests install a
// ScriptedLocalNotificationService, which also records every request and lets them set the
// permission, the opening notification and when initialisation completes.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
};

struct LocalNotification {
    int id = 0;
    std::string title;
    std::string body;
    std::string group;  // the channel id
    std::chrono::local_seconds deliveryTime{};
    std::string smallIcon;
    std::string largeIcon;
    bool autoCancel = true;
    std::string data;
    std::optional<int> badgeNumber;
};

struct PendingNotification {
    LocalNotification notification;
    // Scheduled again after the device clears notifications (a reboot).
    bool reschedule = false;
};

class ILocalNotificationService {
public:
    // Operating-mode flag: pending notifications come back after the device clears them.
    static constexpr int kRescheduleAfterClearing = 4;

    virtual ~ILocalNotificationService() = default;
    // `onReady` runs on the main thread in a later frame, never inside the call.
    virtual void Initialize(std::vector<NotificationChannel> channels, std::function<void()> onReady) = 0;
    virtual bool Initialized() const = 0;
    virtual int Mode() const = 0;
    // Replaces a pending notification with the same id. std::logic_error before Initialize.
    virtual PendingNotification Schedule(const LocalNotification& notification, bool reschedule) = 0;
    // Unknown ids are ignored.
    virtual void Cancel(int id) = 0;
    virtual void CancelAll() = 0;
    // By delivery time, then id.
    virtual std::vector<PendingNotification> Pending() const = 0;
    virtual int PermissionCode() const = 0;
    virtual std::optional<LocalNotification> LastNotification() const = 0;
};

class HeadlessLocalNotificationService : public ILocalNotificationService {
public:
    void Initialize(std::vector<NotificationChannel> channels, std::function<void()> onReady) override;
    bool Initialized() const override { return initialized_; }
    int Mode() const override { return mode_; }
    PendingNotification Schedule(const LocalNotification& notification, bool reschedule) override;
    void Cancel(int id) override;
    void CancelAll() override;
    std::vector<PendingNotification> Pending() const override;
    int PermissionCode() const override { return permission_; }
    std::optional<LocalNotification> LastNotification() const override { return last_; }

    const std::vector<NotificationChannel>& Channels() const { return channels_; }

protected:
    void CompleteInitialize();
    void Remove(int id);

    bool initialized_ = false;
    int mode_ = 0;
    int permission_ = 0;
    std::optional<LocalNotification> last_;
    std::vector<NotificationChannel> channels_;
    std::function<void()> onReady_;
    std::vector<PendingNotification> pending_;
};

class ScriptedLocalNotificationService final : public HeadlessLocalNotificationService {
public:
    void Initialize(std::vector<NotificationChannel> channels, std::function<void()> onReady) override;
    PendingNotification Schedule(const LocalNotification& notification, bool reschedule) override;
    void Cancel(int id) override;
    void CancelAll() override;

    // Initialisation waits for FinishInitialize instead of completing in the next frame.
    void SetHoldInitialize(bool hold) { hold_ = hold; }
    // Completes a held initialisation (its callback comes in the next frame).
    void FinishInitialize();
    void SetMode(int mode) { mode_ = mode; }
    void SetPermissionCode(int code) { permission_ = code; }
    void SetLastNotification(std::optional<LocalNotification> notification) {
        last_ = std::move(notification);
    }

    const std::vector<PendingNotification>& Scheduled() const { return scheduled_; }  // every request
    const std::vector<int>& Cancelled() const { return cancelled_; }
    int CancelAllCount() const { return cancelAll_; }
    int InitializeCount() const { return initializeCount_; }

private:
    bool hold_ = false;
    bool held_ = false;
    std::vector<PendingNotification> scheduled_;
    std::vector<int> cancelled_;
    int cancelAll_ = 0;
    int initializeCount_ = 0;
};

// Main thread.
class LocalNotifications {
public:
    // A HeadlessLocalNotificationService until SetService; null brings a fresh one back.
    static ILocalNotificationService& Service();
    static void SetService(std::shared_ptr<ILocalNotificationService> service);
};

}  // namespace engine
