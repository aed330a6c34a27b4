/*
 * Maps collider addresses to handles in one static table shared by all levels. Stale entries are
 * dropped when they are looked up, so Count may include destroyed entities until then or until
 * Clear.
 */
#include "pull_pins/runtime/entity_collider_cache.h"

namespace ArtPullPins::Raw {

namespace {

struct Entry {
    engine::Ref<engine::physics::Collider2D> collider;
    engine::Ref<engine::Component> entity;
};

std::map<const engine::physics::Collider2D*, Entry>& Table() {
    static std::map<const engine::physics::Collider2D*, Entry> table;
    return table;
}

}  // namespace

void EntityColliderCache::RegisterIEntity(IEntity* entity, engine::physics::Collider2D* collider) {
    // The table holds an engine handle, which needs a component, so an entity of another kind is
    // not registered.
    auto* component = dynamic_cast<engine::Component*>(entity);
    if (!component || !collider) return;
    Table()[collider] = {collider, component};
}

IEntity* EntityColliderCache::GetIEntity(const engine::physics::Collider2D* collider) {
    auto it = Table().find(collider);
    if (it == Table().end()) return nullptr;
    // A new collider at a destroyed one's address is not the one registered.
    if (it->second.collider.Get() != collider || !it->second.entity) {
        Table().erase(it);
        return nullptr;
    }
    // Casts across from the component to its entity interface, undoing the cast made at
    // registration.
    return dynamic_cast<IEntity*>(it->second.entity.Get());
}

void EntityColliderCache::Clear() {
    Table().clear();
}

std::size_t EntityColliderCache::Count() {
    return Table().size();
}

}  // namespace ArtPullPins::Raw
