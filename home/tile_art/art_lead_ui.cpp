/*
 * Shrinks the lead character's view on layouts lower than 11.7 and, at Awake, gives its first-pass
 * text alphaColor, which is fully transparent by default.
 */
#include "home/tile_art/art_lead_ui.h"

#include "ui_kit/layout/layout_control.h"

namespace ArtLeadUi {

float ArtCelebrateByLeadItemPrefab::ScaleFor(float layoutY) {
    constexpr float standard = 11.7f;
    return layoutY < standard ? layoutY / standard : 1.0f;
}

void ArtCelebrateByLeadItemPrefab::AutoLayout() {
    const float v = Infrastructure::Layout::LayoutControl::GetLayoutY(11.7f);
    // From 11.7 up the transform keeps the scale it has; at 9.36 it is set to 9.36 / 11.7 = 0.8 on
    // every axis.
    if (v >= 11.7f) return;
    const float scale = ScaleFor(v);
    GetTransform()->localScale = {scale, scale, scale};
}

void ArtCelebrateByLeadItemPrefab::Awake() {
    CelebrateByLeadItemPrefab::Awake();
    if (firstPassText) firstPassText->SetColor(alphaColor);
}

void ArtCelebrateByLeadItemPrefab::Start() {
    CelebrateByLeadItemPrefab::Start();
    AutoLayout();
}

void RegisterLeadUiComponents() {
    Gen::CelebrateByLeadItemPrefab::Register<ArtCelebrateByLeadItemPrefab>();
    RegisterLeadUiPartComponents();
}

}  // namespace ArtLeadUi
