/*
 * Keeps scheduled notifications in a memory list with at most one entry per id, and holds the
 * installed service. Initialisation stores the channels and callback, then completes by opening
 * scheduling and posting the callback to the main thread. The scripted service can pause between
 * those two steps, and logs requests around the same base behaviour.
 */
#include "engine/platform/local_notifications.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/main_thread.h"

namespace engine {

void HeadlessLocalNotificationService::Initialize(std::vector<NotificationChannel> channels,
                                                  std::function<void()> onReady) {
    channels_ = std::move(channels);
    onReady_ = std::move(onReady);
    CompleteInitialize();
}

void HeadlessLocalNotificationService::CompleteInitialize() {
    initialized_ = true;
    // Emptying onReady_ as it is taken means that a second completion can't post the same callback
    // again. An empty callback posts nothing.
    if (auto ready = std::exchange(onReady_, nullptr)) MainThread::Post(std::move(ready));
}

PendingNotification HeadlessLocalNotificationService::Schedule(const LocalNotification& notification,
                                                               bool reschedule) {
    if (!initialized_) throw std::logic_error("local notifications are not initialized");
    // Uses Remove rather than the virtual Cancel, which in the scripted service would log a
    // cancellation nobody asked for.
    Remove(notification.id);
    PendingNotification entry{notification, reschedule};
    pending_.push_back(entry);
    return entry;
}

void HeadlessLocalNotificationService::Cancel(int id) {
    Remove(id);
}

void HeadlessLocalNotificationService::Remove(int id) {
    std::erase_if(pending_, [id](const PendingNotification& p) { return p.notification.id == id; });
}

void HeadlessLocalNotificationService::CancelAll() {
    pending_.clear();
}

std::vector<PendingNotification> HeadlessLocalNotificationService::Pending() const {
    // Sorts a copy, so pending_ itself stays in scheduling order. Ids are unique there, so the id
    // settles every tie in delivery time.
    auto out = pending_;
    std::stable_sort(out.begin(), out.end(), [](const PendingNotification& a, const PendingNotification& b) {
        if (a.notification.deliveryTime != b.notification.deliveryTime)
            return a.notification.deliveryTime < b.notification.deliveryTime;
        return a.notification.id < b.notification.id;
    });
    return out;
}

void ScriptedLocalNotificationService::Initialize(std::vector<NotificationChannel> channels,
                                                  std::function<void()> onReady) {
    ++initializeCount_;
    if (!hold_) {
        HeadlessLocalNotificationService::Initialize(std::move(channels), std::move(onReady));
        return;
    }
    // Leaves initialized_ alone, so after a first, held call Schedule still throws until
    // FinishInitialize. Another held call replaces the waiting channels and callback.
    channels_ = std::move(channels);
    onReady_ = std::move(onReady);
    held_ = true;
}

void ScriptedLocalNotificationService::FinishInitialize() {
    if (!held_) throw std::logic_error("no initialisation is waiting");
    held_ = false;
    CompleteInitialize();
}

PendingNotification ScriptedLocalNotificationService::Schedule(const LocalNotification& notification,
                                                               bool reschedule) {
    // The base goes first: if it throws before initialisation, nothing is recorded.
    auto entry = HeadlessLocalNotificationService::Schedule(notification, reschedule);
    scheduled_.push_back(entry);
    return entry;
}

void ScriptedLocalNotificationService::Cancel(int id) {
    // Recorded even when no pending notification has this id.
    cancelled_.push_back(id);
    HeadlessLocalNotificationService::Cancel(id);
}

void ScriptedLocalNotificationService::CancelAll() {
    ++cancelAll_;
    HeadlessLocalNotificationService::CancelAll();
}

namespace {
std::shared_ptr<ILocalNotificationService>& Installed() {
    static std::shared_ptr<ILocalNotificationService> service;
    return service;
}
}  // namespace

ILocalNotificationService& LocalNotifications::Service() {
    auto& s = Installed();
    // The fresh service starts uninitialised and with an empty list, so Initialize must run before
    // Schedule.
    if (!s) s = std::make_shared<HeadlessLocalNotificationService>();
    return *s;
}

void LocalNotifications::SetService(std::shared_ptr<ILocalNotificationService> service) {
    Installed() = std::move(service);
}

}  // namespace engine
