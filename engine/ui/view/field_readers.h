#pragma once
// Small readers of a view asset component's fields that component registrations share.
#include <utility>
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/ui/anim/curve.h"
#include "engine/ui/view/component_registry.h"

namespace engine::view {

// The transform of the referenced component's object; null when absent.
inline Transform* TransformOf(const ComponentFields& f, const char* name) {
    GameObject* go = f.RefObject(name);
    return go ? go->GetTransform() : nullptr;
}

// A handle on the referenced object, or on the object of the referenced component.
inline Ref<GameObject> ObjectRef(const ComponentFields& f, const char* name) {
    return Ref<GameObject>(f.RefObject(name));
}

template <class T>
Ref<T> RefOf(const ComponentFields& f, const char* name) {
    return Ref<T>(f.RefAs<T>(name));
}

inline float Float(const ComponentFields& f, const char* name, float fallback = 0) {
    return static_cast<float>(f.Number(name, fallback));
}

// [{"time": 0, "value": 0, "inTangent": 1, "outTangent": 1}, ...]; absent: `fallback`.
inline anim::AnimationCurve Curve(const ComponentFields& f, const char* name, anim::AnimationCurve fallback) {
    auto items = f.Items(name);
    if (items.empty()) return fallback;
    std::vector<anim::Keyframe> keys;
    keys.reserve(items.size());
    for (const auto& item : items) {
        anim::Keyframe key;
        key.time = Float(item, "time");
        key.value = Float(item, "value");
        key.inTangent = Float(item, "inTangent");
        key.outTangent = Float(item, "outTangent");
        keys.push_back(key);
    }
    return anim::AnimationCurve(std::move(keys));
}

}  // namespace engine::view
