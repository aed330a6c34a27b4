#pragma once
// Pages: scenes loaded additively on top of the ones already loaded, each known by its scene's
// handle. A page is registered for its scene from its load until its scene unloads, however that
// happens; while it loads it is on the loading list. Each step is told on the page's own emitter:
//   "page.loading", "page.progress" (float), "page.load", "page.unactive" on the page that was
//   active, "page.active"; a close: "page.unactive", "page.active" on the next, "page.unload".
// Main thread only.
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/logic/event_emitter.h"
#include "core/logic/object.h"
#include "core/logic/pb/context.h"
#include "core/logic/pb/event_emitter.h"
#include "engine/routine.h"
#include "ui_binding/page_members.h"
#include "ui_binding/select/ui_selector.h"

namespace engine {
class Scene;
}

namespace Logic::Ui {

class IUiPage;

// Hooks around every page's open and close; the event of OnPageWillOpen is named after the scene
// and carries the opening data.
class IUiPageInterceptor {
public:
    virtual ~IUiPageInterceptor() = default;

    virtual void OnPageWillOpen(IUiPage& page, const std::shared_ptr<Pb::IContext>& context,
                                const std::string& event, const Object& data) = 0;
    virtual void OnPageDidOpen(IUiPage& page, const std::shared_ptr<Pb::IContext>& context,
                               engine::Scene& scene) = 0;
    virtual void OnPageDidLoad(IUiPage& page, const std::shared_ptr<Pb::IContext>& context,
                               engine::Scene& scene) = 0;
    virtual void OnPageWillClose(IUiPage& page, const std::shared_ptr<Pb::IContext>& context,
                                 engine::Scene& scene) = 0;
};

class IUiPage : public virtual Pb::IEventEmitter {
public:
    virtual ~IUiPage() = default;

    // The name it was opened with: a build scene name or a catalog address.
    virtual const std::string& Name() const = 0;
    // True once its scene has loaded, and still after it has closed.
    virtual bool IsLoad() const = 0;
    // Closes the page: when its scene is the active one the top-most other scene becomes active,
    // then the scene unloads and the page is unregistered. A page still loading closes once it has loaded.
    // The last loaded scene is never closed; a second close while one runs does nothing.
    virtual engine::Routine Close(std::shared_ptr<Pb::IContext> context) = 0;
    // Its scene's root objects as they were when it loaded; empty before.
    virtual const IUiSelector& Selector() const = 0;
    // Its scene's handle; 0 before it has loaded.
    virtual int Id() const = 0;
    // The opening data: a dictionary, or null.
    virtual const Object& Data() const = 0;
    // Its loaded scene; null before the load and once that has unloaded.
    virtual engine::Scene* GetScene() const = 0;
    // A route context tagged with "page" (the id) and "scene" (the name).
    virtual std::shared_ptr<Pb::IContext> NewContext(const std::string& name) = 0;

    virtual void AddLogic(IUiLogic& logic) = 0;
    virtual void RemoveLogic(IUiLogic& logic) = 0;
    virtual IUiLogic* GetLogic(int id) const = 0;
    virtual void EachLogic(const std::function<void(IUiLogic&)>& callback) const = 0;
    virtual void AddLogicScript(IUiLogicScript& script) = 0;
    virtual void RemoveLogicScript(IUiLogicScript& script) = 0;
    virtual IUiLogicScript* GetLogicScript(int id) const = 0;
    virtual void EachLogicScript(const std::function<void(IUiLogicScript&)>& callback) const = 0;
};

class UiPage : public IUiPage, public EventEmitter, public std::enable_shared_from_this<UiPage> {
public:
    static constexpr const char* EventPageLoading = "page.loading";
    static constexpr const char* EventPageProgress = "page.progress";
    static constexpr const char* EventPageLoad = "page.load";
    static constexpr const char* EventPageActive = "page.active";
    static constexpr const char* EventPageUnActive = "page.unactive";
    static constexpr const char* EventPageUnload = "page.unload";

    // Called only on failure, with a Logic::LogicException: 400 for an empty name, 404 for a
    // scene that is neither registered nor in a catalog, 409 for a page opened before, 500 for a
    // load that failed or a step that threw.
    using OpenResult = std::function<void(std::exception_ptr error)>;

