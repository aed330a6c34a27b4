/*
 * Keeps a switch as a stored number and uses the default only while the key is absent; a stored
 * number other than 1 reads as off.
 */
#include "launch/framework/switches/application_switch.h"

#include "core/platform/qx_preferences.h"

namespace Basic::Switches {

using QxFramework::QxPreferences;

bool ApplicationSwitch::IsSwitchOn() {
    if (!QxPreferences::HasKey(_key)) return _defaultValue;
    return QxPreferences::GetInt(_key, 0) == 1;
}

void ApplicationSwitch::SetSwitch(bool on) {
    QxPreferences::SetInt(_key, on ? 1 : 0);
}

}  // namespace Basic::Switches
