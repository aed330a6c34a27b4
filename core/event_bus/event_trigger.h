#pragma once
// The listeners of one event of the bus.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/delegate.h"
#include "core/event_bus/event_param.h"

namespace Basic::EventBus {

// A listener; two are equal when they call the same function on the same target.
using EventCallback = core::Delegate<void(EventParam*)>;

class EventTrigger {
public:
    explicit EventTrigger(std::string eventId) : eventId_(std::move(eventId)) {}

    const std::string& EventId() const { return eventId_; }
    std::size_t Count() const { return count_; }

    // A set: adding a listener that is already there changes nothing. A new listener takes the
    // place of the most recently removed one, else goes last; once the set is empty the order
    // starts afresh. (An empty callback may be added; triggers skip it.)
    void AddListener(const EventCallback& callback);
    void RemoveListener(const EventCallback& callback);
    void ClearListener();

    // Calls every listener in the set's order with the same parameter, each in its own guard:
    // a listener that throws is logged through LogManager::LogFatal ("EventTrigger
    // TriggerCallback failed " and the event name, module "EventBus", priority "P1") and the
    // next one still runs. Changes made by the listeners while the trigger runs: a listener
    // removed (or cleared) before its turn is not called, and one added is called from the
    // next trigger on.
    void TriggerCallback(EventParam* eventParam);

private:
    struct Slot {
        EventCallback callback;
        std::uint64_t addedAt = 0;  // 0: free
    };
    std::size_t Find(const EventCallback& callback) const;  // index of a used slot, or npos

    std::string eventId_;
    std::vector<Slot> slots_;
    std::vector<std::size_t> free_;  // freed slots, the most recently freed last
    std::size_t count_ = 0;
    std::uint64_t lastStamp_ = 0;
};

}  // namespace Basic::EventBus
