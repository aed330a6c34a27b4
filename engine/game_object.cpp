/*
 * Builds, copies, moves, switches and destroys the nodes of the scene graph. A node is owned by
 * one list, its parent's children or its scene's roots, while parent_, scene_ and transform_ are
 * plain back pointers that a move has to keep in step. activeInHierarchy_ caches the node's own
 * flag combined with its parent's, and UpdateActiveInHierarchy pushes changes down the tree.
 * Component callbacks can re-enter this code, so a move finishes its links before they run.
 */
#include "engine/game_object.h"

#include <algorithm>

#include "engine/behaviour.h"
#include "engine/engine.h"
#include "engine/hierarchy_version.h"
#include "engine/log.h"
#include "engine/scene.h"

namespace engine {
// The owning list takes the object and the caller gets a plain pointer. Without a parent there
// must be an active scene, since its root list becomes the owner.
GameObject* GameObject::Create(std::string name, GameObject* parent) {
    auto& engine = Engine::Instance();
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name)));
    GameObject* go = owned.get();
    if (parent) {
        go->parent_ = parent;
        go->scene_ = parent->scene_;
        go->activeInHierarchy_ = parent->activeInHierarchy_;
        parent->children_.push_back(std::move(owned));
    } else {
        Scene* scene = engine.Scenes().ActiveScene();
        go->scene_ = scene;
        scene->roots_.push_back(std::move(owned));
    }
    // Comes after the links are set, because Attach reads activeInHierarchy_ to decide whether to
    // wake the component.
    go->transform_ = go->AddComponent<Transform>();
    MarkHierarchyChanged();
    return go;
}

GameObject* GameObject::Instantiate(const GameObject& original, GameObject* parent) {
    GameObject* copy = Create(original.name_, parent);
    // Nothing wakes before the whole tree and its state are made.
    copy->SetActive(false);
    original.CopyInto(*copy);
    // Restoring the root's own flag wakes the finished tree in one pass, provided the original's
    // flag was on and the copy's parent is active.
    copy->SetActive(original.activeSelf_);
    return copy;
}

// Expects `copy` to be inactive in the hierarchy: Attach then wakes nothing, and children made
// under it by Create inherit the inactive state.
void GameObject::CopyInto(GameObject& copy) const {
    copy.layer_ = layer_;
    // Create has already given the copy a transform, so this one is handled apart and skipped in
    // the loop below.
    transform_->CopyTo(copy);
    for (const auto& component : components_) {
        if (component.get() == transform_ || component->DestroyPending()) continue;
        Component* made = component->CopyTo(copy);
        // A null result from CopyTo fails the cast, so a component that was left out needs no
        // check of its own.
        auto* from = dynamic_cast<const Behaviour*>(component.get());
        if (auto* to = dynamic_cast<Behaviour*>(made); to && from) to->SetEnabled(from->Enabled());
    }
    for (const auto& child : children_) {
        if (child->DestroyPending()) continue;
        GameObject* made = Create(child->name_, &copy);
        made->SetActive(child->activeSelf_);
        child->CopyInto(*made);
    }
}

GameObject::~GameObject() = default;

// The component is stored before it wakes, so its callback can already find it through the object.
// On an inactive object it is not woken here; the next activation reaches it through
// UpdateActiveInHierarchy.
void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->gameObject_ = this;
    components_.push_back(std::move(component));
    if (c->TakesPartInUiDrawing()) MarkHierarchyChanged();
    if (activeInHierarchy_ && !DestroyPending()) c->HandleAwake();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

// Stops where the effective state stays the same, which prunes whole branches: when a parent goes
// off, a child whose own flag was already off is inactive before and after, and so is everything
// below it.
void GameObject::UpdateActiveInHierarchy(bool parentActive) {
    bool now = parentActive && activeSelf_;
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    MarkHierarchyChanged();
    // Index loops: callbacks may add components or children while we walk.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        if (activeInHierarchy_ != now) return;  // a callback flipped us again; it has done the rest
        components_[i]->HandleActiveChanged(now);
    }
    for (std::size_t i = 0; i < children_.size(); ++i)
        children_[i]->UpdateActiveInHierarchy(activeInHierarchy_);
}

// Finds the owning list through parent_ and scene_, so it must run before either is changed. The
// result is the sole owner: dropping it destroys the subtree.
std::unique_ptr<GameObject> GameObject::DetachFromOwner() {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
    std::unique_ptr<GameObject> self = std::move(*it);
    list.erase(it);
    return self;
}

