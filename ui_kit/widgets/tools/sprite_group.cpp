/*
 * Spreads one alpha over collected sprites and labels, either on a direct call, after a change to
 * m_alpha, or through a tween. SetAlpha is the common path: it records the value, collects the
 * renderers if needed and writes to those that still exist. While a tween runs, isInDoTween keeps
 * LateUpdate from interfering.
 */
#include "ui_kit/widgets/tools/sprite_group.h"

#include <cmath>

#include "engine/game_object.h"
#include "ui_kit/views/art_tweening.h"

namespace Infrastructure::Component {

void SpriteGroup::RefreshRenderers() {
    _spriteRenderers.clear();
    textMeshes_.clear();
    selfSpriteRenderer = GetComponent<engine::ui::Image>();
    // The own sprite is among them: GetComponentsInChildren starts at this object.
    for (auto* sprite : GetGameObject()->GetComponentsInChildren<engine::ui::Image>(true))
        _spriteRenderers.emplace_back(sprite);
    for (auto* label : GetGameObject()->GetComponentsInChildren<engine::ui::Text>(true))
        textMeshes_.emplace_back(label);
    hasInitRender = true;
}

void SpriteGroup::InitRenders() {
    if (!hasInitRender || isRefreshRender) RefreshRenderers();
}

void SpriteGroup::SetAlpha(float alpha) {
    // Both fields get the value, so LateUpdate does not take this call for an outside change.
    m_alpha = preAlpha = alpha;
    InitRenders();
    for (auto& sprite : _spriteRenderers)
        if (auto* s = sprite.Get()) ArtCore::ArtTweening::SetAlpha(s, alpha);
    for (auto& label : textMeshes_)
        if (auto* t = label.Get()) ArtCore::ArtTweening::SetAlpha(t, alpha);
}

void SpriteGroup::FlowAlpha() {
    if (auto* own = selfSpriteRenderer.Get()) SetAlpha(own->GetColor().a);
}

void SpriteGroup::Awake() {
    // The own sprite is looked up here even when isStartInit puts off the full collection until
    // Start.
    selfSpriteRenderer = GetComponent<engine::ui::Image>();
    if (!isStartInit && (!hasInitRender || isRefreshRender)) RefreshRenderers();
}

void SpriteGroup::Start() {
    if (isStartInit && (!hasInitRender || isRefreshRender)) RefreshRenderers();
}

void SpriteGroup::LateUpdate() {
    if (isInDoTween) return;
    // preAlpha moves only when a value is applied, so steps below 0.001 add up until they pass the
    // threshold.
    if (std::fabs(m_alpha - preAlpha) > 0.001f) SetAlpha(m_alpha);
    // This comes second: a new m_alpha has by then reached the own sprite, whose alpha is read
    // back here.
    if (isFlowSelfAlpha) FlowAlpha();
}

std::shared_ptr<engine::tween::Tweener<float>> DOTweenToolExtends::DOAlpha(SpriteGroup* target,
                                                                           float endValue, float duration) {
    // The closures hold a Ref rather than the raw pointer, since the tween may outlive the group.
    engine::Ref<SpriteGroup> group(target);
    auto tween = engine::tween::To([group] { return group ? group->m_alpha : 0.0f; },
                                   [group](const float& value) {
                                       if (auto* g = group.Get()) g->SetAlpha(value);
                                   },
                                   endValue, duration);
    tween->SetTarget(target);
    tween->SetLink([group] { return static_cast<bool>(group); });
    tween->OnStart([group] {
        if (auto* g = group.Get()) {
            // Collecting at the start picks up renderers added since the last collection.
            g->RefreshRenderers();
            g->isInDoTween = true;
        }
    });
    auto clear = [group] {
        if (auto* g = group.Get()) g->isInDoTween = false;
    };
    // Both endings clear the flag; if a killed tween left it set, LateUpdate would keep returning
    // early.
    tween->OnComplete(clear);
    tween->OnKill(clear);
    return tween;
}

}  // namespace Infrastructure::Component
