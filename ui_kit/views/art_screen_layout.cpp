/*
 * Gives the screen layout one size, centre and scale for an object made up of several sprites and
 * touch areas. Reads take a single representative element, while writes go to every live element
 * so that they stay in step. The layout pass itself runs in ArtScreen, which this component calls
 * for its own subtree on waking or on being enabled.
 */
#include "ui_kit/views/art_screen_layout.h"

#include "engine/game_object.h"
#include "ui_kit/views/art_screen.h"
#include "ui_kit/views/art_screen_layout_size.h"
#include "ui_kit/views/art_view_extend.h"

namespace ArtCore {

namespace {

using engine::ui::Vector2;

// Looks at the front entry only: if that one is gone the result is null, even when later entries
// are alive, and the caller moves on to its next source.
template <class T>
T* FirstLive(const std::vector<engine::Ref<T>>& list) {
    return !list.empty() ? list.front().Get() : nullptr;
}

}  // namespace

// A size component on the object wins over the lists. Reading and writing look for separate
// interfaces, so an object may override just one of them.
Vector2 ArtScreenLayout::GetSize() const {
    if (auto* source = GetComponent<IArtScreenLayoutGetSize>()) return source->GetSize();
    if (auto* sprite = FirstLive(spriteScaleRenderers)) {
        const auto scale = sprite->GetTransform()->localScale;
        return {scale.x, scale.y};
    }
    if (auto* sprite = FirstLive(spriteSizeRenderers)) return ArtViewExtend::GetSize(sprite->GetTransform());
    if (auto* area = FirstLive(boxColliders)) return ArtViewExtend::GetSize(area->GetTransform());
    return {};
}

void ArtScreenLayout::SetSize(Vector2 size) {
    if (auto* target = GetComponent<IArtScreenLayoutSetSize>()) {
        target->SetSize(size);
        return;
    }
    for (const auto& sprite : spriteScaleRenderers)
        if (sprite) sprite->GetTransform()->localScale = {size.x, size.y, 0};
    for (const auto& sprite : spriteSizeRenderers)
        if (sprite) ArtViewExtend::SetSize(sprite->GetTransform(), size);
    for (const auto& area : boxColliders)
        if (area) ArtViewExtend::SetSize(area->GetTransform(), size);
}

// Tries the lists in the same order as GetSize and ends at the object's own position, so an object
// without sprites or areas still has a centre.
Vector2 ArtScreenLayout::GetCenter() const {
    if (auto* sprite = FirstLive(spriteScaleRenderers))
        return ArtViewExtend::GetLocalXY(sprite->GetTransform());
    if (auto* sprite = FirstLive(spriteSizeRenderers))
        return ArtViewExtend::GetLocalXY(sprite->GetTransform());
    if (auto* area = FirstLive(boxColliders)) return ArtViewExtend::GetLocalXY(area->GetTransform());
    return ArtViewExtend::GetLocalXY(GetTransform());
}

void ArtScreenLayout::SetCenter(Vector2 center) {
    for (const auto& sprite : spriteScaleRenderers)
        if (sprite) ArtViewExtend::SetLocalXY(sprite->GetTransform(), center);
    for (const auto& sprite : spriteSizeRenderers)
        if (sprite) ArtViewExtend::SetLocalXY(sprite->GetTransform(), center);
    for (const auto& area : boxColliders)
        if (area) ArtViewExtend::SetLocalXY(area->GetTransform(), center);
    ArtViewExtend::SetLocalXY(GetTransform(), center);
}

Vector2 ArtScreenLayout::GetScale() const {
    const auto scale = GetTransform()->localScale;
    return {scale.x, scale.y};
}

void ArtScreenLayout::SetScale(Vector2 scale) {
    GetTransform()->localScale = {scale.x, scale.y, 0};
}

void ArtScreenLayout::Awake() {
    ArtView::Awake();
    // With both flags set the pass is left to OnEnable; onEnableRelayout also works without
    // enableAutoLayout.
    if (enableAutoLayout && !onEnableRelayout) LayoutSelf();
}

void ArtScreenLayout::OnEnable() {
    ArtView::OnEnable();
    if (onEnableRelayout) LayoutSelf();
}

// Does nothing in a scene without a screen component.
void ArtScreenLayout::LayoutSelf() {
    if (auto* screen = ArtScreen::GetScreen(GetGameObject()->GetScene()))
        screen->OnLayoutGameObject(GetGameObject(), nullptr);
}

}  // namespace ArtCore
