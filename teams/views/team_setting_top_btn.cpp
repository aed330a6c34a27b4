/*
 * Ties a settings button to one application switch. Start settles the switch key and begins
 * listening for changes; from then on a change event, a later enable or a click leads to Refresh,
 * which reads the switch and rewrites the label. The switch manager holds the state, and _isOn is
 * only the value last read.
 */
#include "teams/views/team_setting_top_btn.h"

#include "core/event_bus/event_bus.h"
#include "launch/framework/switches/application_switch.h"
#include "launch/framework/switches/application_switch_manager.h"
#include "launch/language/language_manager.h"

namespace Teams {

namespace {

using Basic::EventBus::EventBus;
using Basic::EventBus::EventCallback;
using Basic::Switches::ApplicationSwitchManager;
namespace SwitchConst = Basic::Switches::ApplicationSwitchConst;

std::string KeyOf(BtnType type, const std::string& assetKey) {
    switch (type) {
        case BtnType::Music:
            return SwitchConst::MusicKey;
        case BtnType::Sound:
            return SwitchConst::SoundKey;
        case BtnType::Vibration:
            return SwitchConst::VibrationKey;
    }
    // Reached when the asset's number matches no enumerator, such as a btnType of 3.
    return assetKey;
}

}  // namespace

void TeamSettingTopBtn::Start() {
    _switchKey = KeyOf(btnType, key);
    EventBus::AddListener(Basic::EventBus::EventBusConst::ApplicationSwitchChange,
                          EventCallback(this, &TeamSettingTopBtn::OnSwitchChange));
    _started = true;
    Refresh();
}

void TeamSettingTopBtn::OnEnable() {
    // The first enable comes before Start, which refreshes itself.
    if (_started) Refresh();
}

void TeamSettingTopBtn::OnDestroy() {
    // Without Start there is no listener to remove.
    if (_started)
        EventBus::RemoveListener(Basic::EventBus::EventBusConst::ApplicationSwitchChange,
                                 EventCallback(this, &TeamSettingTopBtn::OnSwitchChange));
}

void TeamSettingTopBtn::OnSwitchChange(Basic::EventBus::EventParam*) {
    Refresh();
}

void TeamSettingTopBtn::Refresh() {
    // With no key there is no switch to read, so the label stays as it was.
    if (_switchKey.empty()) return;
    _isOn = ApplicationSwitchManager::Instance().IsSwitchOn(_switchKey);
    auto& language = Basic::Language::LanguageManager::Instance();
    // With SpriteOnIndex 2 and the switch on, this gives "<sprite index= 2>" followed by the text
    // for ID 101003.
    const std::string label =
        "<sprite index= " + std::to_string(_isOn ? SpriteOnIndex : SpriteOffIndex) + ">" +
        (_isOn ? language.GetTextWithId(101003, "ON") : language.GetTextWithId(101004, "OFF"));
    if (text) text->SetText(label);
}

void TeamSettingTopBtn::OnBtnClick() {
    if (_switchKey.empty()) return;
    // SetSwitch announces the change, which refreshes every button of the switch.
    ApplicationSwitchManager::Instance().SetSwitch(_switchKey, !_isOn);
    // Reads the switch back instead of assuming the flip, so the label shows what the manager
    // holds.
    Refresh();
}

}  // namespace Teams
