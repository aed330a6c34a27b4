#pragma once
#include "engine/object.h"

namespace engine {

class GameObject;
class Transform;

// A part of a game object. Components are created by GameObject::AddComponent and owned by it.
class Component : public Object {
public:
    GameObject* GetGameObject() const { return gameObject_; }
    Transform* GetTransform() const;
    const std::string& Name() const;

    template <class T>
    T* GetComponent() const;

    // Whether the canvas walk has to look at this component (canvases, canvas groups, masks,
    // graphics): it skips every other one without a cast, as most components on a screen are
    // neither.
    virtual bool TakesPartInUiDrawing() const { return false; }

    // Adds a copy of this component, with its current state, to `target` (for
    // GameObject::Instantiate of a live object) and returns it; null for a kind that cannot be
    // copied, which the copy leaves out. The copy's enabled flag is the copier's business.
    virtual Component* CopyTo(GameObject& /*target*/) const { return nullptr; }

protected:
    Component() = default;

private:
    friend class GameObject;
    // Lifecycle entry points the game object drives; plain components have none.
    virtual void HandleAwake() {}
    virtual void HandleActiveChanged(bool /*activeInHierarchy*/) {}
    virtual void HandleDestroy() {}
    GameObject* gameObject_ = nullptr;
};

// Position, rotation about the view axis and scale relative to the parent.
struct Vector3 {
    float x = 0, y = 0, z = 0;
    friend bool operator==(const Vector3&, const Vector3&) = default;
};

class Transform : public Component {
public:
    Vector3 localPosition{};
    Vector3 localScale{1, 1, 1};
    float localRotation = 0;  // degrees

    Transform* Parent() const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);

    Component* CopyTo(GameObject& target) const override;
};

}  // namespace engine
