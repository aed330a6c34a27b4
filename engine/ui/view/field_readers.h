#pragma once
// Small readers of a view asset component's fields that component registrations share.
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/ui/view/component_registry.h"

namespace engine::view {

// The transform of the referenced component's object; null when absent.
inline Transform* TransformOf(const ComponentFields& f, const char* name) {
    GameObject* go = f.RefObject(name);
    return go ? go->GetTransform() : nullptr;
}

inline float Float(const ComponentFields& f, const char* name, float fallback = 0) {
    return static_cast<float>(f.Number(name, fallback));
}

}  // namespace engine::view
