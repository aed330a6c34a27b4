#pragma once
// The popup manager's base popup and full-screen cover for the popups of the view packages.
// An ArtPopupView takes any parameter, is destroyed when it finishes (never pooled) and, with
// disabledBeAutoDeactive, stays visible under the popups opened above it.
//
// View assets name them "ArtPopupView" (fields: cover, content, isShowAnimated,
// disabledBeAutoDeactive, coverAlpha) and "ArtPopupCoverView" (spriteRenderer, showFadeAlpha)
// once RegisterArtPopupViews() has run. Main thread only.
#include <any>

#include "home/popup_stack/popup/popup_base.h"
#include "home/popup_stack/popup/popup_full_screen_cover.h"

namespace ArtCore {

class ArtPopupView : public Corvane::Home::Popup::PopupBaseV2<std::any> {
public:
    bool disabledBeAutoDeactive = false;
    float coverAlpha = DefaultCoverAlpha;

    bool CanBeAutoDeactive() override { return !disabledBeAutoDeactive; }
    bool CanBeReusable() override { return false; }
    float GetCoverAlpha() override { return coverAlpha; }
};

class ArtPopupCoverView : public Corvane::Home::Popup::PopupFullScreenCover {};

// Registers both for view assets.
void RegisterArtPopupViews();

}  // namespace ArtCore
