#pragma once
// Scenes: named sets of root objects, built by registered builders and loaded singly or
// additively. Loads complete at the start of the next frame.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/signal.h"
#include "engine/waits.h"

namespace engine {

class GameObject;

enum class LoadSceneMode { Single, Additive };

class Scene {
public:
    const std::string& Name() const { return name_; }
    bool IsLoaded() const { return loaded_; }
    // Unique among the scenes of the run, so a page or a caller can name this very copy.
    int Handle() const { return handle_; }
    std::size_t RootCount() const { return roots_.size(); }
    GameObject* Root(std::size_t index) const { return roots_.at(index).get(); }
    // The root object with this name, or null.
    GameObject* FindRoot(const std::string& name) const;

    ~Scene();

private:
    friend class SceneManager;
    friend class GameObject;
    friend class Engine;
    explicit Scene(std::string name);
    void DestroyAll();

    std::string name_;
    bool loaded_ = true;
    int handle_;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    // Makes a scene loadable by name; the builder creates its objects (in that scene).
    void Register(const std::string& name, Builder builder);
    bool IsRegistered(const std::string& name) const { return builders_.contains(name); }

    // A single load destroys every object not kept with DontDestroyOnLoad and unloads the
    // other scenes; an additive load adds the scene beside them. The new scene becomes the
    // active one. An unknown name gives an operation that has already failed.
    std::shared_ptr<AsyncOperation> LoadScene(const std::string& name,
                                              LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<AsyncOperation> UnloadScene(const std::string& name);
    // Unloads this very scene, where several loaded scenes share its name.
    std::shared_ptr<AsyncOperation> UnloadScene(Scene* scene);

    // Where new root objects go.
    Scene* ActiveScene() const { return active_; }
    bool SetActiveScene(Scene* scene);
    // A loaded scene by name (the first, when loaded twice), or null.
    Scene* GetScene(const std::string& name) const;
    // Whether this scene is one of the loaded ones.
    bool IsLoaded(const Scene* scene) const;
    std::size_t SceneCount() const { return scenes_.size(); }
    Scene* GetSceneAt(std::size_t index) const { return scenes_.at(index).get(); }
    // Holds the objects kept across single loads.
    Scene* PersistentScene() const { return persistent_.get(); }

    Signal<Scene&, LoadSceneMode> sceneLoaded;
    Signal<Scene&> sceneUnloaded;
    Signal<Scene*, Scene*> activeSceneChanged;  // (previous, new)

    ~SceneManager();

private:
    friend class Engine;
    SceneManager();
    void ProcessPending();  // start of frame
    void UnloadNow(Scene* scene);
    void DestroyAll();

    struct Pending {
        bool load;
        std::string name;
        LoadSceneMode mode;
        std::shared_ptr<AsyncOperation> op;
        Scene* target = nullptr;  // an unload of one scene rather than of a name
    };
    std::map<std::string, Builder> builders_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> persistent_;
    Scene* active_ = nullptr;
    std::vector<Pending> pending_;
};

}  // namespace engine
