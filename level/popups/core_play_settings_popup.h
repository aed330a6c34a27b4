#pragma once
// The in-level settings popup: the sound switches and a quit button. It answers in its
// parameter whether the player pressed quit; the play view then asks the level session for the
// quit confirmation. Never reused.
//
//   PopupManager::Instance().Push<CorePlaySettingsPopup>(param, [param] { if (param->ShouldQuit) ... });
//
// Main thread only.
#include "engine/ref.h"
#include "home/popup_stack/popup/popup_base.h"
#include "play/view/play_popups.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
namespace Corvane::GamePlayer::View::CorePlay::Top {
class LevelTypeView;
}

namespace Corvane::GamePlayer::Popup::Settings {

class PopupCommonSettings;

class CorePlaySettingsPopup : public Home::Popup::PopupBaseV2<View::CorePlaySettingsPopupParam> {
public:
    // The level-type mark of the top bar.
    engine::Ref<View::CorePlay::Top::LevelTypeView> settings;
    engine::Ref<engine::GameObject> exitButton;
    engine::Ref<PopupCommonSettings> commonSettings;
    engine::Ref<engine::Transform> rootTransform;

    bool CanBeReusable() override { return false; }

    void QuitButtonPressed();
    void CloseButtonPressed();

protected:
    void OnInit() override;

private:
    void Close(bool quit);

    bool _closing = false;
};

}  // namespace Corvane::GamePlayer::Popup::Settings
