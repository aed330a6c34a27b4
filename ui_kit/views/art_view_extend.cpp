#include "ui_kit/views/art_view_extend.h"

#include "engine/object.h"
#include "ui_kit/layout/go_enhance.h"

namespace ArtCore {

void ArtViewExtend::DestroyAllChild(engine::Transform* transform) {
    if (!transform || !transform->GetGameObject()) return;
    engine::GameObject* object = transform->GetGameObject();
    for (std::size_t i = object->ChildCount(); i-- > 0;) engine::Object::Destroy(object->Child(i));
}

void ArtViewExtend::CheckAndSetActive(engine::GameObject* object, bool state) {
    Infrastructure::Layout::GOEnhance::CheckAndSetActive(object, state);
}

void ArtViewExtend::CheckAndSetActive(engine::Transform* transform, bool state) {
    if (transform) CheckAndSetActive(transform->GetGameObject(), state);
}

engine::ui::Vector2 ArtViewExtend::GetLocalPosition(const engine::Transform* transform) {
    if (!transform) return {};
    if (auto* rect = dynamic_cast<const engine::ui::RectTransform*>(transform)) return rect->LocalPosition();
    return {transform->localPosition.x, transform->localPosition.y};
}

void ArtViewExtend::SetLocalPosition(engine::Transform* transform, engine::ui::Vector2 position) {
    if (!transform) return;
    if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(transform)) {
        rect->SetLocalPosition(position);
        return;
    }
    transform->localPosition = {position.x, position.y, transform->localPosition.z};
}

engine::ui::Vector2 ArtViewExtend::GetSize(const engine::Transform* transform) {
    auto* rect = dynamic_cast<const engine::ui::RectTransform*>(transform);
    return rect ? rect->Size() : engine::ui::Vector2{};
}

void ArtViewExtend::SetSize(engine::Transform* transform, engine::ui::Vector2 size) {
    auto* rect = dynamic_cast<engine::ui::RectTransform*>(transform);
    if (!rect) return;
    rect->SetSizeWithCurrentAnchors(engine::ui::RectTransform::Axis::Horizontal, size.x);
    rect->SetSizeWithCurrentAnchors(engine::ui::RectTransform::Axis::Vertical, size.y);
}

}  // namespace ArtCore
