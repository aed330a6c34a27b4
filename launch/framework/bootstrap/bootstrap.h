#pragma once
// The asset bootstrap: loads an entry-point asset from the content catalogs under one kept
// root object, runs the bootstrap systems it carries in the order of their dependencies, and
// later runs the work they queued for the after phase. The root is also where services and
// plug-ins delivered by catalog are found by type. Main thread only.
//
//   co_yield Bootstrap::Run(environment, "Assets/AppBootstrap/Main.view", onError);
//   ...
//   co_yield Bootstrap::After();
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/signal.h"
#include "launch/framework/bootstrap/environment.h"

namespace Corvane::Assets {

class Bootstrap {
public:
    using Result = std::function<void(std::exception_ptr)>;
    using LoggerFunction = std::function<void(engine::LogType type, const std::string& message)>;

    Bootstrap() = delete;

    // The object "Bootstrap", kept across scene loads; made on first use (and again after it
    // was destroyed).
    static engine::GameObject* RootObject();
    // Raised with every entry-point instance that a catalog bootstrap system has loaded.
    static engine::Signal<engine::GameObject*>& OnEntryLoaded();
    // Where the bootstrap's errors go; the engine log until set. Null restores it.
    static void SetLogger(LoggerFunction logger);
    static void Log(engine::LogType type, const std::string& message);

    // Loads `entrypoint` (from the catalog `name` when given, after registering it from `url`
    // when that is given), instantiates it under the root and executes its systems. `result`
    // gets each failure; success reports nothing and ends the routine.
    static engine::Routine Run(Environment environment, std::string entrypoint, Result result,
                               std::string name = {}, std::string url = {});
    // Runs the after phase of every active bootstrap system under the root, side by side.
    static engine::Routine After();
    // The dependency scheduler over the active systems on `instance` and below it; reports the
    // first failing pass's error (or "BootstrapSystem dependency error") and nothing on success.
    static engine::Routine Exec(engine::GameObject* instance, Environment environment, Result result);

    // The first component of type T under the root, the root included; null without a root.
    template <class T>
    static T* GetComponentInChildren(bool includeInactive = false) {
        engine::GameObject* root = ExistingRoot();
        return root ? root->GetComponentInChildren<T>(includeInactive) : nullptr;
    }
    // Every such component in hierarchy order; empty without a root.
    template <class T>
    static std::vector<T*> GetComponentsInChildren(bool includeInactive = false) {
        engine::GameObject* root = ExistingRoot();
        return root ? root->GetComponentsInChildren<T>(includeInactive) : std::vector<T*>{};
    }
    // Calls `callback` with every T found under the root now (when there is any), then again
    // with the whole list each time a loaded entry point brings more. The returned function
    // ends the subscription. Components destroyed since are left out of later calls.
    template <class T>
    static std::function<void()> WaitComponentsInChildren(
        std::function<void(const std::vector<T*>&)> callback, bool includeInactive = false);

    // Makes sure the bootstrap's component types are registered with the view registry.
    static void EnsureRegistered();
    // Tests: forgets the root, the subscribers, the logger and the parsed app version.
    static void ResetForTests();

private:
    static engine::GameObject* ExistingRoot();
};

template <class T>
std::function<void()> Bootstrap::WaitComponentsInChildren(
    std::function<void(const std::vector<T*>&)> callback, bool includeInactive) {
    struct Found {
        engine::Ref<engine::Component> owner;
        T* component;
    };
    auto found = std::make_shared<std::vector<Found>>();
    auto add = [found](const std::vector<T*>& components) {
        for (T* component : components) {
            auto* owner = dynamic_cast<engine::Component*>(component);
            if (owner) found->push_back({engine::Ref<engine::Component>(owner), component});
        }
    };
    auto report = [found, callback] {
        std::vector<T*> live;
        for (const Found& f : *found)
            if (f.owner) live.push_back(f.component);
        if (!live.empty() && callback) callback(live);
    };
    add(GetComponentsInChildren<T>(includeInactive));
    if (!found->empty()) report();
    auto token = OnEntryLoaded().Add([add, report, includeInactive](engine::GameObject* instance) {
        if (!instance) return;
        auto more = instance->GetComponentsInChildren<T>(includeInactive);
        if (more.empty()) return;
        add(more);
        report();
    });
    return [token] { OnEntryLoaded().Remove(token); };
}

}  // namespace Corvane::Assets
