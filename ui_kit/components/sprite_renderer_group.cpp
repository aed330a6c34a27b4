/*
 * Polls the leading image's alpha once per update and copies it to the listed sprites and labels
 * when it differs from the last one copied.
 */
#include "ui_kit/components/sprite_renderer_group.h"

#include "engine/game_object.h"

namespace Infrastructure::Component {

void SpriteRendererGroup::Awake() {
    _spriteRenderer = GetComponent<engine::ui::Image>();
}

void SpriteRendererGroup::Update() {
    auto* leader = _spriteRenderer.Get();
    if (!leader) return;
    const float a = leader->GetColor().a;
    if (a == _lastAlpha) return;
    _lastAlpha = a;
    auto follow = [a](engine::ui::Graphic* g) {
        // Only alpha is replaced, so each follower keeps its own red, green and blue.
        auto c = g->GetColor();
        c.a = a;
        g->SetColor(c);
    };
    for (auto& sprite : spriteRenderers)
        if (auto* s = sprite.Get()) follow(s);
    for (auto& label : textMeshes)
        if (auto* t = label.Get()) follow(t);
}

}  // namespace Infrastructure::Component
