/*
 * Lets router requests run a strategy script or make it ready without the caller holding the
 * service. Creating the app instance registers one route for each on the root router. A request
 * then finds the service, reads its arguments from the request data, and passes the service's
 * answer back through the router's callback. Both routes share one remembered lookup.
 */
#include "modules/strategy/zur_strategy_interface.h"

#include <utility>

#include "core/component/router.h"
#include "core/logic/convert.h"
#include "core/logic/logic_exception.h"
#include "core/pattern/singleton_registry.h"
#include "core/regex.h"
#include "engine/ref.h"
#include "launch/framework/bootstrap/bootstrap.h"
#include "modules/context/zur_context.h"

namespace ZurStrategyInterface {

// Members are built before the constructor body, so app exists by the time the routes are
// registered.
struct AppHolder {
    AppHolder() { IStrategyService::Use(RouterCore::Router::Root()); }
    App app;
};

App& App::Instance() {
    // Built at the first call, which is also when the routes appear. The holder's constructor must
    // not lead back to Instance, because re-entering a static's initialisation is undefined
    // behaviour.
    static QxLib::Basic::Pattern::detail::NeverDestroyed<AppHolder> holder;
    return holder.value.app;
}

namespace {

// service may be used only while owner, the same object as a component, is alive.
struct KeptService {
    engine::Ref<engine::Component> owner;
    IStrategyService* service = nullptr;
};

// Reuses the kept service while its owner lives, otherwise searches afresh. A service that is not
// a component is still returned but never kept, so each request looks it up again.
IStrategyService* FindService(KeptService& kept) {
    if (kept.service && kept.owner) return kept.service;
    kept = {};
    IStrategyService* service = Corvane::Assets::Bootstrap::GetComponentInChildren<IStrategyService>();
    if (auto* owner = dynamic_cast<engine::Component*>(service))
        kept = {engine::Ref<engine::Component>(owner), service};
    return service;
}

// A request that already carries a module context keeps it; a plain or null one is wrapped in a
// new module context.
std::shared_ptr<Zur::IZurContext> ModuleContext(const std::shared_ptr<RouterCore::IRouterContext>& ctx) {
    if (ctx)
        if (auto module = ctx->As<Zur::IZurContext>()) return module;
    return std::make_shared<Zur::ZurContext>(ctx);
}

std::exception_ptr NoService() {
    return std::make_exception_ptr(
        Logic::LogicException("not found service: IStrategyService", Logic::LogicException::ErrnoNotFound));
}

// Expects data such as {"name": "offer.lua", "inputData": {"level": 3}}. A name that is missing or
// gives no string is passed on as an empty one, leaving the service to judge it.
engine::Routine ServeExec(std::shared_ptr<KeptService> kept, std::shared_ptr<RouterCore::IRouterContext> ctx,
                          Logic::Object data, RouterCore::ResultCallback onResult) {
    IStrategyService* service = FindService(*kept);
    if (!service) {
        onResult(Logic::Object(), NoService());
        co_return;
    }
    std::string name =
        RuvelConvert::Convert::StringValue(RuvelConvert::Convert::Get(data, "name")).value_or("");
    Logic::Object input = RuvelConvert::Convert::Get(data, "inputData");
    engine::Routine run = service->Exec(
        [onResult](std::exception_ptr error, Logic::Object result) { onResult(result, std::move(error)); },
        ModuleContext(ctx), std::move(name), std::move(input));
    // An empty routine leaves nothing to wait for and is not yielded.
    if (run) co_yield std::move(run);
}

engine::Routine ServeReady(std::shared_ptr<KeptService> kept, std::shared_ptr<RouterCore::IRouterContext> ctx,
                           Logic::Object data, RouterCore::ResultCallback onResult) {
    IStrategyService* service = FindService(*kept);
    if (!service) {
        onResult(Logic::Object(), NoService());
        co_return;
    }
    std::string name =
        RuvelConvert::Convert::StringValue(RuvelConvert::Convert::Get(data, "name")).value_or("");
    // The service's bool is wrapped as an object, since the router's callback carries no other
    // kind of result.
    engine::Routine ready = service->Ready(
        [onResult](std::exception_ptr error, bool ok) { onResult(Logic::Object(ok), std::move(error)); },
        ModuleContext(ctx), std::move(name));
    if (ready) co_yield std::move(ready);
}

}  // namespace

void IStrategyService::Use(RouterCore::IRouter& router) {
    // Captured by both handlers, so the lookup lives as long as either route and a service found
    // by one serves the other.
    auto kept = std::make_shared<KeptService>();
    router.Use(core::Regex(PatternExec),
               RouterCore::Handler([kept](std::shared_ptr<RouterCore::IRouterContext> ctx, const std::string&,
                                          const Logic::Object& data, RouterCore::ResultCallback onResult) {
                   return ServeExec(kept, std::move(ctx), data, std::move(onResult));
               }));
    router.Use(core::Regex(PatternReady),
               RouterCore::Handler([kept](std::shared_ptr<RouterCore::IRouterContext> ctx, const std::string&,
                                          const Logic::Object& data, RouterCore::ResultCallback onResult) {
                   return ServeReady(kept, std::move(ctx), data, std::move(onResult));
               }));
}

}  // namespace ZurStrategyInterface
