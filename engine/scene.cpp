/*
 * Runs the life of scenes and their root objects. LoadScene and UnloadScene merely queue requests
 * or fail them at once; ProcessPending later carries them out in queue order, changing the scene
 * list and the active scene, sending the signals and settling each operation. The scene list is
 * never empty and the active pointer always refers to a scene in it, which the unloading code
 * relies on. The persistent scene is held outside that list, so loads and unloads pass it by.
 */
#include "engine/scene.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/hierarchy_version.h"
#include "engine/log.h"

namespace engine {

Scene::Scene(std::string name) : name_(std::move(name)) {
    static int next = 0;
    handle_ = ++next;
}
// Defined here, where GameObject is a complete type, because destroying the unique_ptrs in roots_
// needs it.
Scene::~Scene() = default;

// A root already marked for destruction is passed over, so a live one of the same name further on
// can still be found.
GameObject* Scene::FindRoot(const std::string& name) const {
    for (auto& r : roots_)
        if (r->Name() == name && !r->DestroyPending()) return r.get();
    return nullptr;
}

// Takes the last root afresh each time instead of iterating, since callbacks may change roots_.
// The loop ends only because DestroyNow takes the object out of roots_.
void Scene::DestroyAll() {
    // Objects made by the teardown's own callbacks in this scene go too.
    while (!roots_.empty()) roots_.back()->DestroyNow();
}

SceneManager::SceneManager() : persistent_(new Scene("DontDestroyOnLoad")) {
    scenes_.emplace_back(new Scene("Untitled"));
    active_ = scenes_.back().get();
}

SceneManager::~SceneManager() = default;

void SceneManager::Register(const std::string& name, Builder builder) {
    builders_[name] = std::move(builder);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    if (!builders_.contains(name)) {
        Debug::LogError("LoadScene: no scene named '" + name + "' is registered");
        op->Fail("no scene named '" + name + "'");
        return op;
    }
    pending_.push_back({true, name, mode, op});
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadScene(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    // The name is resolved in ProcessPending, so it may refer to a scene whose load is queued
    // ahead of this request. The mode is unused for unloads.
    pending_.push_back({false, name, LoadSceneMode::Additive, op});
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadScene(Scene* scene) {
    auto op = std::make_shared<AsyncOperation>();
    if (!scene || !IsLoaded(scene)) {
        op->Fail("the scene to unload is not loaded");
        return op;
    }
    // The name is stored as well, so that a failure message can be made without touching the
    // target, which may be gone by then.
    pending_.push_back({false, scene->Name(), LoadSceneMode::Additive, op, scene});
    return op;
}

bool SceneManager::SetActiveScene(Scene* scene) {
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [scene](auto& s) { return s.get() == scene; });
    if (it == scenes_.end()) return false;
    Scene* previous = active_;
    active_ = scene;
    if (previous != scene) activeSceneChanged(previous, scene);
    return true;
}

// Compares addresses without dereferencing the argument; ProcessPending depends on this for
// targets destroyed since they were queued.
bool SceneManager::IsLoaded(const Scene* scene) const {
    return std::any_of(scenes_.begin(), scenes_.end(), [scene](auto& s) { return s.get() == scene; });
}

Scene* SceneManager::GetScene(const std::string& name) const {
    for (auto& s : scenes_)
        if (s->name_ == name) return s.get();
    return nullptr;
}

void SceneManager::ProcessPending() {
    if (pending_.empty()) return;
    // Requests queued by callbacks during this run land in the emptied pending_ and wait for the
    // next call.
    auto batch = std::move(pending_);
    pending_.clear();
    for (auto& p : batch) {
        if (!p.load) {
            Scene* scene = p.target ? (IsLoaded(p.target) ? p.target : nullptr) : GetScene(p.name);
            if (!scene) {
                p.op->Fail(p.target ? "the scene '" + p.name + "' is no longer loaded"
                                    : "no loaded scene named '" + p.name + "'");
            } else if (scenes_.size() == 1) {
                p.op->Fail("the last loaded scene cannot be unloaded");
            } else {
                UnloadNow(scene);
                p.op->Complete();
            }
            continue;
        }

        auto owned = std::unique_ptr<Scene>(new Scene(p.name));
        Scene* scene = owned.get();
        Scene* previous = active_;
        std::vector<std::unique_ptr<Scene>> old;
        // The old scenes leave the list but stay alive in `old`, so listeners of
        // activeSceneChanged still get a valid previous scene.
        if (p.mode == LoadSceneMode::Single) old.swap(scenes_);
        scenes_.push_back(std::move(owned));
        MarkHierarchyChanged();  // the scenes' order is the first step of the hierarchy order
        active_ = scene;
        activeSceneChanged(previous, scene);
        for (auto& s : old) {
            s->DestroyAll();
            s->loaded_ = false;
            sceneUnloaded(*s);
        }
        old.clear();
        // A builder that throws leaves the scene loaded with whatever it had made; sceneLoaded and
        // Complete still follow.
        try {
            builders_.at(p.name)(*scene);
        } catch (...) {
            Debug::LogException(std::current_exception(), "building scene '" + p.name + "'");
        }
        sceneLoaded(*scene, p.mode);
        p.op->Complete();
    }
}

// The scene must be in the list and must not be the last one. `owned` keeps it alive until the
// sceneUnloaded listeners have returned.
void SceneManager::UnloadNow(Scene* scene) {
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [scene](auto& s) { return s.get() == scene; });
    std::unique_ptr<Scene> owned = std::move(*it);
    scenes_.erase(it);
    MarkHierarchyChanged();
    if (active_ == scene) {
        // The earliest remaining scene takes over: with A, B, C loaded and C active, unloading C
        // activates A.
        active_ = scenes_.front().get();
        activeSceneChanged(scene, active_);
    }
    scene->DestroyAll();
    scene->loaded_ = false;
    sceneUnloaded(*scene);
}

void SceneManager::DestroyAll() {
    for (auto& s : scenes_) s->DestroyAll();
    persistent_->DestroyAll();
}

}  // namespace engine
