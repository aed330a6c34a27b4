/*
 * Answers questions about a component's transform, name and place in the hierarchy by asking its
 * game object, so no copy of them is kept here.
 */
#include "engine/component.h"

#include "engine/game_object.h"

namespace engine {

Transform* Component::GetTransform() const {
    return gameObject_ ? gameObject_->GetTransform() : nullptr;
}

const std::string& Component::Name() const {
    // Static, because the returned reference has to outlive the call.
    static const std::string none;
    return gameObject_ ? gameObject_->Name() : none;
}

Transform* Transform::Parent() const {
    auto* parent = GetGameObject()->Parent();
    return parent ? parent->GetTransform() : nullptr;
}

int Transform::SiblingIndex() const {
    return GetGameObject()->SiblingIndex();
}
void Transform::SetSiblingIndex(int index) {
    GetGameObject()->SetSiblingIndex(index);
}

Component* Transform::CopyTo(GameObject& target) const {
    // Overwrites the transform the target already has; its parent and sibling index stay
    // untouched.
    Transform* copy = target.GetTransform();
    copy->localPosition = localPosition;
    copy->localScale = localScale;
    copy->localRotation = localRotation;
    return copy;
}

}  // namespace engine
