#include "engine/object.h"

#include "engine/engine.h"

namespace engine {

Object::~Object() {
    anchor_->alive = false;
}

void Object::Destroy(Object* object) {
    if (!object || object->destroyPending_) return;
    object->destroyPending_ = true;
    Engine::Instance().QueueDestroy(object);
}

}  // namespace engine
