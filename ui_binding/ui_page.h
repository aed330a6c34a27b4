#pragma once
// Pages: scenes loaded additively on top of the ones already loaded, each known by an id. A page
// is registered for its scene from its open until its scene unloads, however that happens.
// Main thread only.
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "core/logic/object.h"
#include "core/logic/pb/context.h"
#include "engine/routine.h"

namespace engine {
class Scene;
}

namespace Logic::Ui {

class IUiPage {
public:
    virtual ~IUiPage() = default;

    virtual const std::string& Id() const = 0;
    // The name it was opened with: a build scene name or a catalog address.
    virtual const std::string& SceneName() const = 0;
    // Its loaded scene; null once that has unloaded.
    virtual engine::Scene* GetScene() const = 0;
    // What the opener handed it.
    virtual const Object& Data() const = 0;

    // Closes the page: its root objects close (unless an interceptor takes one over), when its
    // scene is the active one the scene loaded last before it, or else the next one, becomes
    // active, then the scene unloads and the page is unregistered. The last loaded scene is
    // never closed; a second close while one runs does nothing.
    virtual engine::Routine Close(std::shared_ptr<Pb::IContext> context) = 0;
};

class UiPage final : public IUiPage, public std::enable_shared_from_this<UiPage> {
public:
    // The opened page, or the error (a Logic::LogicException: 400 for an empty name, 404 for a
    // scene that is neither registered nor in a catalog, 500 for a load that failed).
    using OpenResult = std::function<void(std::shared_ptr<IUiPage> page, std::exception_ptr error)>;

    UiPage(std::string id, std::string sceneName, Object data);

    // Makes a new page and loads its scene additively: a name ending with the scene-file
    // extension through the catalog asset loader, any other by its build name. The loaded scene
    // becomes the active one, the page is registered and the interceptors see each root object
    // load and open (a root whose open is refused is deactivated).
    static engine::Routine Open(std::shared_ptr<Pb::IContext> context, std::string sceneName, Object data,
                                OpenResult result);

    // The page registered for a loaded scene, or null.
    static std::shared_ptr<IUiPage> GetPage(const engine::Scene* scene);

    const std::string& Id() const override { return id_; }
    const std::string& SceneName() const override { return sceneName_; }
    engine::Scene* GetScene() const override { return scene_; }
    const Object& Data() const override { return data_; }
    engine::Routine Close(std::shared_ptr<Pb::IContext> context) override;

private:
    static engine::Routine CloseSteps(std::shared_ptr<UiPage> page, std::shared_ptr<Pb::IContext> context);
    static void Register(const std::shared_ptr<UiPage>& page, engine::Scene* scene);
    static void Unregister(const UiPage* page);
    static void OnSceneUnloaded(engine::Scene& scene);

    std::string id_;
    std::string sceneName_;
    Object data_;
    engine::Scene* scene_ = nullptr;
    bool closing_ = false;
};

}  // namespace Logic::Ui
