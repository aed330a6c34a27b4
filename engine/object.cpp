#include "engine/object.h"

#include "engine/engine.h"
#include "engine/hierarchy_version.h"

namespace engine {

Object::~Object() {
    anchor_->alive = false;
}

void Object::Destroy(Object* object) {
    if (!object || object->destroyPending_) return;
    object->destroyPending_ = true;
    // Walks skip what is marked: a marked object or drawing component is gone from them now.
    if (auto* c = dynamic_cast<Component*>(object); !c || c->TakesPartInUiDrawing()) MarkHierarchyChanged();
    Engine::Instance().QueueDestroy(object);
}

}  // namespace engine
