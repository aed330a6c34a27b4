#pragma once
// The base of behaviours that serve a part of the component router under an alias.
//
//   class StrategyRouter : public RouterCore::RouterBehaviour {
//   public:
//       StrategyRouter() : RouterBehaviour("pm://pm.iap.strategy") {}
//   protected:
//       void OnRouter(RouterCore::IRouter& router) override {
//           router.Use<ModuleContext>(core::Regex("\\.lua$"), RunScript);  // a TypedHandler<ModuleContext>
//       }
//   };
#include <memory>
#include <string>

#include "core/component/i_router.h"
#include "engine/behaviour.h"

namespace RouterCore {

class RouterBehaviour : public engine::Behaviour {
public:
    // Read when the behaviour awakes. Older saved data names it "Alias".
    std::string alias;

protected:
    RouterBehaviour() = default;
    explicit RouterBehaviour(std::string alias) : alias(std::move(alias)) {}

    // Registers the behaviour's handlers on its router. Requests already under way when the
    // behaviour goes may still reach a handler: handlers hold an engine::Ref to the behaviour,
    // not `this`.
    virtual void OnRouter(IRouter& router) = 0;

    // Mounts a new router on Router::Root() under the alias, then calls OnRouter. Subclasses
    // that override Awake call it.
    void Awake() override;
    // Takes the router off the root, so that a behaviour mounted later under the same alias
    // (a relaunch of the feature modules) answers. Subclasses that override OnDestroy call it.
    void OnDestroy() override;

private:
    std::shared_ptr<IRouter> mounted_;
};

}  // namespace RouterCore
