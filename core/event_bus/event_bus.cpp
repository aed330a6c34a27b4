/*
 * Routes named events to their triggers through one shared table. Adding a listener creates the
 * trigger on demand; the other operations look it up and leave the table unchanged.
 */
#include "core/event_bus/event_bus.h"

namespace Basic::EventBus {

// Built at first use, so it is ready even for listeners added during static initialisation.
EventBus::Triggers& EventBus::Table() {
    static Triggers table;
    return table;
}

EventTrigger* EventBus::Find(std::string_view name) {
    auto& table = Table();
    auto it = table.find(name);
    return it == table.end() ? nullptr : &it->second;
}

void EventBus::AddListener(std::string_view name, const EventCallback& callback) {
    EventTrigger* trigger = Find(name);
    // The address stays valid as the table grows, since unordered_map does not move its elements
    // on rehash.
    if (!trigger)
        trigger = &Table().emplace(std::string(name), EventTrigger(std::string(name))).first->second;
    trigger->AddListener(callback);
}

void EventBus::RemoveListener(std::string_view name, const EventCallback& callback) {
    if (EventTrigger* trigger = Find(name)) trigger->RemoveListener(callback);
}

void EventBus::ClearAllListener(std::string_view name) {
    if (EventTrigger* trigger = Find(name)) trigger->ClearListener();
}

void EventBus::Trigger(std::string_view name, EventParam* eventParam) {
    if (EventTrigger* trigger = Find(name)) trigger->TriggerCallback(eventParam);
}

}  // namespace Basic::EventBus
