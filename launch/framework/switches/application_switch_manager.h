#pragma once
// The player's switches by name. The game's common managers hand over the switches at start-up
// (Init) before any screen reads one; every change is announced on the event bus as
// "ApplicationSwitchChange" with GenericEventParam<std::string, bool>(name, on).
//
//   ApplicationSwitchManager::Instance().SetSwitch(ApplicationSwitchConst::MusicKey, false);
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "core/pattern/singleton.h"
#include "launch/framework/switches/application_switch.h"

namespace Basic::Switches {

using ApplicationSwitchMap = std::map<std::string, ApplicationSwitch, std::less<>>;

class IApplicationSwitchsProvider {
public:
    virtual ~IApplicationSwitchsProvider() = default;
    virtual ApplicationSwitchMap ProvideSwitches() = 0;
};

class ApplicationSwitchManager : public QxLib::Basic::Pattern::Singleton<ApplicationSwitchManager> {
public:
    ApplicationSwitchManager() = default;

    // Takes the provider's switches, replacing any earlier ones.
    void Init(IApplicationSwitchsProvider& provider);
    // False for a name that was not provided.
    bool IsSwitchOn(std::string_view name);
    // Stores the value and announces it; a name that was not provided changes nothing. Main
    // thread (the event bus is).
    void SetSwitch(std::string_view name, bool on);

private:
    ApplicationSwitchMap _map;
};

}  // namespace Basic::Switches
