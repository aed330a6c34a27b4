/*
 * Helpers that let view code treat UI rects and plain transforms alike. LocalPosition and
 * SetLocalPosition tell the two apart with a dynamic_cast, and the x, y and z helpers go through
 * that pair, so the choice is made in one place. The class keeps no state, and a null transform
 * gives a default value or does nothing.
 */
#include "ui_kit/views/art_view_extend.h"

#include "engine/object.h"
#include "engine/ui/rect_transform.h"
#include "ui_kit/layout/go_enhance.h"

namespace ArtCore {

void ArtViewExtend::DestroyAllChild(engine::Transform* transform) {
    if (!transform || !transform->GetGameObject()) return;
    engine::GameObject* object = transform->GetGameObject();
    // The index is tested before it is lowered, so three children are visited as 2, 1, 0 and an
    // empty object skips the loop without wrapping the unsigned counter. Going from the end keeps
    // the remaining indices valid even if a child leaves the list during the loop.
    for (std::size_t i = object->ChildCount(); i-- > 0;) engine::Object::Destroy(object->Child(i));
}

void ArtViewExtend::CheckAndSetActive(engine::GameObject* object, bool state) {
    Infrastructure::Layout::GOEnhance::CheckAndSetActive(object, state);
}

void ArtViewExtend::CheckAndSetActive(engine::Transform* transform, bool state) {
    if (transform) CheckAndSetActive(transform->GetGameObject(), state);
}

engine::Vector3 ArtViewExtend::LocalPosition(const engine::Transform* transform) {
    if (!transform) return {};
    if (const auto* rect = dynamic_cast<const engine::ui::RectTransform*>(transform)) {
        const engine::ui::Vector2 p = rect->LocalPosition();
        // A rect's placement has only x and y, so the depth comes from the transform's own field;
        // SetLocalPosition splits the value the same way.
        return {p.x, p.y, rect->localPosition.z};
    }
    return transform->localPosition;
}

void ArtViewExtend::SetLocalPosition(engine::Transform* transform, engine::Vector3 position) {
    if (!transform) return;
    if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(transform)) {
        rect->SetLocalPosition({position.x, position.y});
        rect->localPosition.z = position.z;
        return;
    }
    transform->localPosition = position;
}

void ArtViewExtend::SetLocalY(engine::Transform* transform, float y) {
    const engine::Vector3 at = LocalPosition(transform);
    SetLocalPosition(transform, engine::Vector3{at.x, y, at.z});
}

engine::Vector3 ArtViewExtend::LossyScale(const engine::Transform* transform) {
    engine::Vector3 scale{1, 1, 1};
    // Starts at the transform itself and multiplies up to the root: a scale of 2 under a parent of
    // 0.5 gives 1. Null gives (1, 1, 1).
    for (const engine::Transform* t = transform; t; t = t->Parent()) {
        scale.x *= t->localScale.x;
        scale.y *= t->localScale.y;
        scale.z *= t->localScale.z;
    }
    return scale;
}

engine::ui::Vector2 ArtViewExtend::GetLocalXY(const engine::Transform* transform) {
    const engine::Vector3 at = LocalPosition(transform);
    return {at.x, at.y};
}

void ArtViewExtend::SetLocalXY(engine::Transform* transform, engine::ui::Vector2 position) {
    SetLocalPosition(transform, engine::Vector3{position.x, position.y, LocalPosition(transform).z});
}

engine::ui::Vector2 ArtViewExtend::GetSize(const engine::Transform* transform) {
    auto* rect = dynamic_cast<const engine::ui::RectTransform*>(transform);
    return rect ? rect->Size() : engine::ui::Vector2{};
}

void ArtViewExtend::SetSize(engine::Transform* transform, engine::ui::Vector2 size) {
    // The cast gives null both for a plain transform and for a null pointer, so one check covers
    // both.
    auto* rect = dynamic_cast<engine::ui::RectTransform*>(transform);
    if (!rect) return;
    rect->SetSizeWithCurrentAnchors(engine::ui::RectTransform::Axis::Horizontal, size.x);
    rect->SetSizeWithCurrentAnchors(engine::ui::RectTransform::Axis::Vertical, size.y);
}

}  // namespace ArtCore