    // Make it with std::make_shared (a close needs it).
    UiPage() = default;

    // Loads the scene additively (a name ending with the scene-file extension through the catalog
    // asset loader, any other by its build name), registers the page, hands the opening data to
    // the logic on its root objects under "data" and makes its scene the active one. A failed
    // open leaves no page, no loading mark and none of its scene behind.
    virtual engine::Routine Open(std::shared_ptr<Pb::IContext> context, std::string sceneName, Object data,
                                 OpenResult onResult);

    // The page registered for a loaded scene, or for a scene handle; else null.
    static std::shared_ptr<UiPage> GetPage(const engine::Scene* scene);
    static std::shared_ptr<UiPage> GetPage(int id);
    // The page of the engine's active scene, else null.
    static std::shared_ptr<UiPage> GetActivePage();
    // The page that started loading last and is still loading, else null.
    static std::shared_ptr<UiPage> GetLoadingPage();
    // Moves the active role, telling the page that loses it and the page that gets it.
    static void SetActiveScene(const std::shared_ptr<Pb::IContext>& context, engine::Scene* scene);
    // Asked in the order added, for the rest of the run; null is ignored.
    static void AddInterceptor(std::shared_ptr<IUiPageInterceptor> interceptor);
    // Tests: forgets every interceptor.
    static void ResetForTests();

    const std::string& Name() const override { return name_; }
    bool IsLoad() const override { return loaded_; }
    engine::Routine Close(std::shared_ptr<Pb::IContext> context) override;
    const IUiSelector& Selector() const override { return selector_; }
    int Id() const override { return id_; }
    const Object& Data() const override { return data_; }
    engine::Scene* GetScene() const override { return scene_; }
    std::shared_ptr<Pb::IContext> NewContext(const std::string& name) override;

    void AddLogic(IUiLogic& logic) override;
    void RemoveLogic(IUiLogic& logic) override;
    IUiLogic* GetLogic(int id) const override;
    void EachLogic(const std::function<void(IUiLogic&)>& callback) const override;
    void AddLogicScript(IUiLogicScript& script) override;
    void RemoveLogicScript(IUiLogicScript& script) override;
    IUiLogicScript* GetLogicScript(int id) const override;
    void EachLogicScript(const std::function<void(IUiLogicScript&)>& callback) const override;

protected:
    virtual void OnLoading(const std::shared_ptr<Pb::IContext>& context);
    virtual void OnProgress(const std::shared_ptr<Pb::IContext>& context, float progress);
    virtual void OnLoad(const std::shared_ptr<Pb::IContext>& context);
    virtual void OnUnload(const std::shared_ptr<Pb::IContext>& context);
    virtual void OnActive(const std::shared_ptr<Pb::IContext>& context);
    virtual void OnUnActive(const std::shared_ptr<Pb::IContext>& context);

private:
    static engine::Routine CloseSteps(std::shared_ptr<UiPage> page, std::shared_ptr<Pb::IContext> context);
    // Called once the scene is in: registers the page and runs the open's remaining steps.
    void Opened(const std::shared_ptr<Pb::IContext>& context, engine::Scene& scene, engine::Scene* previous);
    // Undoes what a failed open left: the loading mark, the registration and the scene itself.
    void Abandon(engine::Scene* scene, engine::Scene* previous);
    // The logic components on the scene's root objects themselves.
    std::vector<IUiLogic*> RootLogics() const;
    static void Register(const std::shared_ptr<UiPage>& page, engine::Scene& scene);
    static void OnSceneUnloaded(engine::Scene& scene);

    std::string name_;
    UiSelector selector_{UiSelector::Objects{}};
    int id_ = 0;
    Object data_;
    engine::Scene* scene_ = nullptr;
    bool loaded_ = false;
    bool opening_ = false;
    bool closing_ = false;
    // In the order first added; the logic and scripts unregister themselves when they go.
    std::vector<IUiLogic*> logics_;
    std::vector<IUiLogicScript*> scripts_;
};

}  // namespace Logic::Ui