// A subtree lies in a single scene, so comparing its top object is enough to skip the walk.
void GameObject::MoveSubtreeTo(Scene* scene) {
    if (scene == scene_) return;
    std::vector<GameObject*> stack{this};
    while (!stack.empty()) {
        auto* go = stack.back();
        stack.pop_back();
        go->scene_ = scene;
        for (auto& c : go->children_) stack.push_back(c.get());
    }
}

void GameObject::SetParent(GameObject* parent) {
    if (parent == parent_) return;
    // Walks up from the new parent; meeting this object would mean a cycle, with the subtree
    // owning itself.
    for (auto* p = parent; p; p = p->parent_) {
        if (p == this) {
            Debug::LogError("SetParent: '" + name_ + "' cannot go under itself or its own child");
            return;
        }
    }
    Scene* scene = parent ? parent->scene_ : scene_;
    auto self = DetachFromOwner();
    parent_ = parent;
    (parent ? parent->children_ : scene->roots_).push_back(std::move(self));
    MarkHierarchyChanged();
    MoveSubtreeTo(scene);
    // Last, because it runs callbacks, which should see the new parent, list and scene.
    UpdateActiveInHierarchy(parent ? parent->activeInHierarchy_ : true);
}

GameObject* GameObject::FindChild(const std::string& name) const {
    for (auto& c : children_)
        if (c->name_ == name && !c->DestroyPending()) return c.get();
    return nullptr;
}

int GameObject::SiblingIndex() const {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

// The target is the index after the move: in A B C D, sending A to 2 leaves B C D after the erase,
// and inserting at 2 gives B C A D. Out-of-range values go to the nearest end.
void GameObject::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    int from = SiblingIndex();
    int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (from < 0 || from == to) return;
    auto self = std::move(list[from]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + to, std::move(self));
    MarkHierarchyChanged();
}

Transform* GameObject::ReplaceTransform(std::unique_ptr<Transform> transform) {
    Transform* fresh = transform.get();
    fresh->gameObject_ = this;
    fresh->localPosition = transform_->localPosition;
    fresh->localScale = transform_->localScale;
    fresh->localRotation = transform_->localRotation;
    // Same slot, so component walks by index in progress skip nothing.
    auto it = std::find_if(components_.begin(), components_.end(),
                           [this](auto& c) { return c.get() == transform_; });
    // Held here so the old transform outlives its destroy callback; it is freed on return.
    std::unique_ptr<Component> old = std::move(*it);
    *it = std::move(transform);
    transform_ = fresh;
    // Set before the callback, so GetComponent no longer returns the old transform.
    old->destroyPending_ = true;
    MarkHierarchyChanged();
    old->HandleDestroy();
    return fresh;
}

Scene* GameObject::GetScene() const {
    return scene_;
}

void GameObject::DontDestroyOnLoad() {
    GameObject* root = this;
    while (root->parent_) root = root->parent_;
    Scene* persistent = Engine::Instance().Scenes().PersistentScene();
    if (root->scene_ == persistent) return;
    // A root has no parent link to change, but it must leave its old list while scene_ still names
    // that scene.
    auto self = root->DetachFromOwner();
    persistent->roots_.push_back(std::move(self));
    MarkHierarchyChanged();
    root->MoveSubtreeTo(persistent);
}

void GameObject::DestroyNow() {
    // Callbacks first, for the whole subtree, while every object still exists.
    MarkHierarchyChanged();
    // The list grows as it is walked, giving parents before children. Every object in it is marked
    // before the first callback, so FindChild already skips them all.
    std::vector<GameObject*> order{this};
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i]->destroyPending_ = true;
        for (auto& c : order[i]->children_) order.push_back(c.get());
    }
    for (auto* go : order) {
        go->activeInHierarchy_ = false;
        for (std::size_t i = 0; i < go->components_.size(); ++i) {
            go->components_[i]->destroyPending_ = true;
            go->components_[i]->HandleDestroy();
        }
    }
    // Freeing this one owner frees the components and children below it.
    auto self = DetachFromOwner();
    self.reset();
}

// A component this object does not own is ignored.
void GameObject::DestroyComponentNow(Component* component) {
    auto it = std::find_if(components_.begin(), components_.end(),
                           [component](auto& c) { return c.get() == component; });
    if (it == components_.end()) return;
    if (component->TakesPartInUiDrawing()) MarkHierarchyChanged();
    component->HandleDestroy();
    // The callback may have added components: find it again before erasing.
    it = std::find_if(components_.begin(), components_.end(),
                      [component](auto& c) { return c.get() == component; });
    components_.erase(it);
}

}  // namespace engine
