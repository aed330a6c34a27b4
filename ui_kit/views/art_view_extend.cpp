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

}  // namespace ArtCore
