/*
 * Shows one of four card variants, chosen by where the anchor falls in the bubble frame, and hides
 * the rest. The choice is kept only in the views' active flags, which the hit test reads back.
 * Waking and hiding switch all four off.
 */
#include "home/bubbles/team_bubble.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "home/bubbles/text_bubble.h"
#include "ui_kit/widgets/world_space.h"

namespace ArtTile::ArtBubble::Bubble {

std::array<BubbleViewTeam::Variant, 4> BubbleViewTeam::Variants() const {
    return {Variant{&downTipView, &downBoxCollider2D}, Variant{&upTipView, &upBoxCollider2D},
            Variant{&downRightTipView, &downRightBoxCollider2D},
            Variant{&upRightTipView, &upRightBoxCollider2D}};
}

void BubbleViewTeam::Awake() {
    DoHide();
}

void BubbleViewTeam::DoShow(const Infrastructure::Bubble::BubbleParamPtr& param) {
    _param = param;
    // With no parameter or anchor the world origin stands in, so a variant is still chosen.
    engine::Vector3 world{};
    if (param)
        if (auto* anchor = param->BubbleParent()) world = ArtCore::WorldSpace::Position(anchor);
    const engine::ui::Vector2 p = BubbleFrame::ToFrame(this, world);
    // Both comparisons are strict. With both limits 0, an anchor at (10, -5) gets up-right and one
    // at (0, 0) gets down.
    const bool right = p.x > minX;
    const engine::Ref<engine::GameObject>* chosen = nullptr;
    if (p.y < minY)
        chosen = right ? &upRightTipView : &upTipView;
    else
        chosen = right ? &downRightTipView : &downTipView;
    // Compares the addresses of the member references, not the objects they refer to.
    for (const auto& variant : Variants())
        if (auto* view = variant.view->Get()) view->SetActive(variant.view == chosen);
}

bool BubbleViewTeam::IsWorldPointInBubble(engine::ui::Vector2 worldPoint) const {
    for (const auto& variant : Variants()) {
        auto* view = variant.view->Get();
        if (!view || !view->ActiveSelf()) continue;
        auto* area = variant.area->Get();
        // The first active variant decides alone; without an area it counts as a miss.
        return area && area->ContainsScreenPoint(worldPoint);
    }
    return false;
}

void BubbleViewTeam::DoHide() {
    for (const auto& variant : Variants())
        if (auto* view = variant.view->Get()) view->SetActive(false);
}

void BubbleViewTeam::OnClickTipView() {
    engine::Debug::Log("点击 teamTipView");
}

}  // namespace ArtTile::ArtBubble::Bubble
