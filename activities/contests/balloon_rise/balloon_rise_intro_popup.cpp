/*
 * Fills the introduction's texts, scales its content to the screen and lets one tap close it. The
 * registration function binds the view's texts and close button to the component. After that,
 * canClick_ governs the taps: WillAppear shuts it, DidAppear opens it, and the first accepted
 * click or WillDisappear shuts it again.
 */
#include "activities/contests/balloon_rise/balloon_rise_intro_popup.h"

#include <string>
#include <utility>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/view/component_registry.h"
#include "home/popup_stack/popup/popup_manager.h"
#include "launch/language/language_manager.h"
#include "ui_binding/views/act_type.h"
#include "ui_binding/views/art_act_service.h"
#include "ui_kit/layout/layout_control.h"

namespace Corvane::Activity::Systems::BalloonRise {

namespace {

void SetText(const engine::Ref<engine::ui::Text>& text, std::int32_t id, const char* fallback) {
    // A text the view did not bind is skipped, so a layout may leave some out.
    if (text) text->SetText(Basic::Language::LanguageManager::Instance().GetTextWithId(id, fallback));
}

}  // namespace

void BalloonRiseIntroPopup::Open() {
    Home::Popup::PopupManager::Instance().Push<BalloonRiseIntroPopup>();
}

float BalloonRiseIntroPopup::ScaleFor(float layoutHeight) {
    // The content only ever shrinks: a height of 9.36 gives 9.36 / 11.7 = 0.8, while 11.7 or more
    // gives 1. A zero or negative height also gives 1, so the content cannot vanish or flip.
    return layoutHeight > 0 && layoutHeight < ContentHeight ? layoutHeight / ContentHeight : 1.0f;
}

engine::Vector3 BalloonRiseIntroPopup::GetContentScale() {
    const float scale = ScaleFor(Infrastructure::Layout::LayoutControl::GetCurrentHeight());
    return {scale, scale, scale};
}

void BalloonRiseIntroPopup::WillAppear() {
    PopupBaseV2::WillAppear();
    // Taps during the entrance are ignored until DidAppear, also when the same popup object
    // appears again.
    canClick_ = false;
    SetText(titleText, 151701, "Voradev Averiz");
    // The shadow is a separate text behind the same title, so it must use the same id and fallback
    // or the two would differ.
    SetText(titleShadowText, 151701, "Voradev Averiz");
    SetText(disc1Text, 151702, "Beat Levels!");
    SetText(disc2Text, 151703, "Complete Tasks!");
    SetText(disc3Text, 151704, "Win Rewards!");
    SetText(disc4Text, 151705, "Beat levels without failing to complete tasks!");
    SetText(tipText, 151005, "Tap to Continue");
}

void BalloonRiseIntroPopup::DidAppear() {
    PopupBaseV2::DidAppear();
    // The entrance animation is the view's cue that a tap may close it.
    SetCanClick();
}

void BalloonRiseIntroPopup::WillDisappear() {
    // Covers a close that did not start from the button: taps during the exit do nothing.
    canClick_ = false;
    PopupBaseV2::WillDisappear();
}

void BalloonRiseIntroPopup::OnClickCloseBtn() {
    if (!canClick_) return;
    // Shut before the click action and the close run, so a second tap cannot start either of them
    // again.
    canClick_ = false;
    ArtCore::ArtMonoBehaviour::Act(this, ArtConst::ActType::ButtonClick, {});
    Popup();
}

void RegisterBalloonRiseIntroPopup() {
    using engine::view::ComponentFields;
    engine::view::ComponentRegistry::Register<BalloonRiseIntroPopup>(
        "BalloonRiseIntroPopup", [](engine::Component& c, const ComponentFields& f) {
            auto& popup = static_cast<BalloonRiseIntroPopup&>(c);
            // Binds the fields inherited from the popup base before this class's own.
            popup.ApplyTemplateFields(f);
            popup.titleText = f.RefAs<engine::ui::Text>("titleText");
            popup.titleShadowText = f.RefAs<engine::ui::Text>("titleShadowText");
            popup.disc1Text = f.RefAs<engine::ui::Text>("disc1Text");
            popup.disc2Text = f.RefAs<engine::ui::Text>("disc2Text");
            popup.disc3Text = f.RefAs<engine::ui::Text>("disc3Text");
            popup.disc4Text = f.RefAs<engine::ui::Text>("disc4Text");
            popup.tipText = f.RefAs<engine::ui::Text>("tipText");
            // The button is optional; without it the popup registers no click handler of its own.
            if (auto* button = f.RefAs<engine::ui::Button>("closeButton")) {
                // The handler keeps a Ref instead of the raw reference and tests it at each click,
                // so an empty Ref makes the click do nothing.
                engine::Ref<BalloonRiseIntroPopup> self(&popup);
                button->onClick.Add([self] {
                    if (self) self->OnClickCloseBtn();
                });
            }
        });
}

}  // namespace Corvane::Activity::Systems::BalloonRise
