/*
 * Places the settings panel for the current screen, hooks up the shared settings part and brings
 * both exits, quit and close, together in one Close that writes the answer before the popup
 * leaves.
 */
#include "level/popups/core_play_settings_popup.h"

#include "engine/game_object.h"
#include "level/popups/popup_common_settings.h"
#include "play/top/level_type_view.h"
#include "ui_kit/layout/layout_control.h"
#include "ui_kit/widgets/world_space.h"

namespace Corvane::GamePlayer::Popup::Settings {

void CorePlaySettingsPopup::OnInit() {
    PopupBaseV2::OnInit();
    // The panel's height off the centre follows the standard layout's on this screen.
    if (rootTransform) {
        auto at = ArtCore::WorldSpace::LocalPosition(rootTransform.Get());
        at.y = Infrastructure::Layout::LayoutControl::GetLayoutY(at.y);
        ArtCore::WorldSpace::SetLocalPosition(rootTransform.Get(), at);
    }
    if (commonSettings) {
        engine::Ref<CorePlaySettingsPopup> self = this;
        commonSettings->Init([self] {
            if (self) self->CloseButtonPressed();
        });
    }
    if (settings) settings->Init();
}

void CorePlaySettingsPopup::QuitButtonPressed() {
    Close(true);
}

void CorePlaySettingsPopup::CloseButtonPressed() {
    Close(false);
}

void CorePlaySettingsPopup::Close(bool quit) {
    // The first press decides: after quit has set ShouldQuit to true, a close press that follows
    // returns here and cannot turn it back to false.
    if (_closing) return;
    _closing = true;
    if (Param()) Param()->ShouldQuit = quit;
    Popup();
}

}  // namespace Corvane::GamePlayer::Popup::Settings
