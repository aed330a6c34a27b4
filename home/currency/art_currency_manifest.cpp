/*
 * Adjusts an icon object after it has been made: its picture, its scale, its masked look and its
 * theme key. A missing image, child or game object makes the call that needs it do nothing.
 */
#include "home/currency/art_currency_manifest.h"

#include <cmath>
#include <utility>

#include "ui_kit/theme/theme_nodes.h"

namespace ArtCurrency::View {

namespace {

bool Near(float a, float b) {
    return std::fabs(a - b) <= 1e-5f;
}

}  // namespace

void ArtCurrencyManifest::SetIconSprite(std::shared_ptr<engine::ui::Sprite> sprite) {
    auto* image = icon.Get();
    if (!image || !sprite) return;
    // A rect of 128 by 256 pixels at 100 pixels per unit is 1.28 by 2.56 units, so the scale
    // becomes 2 by 1 and the picture fills the default square.
    const float ppu = sprite->PixelsPerUnit();
    const float w = ppu > 0 ? sprite->GetRect().width / ppu : 0;
    const float h = ppu > 0 ? sprite->GetRect().height / ppu : 0;
    image->SetSprite(std::move(sprite));
    // A zero size would divide by zero below; the picture is set but the scale stays.
    if (w == 0 || h == 0) return;
    if (Near(w, IconUnits) && Near(h, IconUnits)) return;
    if (Near(w, 0) || Near(h, 0)) return;
    image->GetTransform()->localScale = {IconUnits / w, IconUnits / h, 1};
}

void ArtCurrencyManifest::SetScale(float scale) {
    engine::GameObject* self = GetGameObject();
    if (!self || self->ChildCount() == 0) return;
    self->Child(0)->GetTransform()->localScale = {scale, scale, scale};
}

void ArtCurrencyManifest::SetMaskAll() {
    // Graphics below a mask are clipped by it already; only the two object lists switch.
    SetMaskState();
}

void ArtCurrencyManifest::SetMaskState() {
    for (auto& object : masks)
        if (object) object->SetActive(true);
    for (auto& object : normals)
        if (object) object->SetActive(false);
}

void ArtCurrencyManifest::SetThemeScript(const std::string& key) {
    engine::GameObject* self = GetGameObject();
    if (!self) return;
    auto* identity = self->GetComponent<Infrastructure::Theme::ResourceIndentity>();
    // Components already present are reused, so a second call just replaces the key.
    if (!identity) identity = self->AddComponent<Infrastructure::Theme::ResourceIndentity>();
    identity->key = key;
    auto* sprite = self->GetComponent<Infrastructure::Theme::ThemeSprite>();
    if (!sprite) sprite = self->AddComponent<Infrastructure::Theme::ThemeSprite>();
    sprite->SetRefreshOnAwake(true);
}

}  // namespace ArtCurrency::View
