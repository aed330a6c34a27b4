/*
 * Finds the mapping root for systems on their own object and for bodies by climbing their
 * ancestors, and remembers it through CachedMapping.
 */
#include "ui_binding/views/art_mapping.h"

#include "core/logic/fields.h"

namespace ArtCore {

engine::Vector3 ArtMapping::GetMapLocation(IArtBody& /*body*/) {
    return {1, 1, 1};
}

void detail::CachedMapping::Set(IArtMapping* mapping) {
    mapping_ = mapping;
    // A mapping that is no engine component leaves the holder empty, so Get answers null and each
    // call searches again.
    holder_ = dynamic_cast<engine::Component*>(mapping);
}

void detail::ThrowNotMappingOfType(const IArtMapping& mapping, const std::type_info& wanted) {
    throw Logic::InvalidCastException(typeid(mapping), wanted);
}

IArtMapping* ArtSystem<void>::GetMapping() {
    if (IArtMapping* cached = _mapping.Get()) return cached;
    engine::GameObject* object = GetGameObject();
    IArtMapping* found = object ? object->GetComponent<IArtMapping>() : nullptr;
    if (found) _mapping.Set(found);
    return found;
}

IArtMapping* ArtBody::GetMapping() {
    if (IArtMapping* cached = _mapping.Get()) return cached;
    engine::GameObject* object = GetGameObject();
    // The nearest root wins: with mappings on both parent and grandparent, the parent's is
    // returned.
    for (engine::GameObject* at = object ? object->Parent() : nullptr; at; at = at->Parent()) {
        if (auto* found = at->GetComponent<IArtMapping>()) {
            _mapping.Set(found);
            return found;
        }
    }
    return nullptr;
}

}  // namespace ArtCore
