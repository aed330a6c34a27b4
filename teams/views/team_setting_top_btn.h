#pragma once
// One of the on/off buttons at the top of the team settings: music, sound or vibration, or the
// switch the view asset names. The common button's label shows the switch's sprite and "ON" or
// "OFF", and follows the switch live through "ApplicationSwitchChange".
//
//   button->text->ClickEvent joined to OnBtnClick (RegisterTeamViewComponents does it)
//
// Main thread only.
#include <cstdint>
#include <string>

#include "core/event_bus/event_param.h"
#include "engine/behaviour.h"
#include "engine/ref.h"
#include "ui_kit/views/art_common_button.h"

namespace Teams {

enum class BtnType : std::int32_t { Music = 0, Sound = 1, Vibration = 2 };

class TeamSettingTopBtn : public engine::Behaviour {
public:
    engine::Ref<ArtCore::ArtCommonButton> text;
    BtnType btnType = BtnType::Music;
    std::int32_t SpriteOnIndex = 0;
    std::int32_t SpriteOffIndex = 0;
    // The view asset's switch, used for a type other than the three.
    std::string key;

    void OnBtnClick();
    bool IsOn() const { return _isOn; }
    const std::string& SwitchKey() const { return _switchKey; }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Refresh();
    void OnSwitchChange(Basic::EventBus::EventParam* param);

    bool _isOn = false;
    bool _started = false;
    std::string _switchKey;
};

}  // namespace Teams
