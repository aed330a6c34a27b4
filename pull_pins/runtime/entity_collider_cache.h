#pragma once
// The entity behind a collider, for contacts and triggers. It keeps handles, so a collider or an
// entity destroyed since it was registered reads as none rather than as a dangling entry.
#include <map>

#include "engine/physics/collider2d.h"
#include "engine/ref.h"
#include "pull_pins/runtime/game_types.h"

namespace ArtPullPins::Raw {

class EntityColliderCache {
public:
    // Both must be present; a collider registered again takes the new entity. The entity must be
    // a component.
    static void RegisterIEntity(IEntity* entity, engine::physics::Collider2D* collider);
    // Null for a collider without a live entity.
    static IEntity* GetIEntity(const engine::physics::Collider2D* collider);
    static void Clear();
    static std::size_t Count();

    EntityColliderCache() = delete;
};

}  // namespace ArtPullPins::Raw
