/*
 * Places a guide's bubble and arrow around a target and controls their text and animation.
 * Placement puts the bubble above the target, or below it when the top would leave the screen,
 * using the bubble's size in world units. Missing parts are skipped one by one, so a bubble
 * without an arrow still works.
 */
#include "play/guides/guide_tips.h"

#include <cmath>

#include "engine/game_object.h"
#include "engine/ui/anim/animator.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "engine/ui/text.h"
#include "launch/language/language_manager.h"
#include "ui_kit/widgets/world_space.h"

namespace Corvane::GamePlayer::Guide {

engine::Vector3 GuideTips::WorldSize(const engine::Transform* transform) {
    const auto* rect = dynamic_cast<const engine::ui::RectTransform*>(transform);
    if (!rect) return {};
    const auto size = rect->GetRect().Size();
    engine::Vector3 scale{1, 1, 1};
    // The rect's size is in local units, so the scales of the transform and all its parents are
    // multiplied in. A 200 by 80 rect at scale 0.5 under a parent at 0.5 measures 50 by 20.
    for (const auto* t = transform; t; t = t->Parent()) {
        scale.x *= t->localScale.x;
        scale.y *= t->localScale.y;
    }
    return {size.x * scale.x, size.y * scale.y, 0};
}

void GuideTips::SetArrowPosition(engine::Vector3 position, engine::Vector3 size) {
    auto* bubble = bgTransform.Get();
    const float h = WorldSize(bg ? bg->GetTransform() : bubble).y;
    // With a target at y 900 of height 100, a bubble of height 200 and a screen of 1000, y is 1050
    // and the top 1150, so the bubble goes below, at 750.
    float y = position.y + size.y / 2 + h / 2;
    // World positions count from the bottom of the screen.
    if (y + h / 2 > engine::ui::Screen::Height()) {
        // Turned over about x: the canvas is flat, so a mirrored scale.
        if (bubble) bubble->localScale.y = -std::abs(bubble->localScale.y);
        if (auto* text = content.Get()) {
            auto& scale = text->GetTransform()->localScale;
            // Negating the absolute value keeps the text turned if placement runs again; a plain
            // sign change would turn it back.
            scale.y = -std::abs(scale.y);
        }
        y = position.y - size.y / 2 - h / 2;
    }
    if (auto* arrow = arrowTransform.Get()) {
        // The arrow follows the target only in x and the bubble only in y; their other coordinates
        // stay as laid out.
        auto at = ArtCore::WorldSpace::Position(arrow);
        at.x = position.x;
        ArtCore::WorldSpace::SetPosition(arrow, at);
    }
    if (bubble) {
        auto at = ArtCore::WorldSpace::Position(bubble);
        at.y = y;
        ArtCore::WorldSpace::SetPosition(bubble, at);
    }
}

void GuideTips::SetContentText(std::int32_t id, const char* defaultText) {
    if (auto* text = content.Get())
        text->SetText(Basic::Language::LanguageManager::Instance().GetTextWithId(id, defaultText));
}

void GuideTips::PlayAnimation() {
    if (auto* a = animatorTips.Get()) a->SetEnabled(true);
    if (auto* a = animatorArrow.Get()) a->SetEnabled(true);
}

void GuideTips::StopAnimation() {
    if (auto* a = animatorTips.Get()) a->SetEnabled(false);
    if (auto* a = animatorArrow.Get()) a->SetEnabled(false);
}

}  // namespace Corvane::GamePlayer::Guide
