#pragma once
// The parts of a composed scene view (the story scenes, the story dialogue): one mapping root,
// the systems on the root's own object, and bodies anywhere below it.
//
//   root object:  SceneMapping (an ArtMapping), DialogueSystem (an ArtSystem<SceneMapping>)
//     child ...:  a TileBody (an ArtBody)
//   body->GetMapping();                          // the SceneMapping above it
//   mapping->GetBodies<TileBody>();              // every body, inactive ones included
//
// Main thread only.
#include <typeinfo>
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/ref.h"

namespace ArtCore {

class IArtBody;

class IArtMapping {
public:
    virtual ~IArtMapping() = default;

    // The object whose subtree the mapping spans.
    virtual engine::GameObject* MappingObject() const = 0;

    // Every T on the root's object and below it, inactive ones included.
    template <class T>
    std::vector<T*> GetBodies() const {
        engine::GameObject* root = MappingObject();
        return root ? root->GetComponentsInChildren<T>(true) : std::vector<T*>{};
    }
    // Where a body sits in the composed view; scene roots place their bodies.
    virtual engine::Vector3 GetMapLocation(IArtBody& body) = 0;
    // The first T, or every T, on the root's own object.
    template <class T>
    T* GetSystem() const {
        engine::GameObject* root = MappingObject();
        return root ? root->GetComponent<T>() : nullptr;
    }
    template <class T>
    std::vector<T*> GetSystems() const {
        engine::GameObject* root = MappingObject();
        return root ? root->GetComponents<T>() : std::vector<T*>{};
    }
};

class ArtMapping : public engine::Component, public IArtMapping {
public:
    engine::GameObject* MappingObject() const override { return GetGameObject(); }
    // (1, 1, 1) here.
    engine::Vector3 GetMapLocation(IArtBody& body) override;
};

template <class T = void>
class IArtSystem;

template <>
class IArtSystem<void> {
public:
    virtual ~IArtSystem() = default;
    virtual IArtMapping* GetMapping() = 0;
};

template <class T>
class IArtSystem : public virtual IArtSystem<> {
public:
    T* GetMapping() override = 0;
};

class IArtBody {
public:
    virtual ~IArtBody() = default;
    virtual IArtMapping* GetMapping() = 0;
};

namespace detail {
// A found root, held weakly: a destroyed root is looked up again.
class CachedMapping {
public:
    IArtMapping* Get() const { return holder_ ? mapping_ : nullptr; }
    void Set(IArtMapping* mapping);

private:
    engine::Ref<engine::Component> holder_;
    IArtMapping* mapping_ = nullptr;
};
}  // namespace detail

template <class T = void>
class ArtSystem;

// A system: the mapping root on its own object, looked up once and kept (a miss is looked up
// again on the next call).
template <>
class ArtSystem<void> : public engine::Component, public virtual IArtSystem<> {
public:
    IArtMapping* GetMapping() override;

private:
    detail::CachedMapping _mapping;
};

// A system whose root is a T: null without a root, Logic::InvalidCastException when the root is
// of another type.
template <class T>
class ArtSystem : public ArtSystem<>, public virtual IArtSystem<T> {
public:
    T* GetMapping() override;
};

// A body: the first mapping root on its ancestors, from its parent up (its own object is not
// searched); a found root is kept, so a body moved under another root still answers its first.
class ArtBody : public engine::Component, public IArtBody {
public:
    IArtMapping* GetMapping() override;

private:
    detail::CachedMapping _mapping;
};

namespace detail {
[[noreturn]] void ThrowNotMappingOfType(const IArtMapping& mapping, const std::type_info& wanted);
}  // namespace detail

template <class T>
T* ArtSystem<T>::GetMapping() {
    IArtMapping* mapping = ArtSystem<>::GetMapping();
    if (!mapping) return nullptr;
    auto* typed = dynamic_cast<T*>(mapping);
    if (!typed) detail::ThrowNotMappingOfType(*mapping, typeid(T));
    return typed;
}

}  // namespace ArtCore
