#pragma once
// The panel of sound switches shared by the in-level and the story settings popups: music, sound
// and vibration, each showing and changing its stored application switch, and a full-screen
// button behind the panel so a tap anywhere outside closes it.
//
//   commonSettings->Init([self] { self->CloseButtonPressed(); });
//
// Main thread only.
#include <functional>
#include <string>

#include "engine/behaviour.h"
#include "engine/ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
namespace engine::ui {
class Button;
}

namespace Corvane::GamePlayer::Popup::Settings {

// An on/off switch bound to an application switch key: its "on" mark shows the stored state and
// a press flips it.
struct SettingSwitch {
    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::GameObject> onMark;
    std::string key;

    void Init(const std::string& switchKey);
    void Refresh() const;
    void Flip() const;
};

class PopupCommonSettings : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> fullScreenCloseButton;
    SettingSwitch musicSwitch;
    SettingSwitch soundSwitch;
    SettingSwitch vibrationSwitch;

    void Init(std::function<void()> onCloseButtonClicked);
    void OnCloseButtonClicked();

private:
    std::function<void()> _onCloseButtonClicked;
};

}  // namespace Corvane::GamePlayer::Popup::Settings
