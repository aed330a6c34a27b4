/*
 * Ties three stored on/off switches to their marks and passes the close press on to a callback
 * given at Init; no on/off state is held here, as the marks are set from the switch manager.
 */
#include "level/popups/popup_common_settings.h"

#include <utility>

#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/screen.h"
#include "launch/framework/switches/application_switch.h"
#include "launch/framework/switches/application_switch_manager.h"

namespace Corvane::GamePlayer::Popup::Settings {

namespace {
using Basic::Switches::ApplicationSwitchManager;
namespace Keys = Basic::Switches::ApplicationSwitchConst;
}  // namespace

void SettingSwitch::Init(const std::string& switchKey) {
    key = switchKey;
    Refresh();
}

void SettingSwitch::Refresh() const {
    if (onMark) onMark->SetActive(ApplicationSwitchManager::Instance().IsSwitchOn(key));
}

// Writes the opposite of the stored value and then reads it back for the mark, so the mark shows
// what was really stored. An empty key, as before Init, changes nothing.
void SettingSwitch::Flip() const {
    if (key.empty()) return;
    auto& switches = ApplicationSwitchManager::Instance();
    switches.SetSwitch(key, !switches.IsSwitchOn(key));
    Refresh();
}

void PopupCommonSettings::Init(std::function<void()> onCloseButtonClicked) {
    // Covers far more than the screen, so a tap anywhere outside the panel lands on it.
    if (fullScreenCloseButton)
        fullScreenCloseButton->localScale = {static_cast<float>(engine::ui::Screen::Width()) * 100,
                                             static_cast<float>(engine::ui::Screen::Height()) * 100, 1};
    musicSwitch.Init(Keys::MusicKey);
    soundSwitch.Init(Keys::SoundKey);
    vibrationSwitch.Init(Keys::VibrationKey);
    _onCloseButtonClicked = std::move(onCloseButtonClicked);
}

// A press before Init, or after an Init with an empty callback, does nothing.
void PopupCommonSettings::OnCloseButtonClicked() {
    if (_onCloseButtonClicked) _onCloseButtonClicked();
}

}  // namespace Corvane::GamePlayer::Popup::Settings
