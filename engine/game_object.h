#pragma once
// Game objects: named nodes of the scene graph that own their components and children.
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/component.h"

namespace engine {

class Scene;

class GameObject final : public Object {
public:
    // Creates an object at the root of the active scene, or under `parent`.
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    // A deep copy of a live object under `parent` (null: the root of the active scene), as its
    // last child: names, active flags, layers, transforms and every component that can copy
    // itself (Component::CopyTo) with its current state; the others are left out. The copy's
    // behaviours wake only once the whole tree is made. Objects being destroyed are left out.
    static GameObject* Instantiate(const GameObject& original, GameObject* parent);

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // The physics layer (0 to 31) the object's colliders are on; 0 for a new object.
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer < 0 ? 0 : (layer > 31 ? 31 : layer); }

    GameObject* Parent() const { return parent_; }
    // Moves this object under `parent` (null: to the root of its scene), as the last child.
    void SetParent(GameObject* parent);
    std::size_t ChildCount() const { return children_.size(); }
    GameObject* Child(std::size_t index) const { return children_.at(index).get(); }
    // The direct child with this name, or null.
    GameObject* FindChild(const std::string& name) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);

    Scene* GetScene() const;
    // Keeps this object (its root, for a child) when a single scene load replaces the others.
    void DontDestroyOnLoad();

    Transform* GetTransform() const { return transform_; }
    // Puts a derived transform (a RectTransform) in the plain one's place, keeping position,
    // rotation and scale; the old one is destroyed at once. Returns the new one.
    Transform* ReplaceTransform(std::unique_ptr<Transform> transform);

    template <class T, class... Args>
    requires std::is_base_of_v<Component, T> T* AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->DestroyPending()) return t;
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->DestroyPending()) out.push_back(t);
        return out;
    }

    // Depth first, this object first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& child : children_)
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }

    ~GameObject() override;

    // Destroys at once rather than at the end of the frame: only for a tree that nothing has seen
    // yet, such as a view whose build failed halfway.
    void DestroyUnseen() { DestroyNow(); }

private:
    friend class Engine;
    friend class Scene;
    friend class SceneManager;
    explicit GameObject(std::string name) : name_(std::move(name)) {}

    void Attach(std::unique_ptr<Component> component);
    void UpdateActiveInHierarchy(bool parentActive);
    void DestroyNow();
    std::unique_ptr<GameObject> DetachFromOwner();
    void MoveSubtreeTo(Scene* scene);
    void DestroyComponentNow(Component* component);
    void CopyInto(GameObject& copy) const;

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto* t : GetComponents<T>()) out.push_back(t);
        for (auto& child : children_) child->CollectInChildren(out, includeInactive);
    }

    std::string name_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    int layer_ = 0;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;
};

template <class T>
T* Component::GetComponent() const {
    return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}

}  // namespace engine
