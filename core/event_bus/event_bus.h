#pragma once
// The game's process-wide bus of named events between screens and managers that do not know
// each other ("LevelBegin", "LevelFinish", "IapBuySuccess", "BackHome", ...). Separate from the
// Logic framework's emitter and from the feature modules' act bus. Main thread only, no locks.
//
//   EventBus::AddListener("LevelBegin", EventCallback(this, &Icon::OnLevelBegin));
//   EventBus::Trigger("LevelBegin");                                            // null parameter
//   EventBus::Trigger(EventBusConst::ApplicationSwitchChange,
//                     GenericEventParam<std::string, bool>(key, on));
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/event_bus/event_bus_const.h"
#include "core/event_bus/event_param.h"
#include "core/event_bus/event_trigger.h"

namespace Basic::EventBus {

class EventBus {
public:
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const noexcept {
            return std::hash<std::string_view>{}(name);
        }
    };
    using Triggers = std::unordered_map<std::string, EventTrigger, NameHash, std::equal_to<>>;

    // Makes the event's trigger when it has none, then adds the listener to its set.
    static void AddListener(std::string_view name, const EventCallback& callback);
    // These three do nothing for a name that has no trigger.
    static void RemoveListener(std::string_view name, const EventCallback& callback);
    // Empties the set; the trigger stays.
    static void ClearAllListener(std::string_view name);
    // Calls the listeners of `name` with the parameter (see EventTrigger::TriggerCallback).
    static void Trigger(std::string_view name, EventParam* eventParam = nullptr);
    static void Trigger(std::string_view name, EventParam& eventParam) { Trigger(name, &eventParam); }
    static void Trigger(std::string_view name, EventParam&& eventParam) { Trigger(name, &eventParam); }

    // Event name to trigger; a trigger, once made, stays.
    static const Triggers& AllCallbacks() { return Table(); }

    // Tests only: forgets every trigger. Not from inside a trigger.
    static void ResetForTests() { Table().clear(); }

    EventBus() = delete;

private:
    static Triggers& Table();
    static EventTrigger* Find(std::string_view name);
};

}  // namespace Basic::EventBus
