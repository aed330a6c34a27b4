/*
 * Finds switches by name in a map taken from a provider, and announces each write on the event
 * bus.
 */
#include "launch/framework/switches/application_switch_manager.h"

#include "core/event_bus/event_bus.h"
#include "core/event_bus/event_bus_const.h"
#include "core/event_bus/event_param.h"

namespace Basic::Switches {

void ApplicationSwitchManager::Init(IApplicationSwitchsProvider& provider) {
    _map = provider.ProvideSwitches();
}

bool ApplicationSwitchManager::IsSwitchOn(std::string_view name) {
    auto it = _map.find(name);
    // An unknown name reads as off.
    return it != _map.end() && it->second.IsSwitchOn();
}

void ApplicationSwitchManager::SetSwitch(std::string_view name, bool on) {
    auto it = _map.find(name);
    if (it == _map.end()) return;
    it->second.SetSwitch(on);
    // Sent after the write, so a listener that reads the switch back gets the new value. It is
    // sent even when the value is unchanged.
    EventBus::EventBus::Trigger(EventBus::EventBusConst::ApplicationSwitchChange,
                                EventBus::GenericEventParam<std::string, bool>(std::string(name), on));
}

}  // namespace Basic::Switches
