/*
 * Drives the dark backdrops behind popups by counting Show and Hide calls and fading a graphic.
 * Two of the covers start their own fades: a Show kills the running tween and activates the
 * object, and the Hide that brings the count to zero fades out and deactivates the object when the
 * fade completes. The sample cover switches its object on and off at once and leaves fading to its
 * caller. The counts are clamped at zero, so a surplus Hide does not cancel a later Show.
 */
#include "home/popup_stack/popup/popup_full_screen_cover.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/ui/graphic.h"
#include "engine/ui/tween/tween.h"
#include "engine/ui/tween/tweener.h"
#include "ui_kit/layout/layout_control.h"

namespace Corvane::Home::Popup {

namespace {

void SetAlpha(engine::ui::Graphic* graphic, float alpha) {
    if (!graphic) return;
    engine::ui::Color color = graphic->GetColor();
    color.a = alpha;
    graphic->SetColor(color);
}

void Stop(engine::ui::Graphic* graphic) {
    if (graphic) engine::tween::Tweens::Kill(graphic);
}

// Fades out, then deactivates the cover's object.
void FadeOutAndDeactivate(engine::Component* cover, engine::ui::Graphic* graphic, float seconds) {
    // With no graphic there is no fade whose completion could switch the object off, so it is done
    // here.
    if (!graphic) {
        cover->GetGameObject()->SetActive(false);
        return;
    }
    // The callback holds a Ref instead of the cover pointer, because the object may be destroyed
    // before the fade ends; Get then yields null.
    engine::Ref<engine::GameObject> object(cover->GetGameObject());
    engine::tween::DOFade(graphic, 0, seconds)->OnComplete([object] {
        if (auto* go = object.Get()) go->SetActive(false);
    });
}

}  // namespace

void ScaleToCoverScreen(engine::Component& cover) {
    // A screen of 10 by 20 gives a scale of 1000 by 2000; depth stays 1.
    const auto screen = Infrastructure::Layout::LayoutControl::GetScreenSize();
    cover.GetTransform()->localScale = {screen.x * 100, screen.y * 100, 1};
}

// --- PopupFullScreenCover -------------------------------------------------------------------

void PopupFullScreenCover::Start() {
    ScaleToCoverScreen(*this);
}

void PopupFullScreenCover::Show() {
    // Only the step from 0 to 1 starts the fade, so a second popup does not make the backdrop
    // flash from transparent again.
    if (count_++ != 0) return;
    // A fade-out may still be running from the last Hide; left alive, it would deactivate the
    // object just shown.
    Stop(spriteRenderer);
    GetGameObject()->SetActive(true);
    SetAlpha(spriteRenderer, 0);
    if (spriteRenderer) engine::tween::DOFade(spriteRenderer, showFadeAlpha, ShowFadeSeconds);
}

void PopupFullScreenCover::Hide() {
    if (--count_ >= 1) return;
    count_ = 0;
    Stop(spriteRenderer);
    FadeOutAndDeactivate(this, spriteRenderer, HideFadeSeconds);
}

void PopupFullScreenCover::OnDestroy() {
    Stop(spriteRenderer);
}

// --- PopupFullScreenCoverImage --------------------------------------------------------------

void PopupFullScreenCoverImage::Start() {
    ScaleToCoverScreen(*this);
}

void PopupFullScreenCoverImage::Show() {
    ++count_;
    if (count_ < 1) return;
    Stop(image);
    GetGameObject()->SetActive(true);
    // Alpha is not reset first, so a Show during a fade-out brightens from the current value and a
    // repeated Show causes no jump.
    if (image) engine::tween::DOFade(image, ShowAlpha, ShowFadeSeconds);
}

void PopupFullScreenCoverImage::Hide() {
    count_ = std::max(0, count_ - 1);
    if (count_ != 0) return;
    Stop(image);
    FadeOutAndDeactivate(this, image, HideFadeSeconds);
}

void PopupFullScreenCoverImage::OnDestroy() {
    Stop(image);
}

// --- PopupFullScreenCoverSample -------------------------------------------------------------

void PopupFullScreenCoverSample::Awake() {
    if (!sprite) sprite = GetComponent<engine::ui::Graphic>();
}

void PopupFullScreenCoverSample::Start() {
    ScaleToCoverScreen(*this);
}

void PopupFullScreenCoverSample::Show() {
    // Starts transparent, so nothing shows until PlayCoverSampleShowAni or ResetCoverSampleAni
    // sets the alpha.
    SetAlpha(sprite, 0);
    ++count_;
    GetGameObject()->SetActive(count_ > 0);
}

void PopupFullScreenCoverSample::Hide() {
    // From 2 the first Hide leaves 1 and the object stays active; the second reaches 0 and
    // switches it off.
    count_ = std::max(0, count_ - 1);
    GetGameObject()->SetActive(count_ > 0);
}

void PopupFullScreenCoverSample::ResetCoverSampleAni(float alpha) {
    Stop(sprite);
    SetAlpha(sprite, alpha);
}

void PopupFullScreenCoverSample::PlayCoverSampleShowAni(float duration) {
    Stop(sprite);
    if (sprite)
        engine::tween::DOFade(sprite, screenCoverAlpha, duration)->SetEase(engine::tween::Ease::Linear);
}

void PopupFullScreenCoverSample::PlayCoverSampleHideAni(float duration) {
    Stop(sprite);
    if (sprite) engine::tween::DOFade(sprite, 0, duration)->SetEase(engine::tween::Ease::Linear);
}

void PopupFullScreenCoverSample::OnDestroy() {
    Stop(sprite);
}

}  // namespace Corvane::Home::Popup
