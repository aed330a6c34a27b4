/*
 * Registers the binding functions that connect the failure, quit and settings popups to their view
 * assets. When the registry builds a component, the matching function casts it to its type, fills
 * its references by field name and attaches the button handlers. Two helpers carry the shared
 * work: one for the on/off switches, one for both failed popups. Nothing is opened here.
 */
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/view/component_registry.h"
#include "level/popups/core_play_settings_popup.h"
#include "level/popups/fail_popup_by_protagonist_helper.h"
#include "level/popups/level_failed_popup.h"
#include "level/popups/localization_text.h"
#include "level/popups/popup_common_settings.h"
#include "level/popups/popup_wiring.h"
#include "level/popups/quit_level_popup.h"
#include "play/top/level_type_view.h"

namespace Corvane::GamePlayer::Popup {

namespace {

using engine::view::ComponentFields;
using engine::view::ComponentRegistry;
using Settings::CorePlaySettingsPopup;
using Settings::PopupCommonSettings;
using Settings::SettingSwitch;

// Binds one switch of the settings panel. The member pointer selects which switch, so music, sound
// and vibration share this code.
void ApplySwitch(const ComponentFields& fields, const char* button, const char* onMark,
                 PopupCommonSettings& panel, SettingSwitch PopupCommonSettings::*member) {
    SettingSwitch& to = panel.*member;
    to.button = fields.RefAs<engine::ui::Button>(button);
    to.onMark = fields.RefObject(onMark);
    // The mark is already bound at this point, so a switch without a button still has its mark but
    // takes no taps.
    if (!to.button) return;
    // The click handler holds an engine reference instead of a raw pointer and tests it on each
    // tap, so a tap after the panel is gone does nothing.
    engine::Ref<PopupCommonSettings> self = &panel;
    to.button->onClick.Add([self, member] {
        if (self) (self.Get()->*member).Flip();
    });
}

// Serves both failed popups, because V2 inherits the title and the two button methods and creates
// its event view itself when it appears.
void ApplyLevelFailed(LevelFailedPopup& popup, const ComponentFields& f) {
    popup.ApplyTemplateFields(f);
    popup.titleText = f.RefAs<engine::ui::Text>("titleText");
    OnClick(f, "tryAgainButton", popup, &LevelFailedPopup::TryAgainButtonPressed);
    OnClick(f, "closeButton", popup, &LevelFailedPopup::CloseButtonPressed);
}

}  // namespace

void RegisterLevelFailPopupComponents() {
    ComponentRegistry::Register<LevelFailedPopup>("LevelFailedPopup",
                                                  [](engine::Component& c, const ComponentFields& f) {
                                                      ApplyLevelFailed(static_cast<LevelFailedPopup&>(c), f);
                                                  });
    ComponentRegistry::Register<LevelFailedPopupV2>(
        "LevelFailedPopupV2", [](engine::Component& c, const ComponentFields& f) {
            ApplyLevelFailed(static_cast<LevelFailedPopupV2&>(c), f);
        });
    ComponentRegistry::Register<QuitLevelPopup>(
        "QuitLevelPopup", [](engine::Component& c, const ComponentFields& f) {
            auto& popup = static_cast<QuitLevelPopup&>(c);
            popup.ApplyTemplateFields(f);
            popup.loseLifeView = f.RefObject("loseLifeView");
            popup.liftLimit = f.RefObject("liftLimit");
            popup.liftBroken = f.RefObject("liftBroken");
            // The asset key is contentText although the member is called content; the key is what
            // has to match the view.
            popup.content = f.RefAs<engine::ui::Text>("contentText");
            popup.remainOutlet = f.RefAs<ArtRemain::ArtRemainOutletView>("remainOutlet");
            OnClick(f, "quitButton", popup, &QuitLevelPopup::QuitButtonPressed);
            OnClick(f, "closeButton", popup, &QuitLevelPopup::CloseButtonPressed);
        });
    ComponentRegistry::Register<PopupCommonSettings>(
        "PopupCommonSettings", [](engine::Component& c, const ComponentFields& f) {
            auto& panel = static_cast<PopupCommonSettings&>(c);
            // The cover is optional: without it the transform stays unset, and the test avoids
            // calling through null.
            if (auto* cover = f.RefObject("fullScreenCloseButton"))
                panel.fullScreenCloseButton = cover->GetTransform();
            ApplySwitch(f, "musicSwitch", "musicOn", panel, &PopupCommonSettings::musicSwitch);
            ApplySwitch(f, "soundSwitch", "soundOn", panel, &PopupCommonSettings::soundSwitch);
            ApplySwitch(f, "vibrationSwitch", "vibrationOn", panel, &PopupCommonSettings::vibrationSwitch);
            OnClick(f, "closeButton", panel, &PopupCommonSettings::OnCloseButtonClicked);
            // The close button and the full-screen cover share one handler, so a tap on either
            // closes the panel in the same way.
            OnClick(f, "fullScreenCloseButtonClick", panel, &PopupCommonSettings::OnCloseButtonClicked);
        });
    ComponentRegistry::Register<CorePlaySettingsPopup>(
        "CorePlaySettingsPopup", [](engine::Component& c, const ComponentFields& f) {
            auto& popup = static_cast<CorePlaySettingsPopup&>(c);
            popup.ApplyTemplateFields(f);
            popup.settings = f.RefAs<View::CorePlay::Top::LevelTypeView>("settings");
            popup.exitButton = f.RefObject("exitButton");
            // The settings panel inside this popup is a component of its own, with its switches
            // bound by the registration above; here the popup only gets a reference to it.
            popup.commonSettings = f.RefAs<PopupCommonSettings>("commonSettings");
            // Only the transform is kept, and a view without this object leaves it unset.
            if (auto* root = f.RefObject("rootTransform")) popup.rootTransform = root->GetTransform();
            OnClick(f, "quitButton", popup, &CorePlaySettingsPopup::QuitButtonPressed);
            OnClick(f, "closeButton", popup, &CorePlaySettingsPopup::CloseButtonPressed);
        });
    ComponentRegistry::Register<Localization::LocalizationText>(
        "LocalizationText", [](engine::Component& c, const ComponentFields& f) {
            // Binding stores just the text's ID; no lookup of the text happens here.
            static_cast<Localization::LocalizationText&>(c).localizationID = f.Int("localizationID");
        });
    // The protagonist popup registers its view through its own helper, so this one call covers
    // that failure variant too.
    Service::FailPopupByProtagonistHelper::RegisterView();
}

}  // namespace Corvane::GamePlayer::Popup
