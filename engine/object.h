#pragma once
// The base of everything that lives in the scene graph: game objects and their components.
#include <memory>
#include <string>

#include "engine/ref.h"

namespace engine {

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // Marks the object for destruction at the end of the current frame. Safe to call from
    // inside the object's own callbacks and more than once.
    static void Destroy(Object* object);

    bool DestroyPending() const { return destroyPending_; }

protected:
    Object() : anchor_(std::make_shared<detail::Anchor>()) {}

private:
    template <class T>
    friend class Ref;
    friend class Engine;
    friend class GameObject;
    std::shared_ptr<detail::Anchor> anchor_;
    bool destroyPending_ = false;
};

template <class T>
Ref<T>::Ref(T* object) {
    if (object) {
        anchor_ = static_cast<const Object*>(object)->anchor_;
        ptr_ = object;
    }
}

}  // namespace engine
