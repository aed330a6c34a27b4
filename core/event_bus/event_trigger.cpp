/*
 * Keeps one event's listeners in reusable slots and calls them in slot order. A stamp of 0 marks a
 * free slot, and free_ holds the indexes to reuse, the latest at the back. The growing stamps also
 * tell a running trigger which listeners were there when it began.
 */
#include "core/event_bus/event_trigger.h"

#include <exception>

#include "core/log/log_manager.h"

namespace Basic::EventBus {

namespace {
constexpr std::size_t kNone = static_cast<std::size_t>(-1);
}

std::size_t EventTrigger::Find(const EventCallback& callback) const {
    for (std::size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].addedAt != 0 && slots_[i].callback == callback) return i;
    return kNone;
}

void EventTrigger::AddListener(const EventCallback& callback) {
    if (Find(callback) != kNone) return;
    Slot slot{callback, ++lastStamp_};
    if (free_.empty()) {
        slots_.push_back(std::move(slot));
    } else {
        // With A, B and C in slots 0 to 2, removing B and then adding D gives the order A, D, C.
        slots_[free_.back()] = std::move(slot);
        free_.pop_back();
    }
    ++count_;
}

void EventTrigger::RemoveListener(const EventCallback& callback) {
    std::size_t i = Find(callback);
    if (i == kNone) return;
    slots_[i] = Slot{};
    if (--count_ == 0) {
        slots_.clear();
        free_.clear();
    } else {
        free_.push_back(i);
    }
}

void EventTrigger::ClearListener() {
    // lastStamp_ keeps its value, so a listener added after a clear inside a running trigger still
    // gets a stamp above start.
    slots_.clear();
    free_.clear();
    count_ = 0;
}

void EventTrigger::TriggerCallback(EventParam* eventParam) {
    // Listeners added from here on carry a later stamp and wait for the next trigger.
    const std::uint64_t start = lastStamp_;
    // The size is read again on each round because a listener may grow, shrink or empty slots_.
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        const Slot& slot = slots_[i];
        if (slot.addedAt == 0 || slot.addedAt > start || !slot.callback) continue;
        // A copy: the listener may remove itself (and so free its target) while it runs.
        EventCallback callback = slot.callback;
        try {
            callback(eventParam);
        } catch (...) {
            ::Basic::Log::LogManager::LogFatal("EventTrigger TriggerCallback failed " + eventId_,
                                               std::current_exception(), "EventBus", "P1");
        }
    }
}

}  // namespace Basic::EventBus
