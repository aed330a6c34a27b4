/*
 * Runs strategy scripts through the strategy service when a schedule, an act or a routed request
 * asks for it, and prepares a script ahead of use. The schedule, act and preload behaviours take
 * the script name from their url at start; the router builds it from each request. A run looks up
 * the service, starts its routine and yields that routine until it ends, while a callback stores
 * or forwards the outcome. Routines hold a checked reference to their behaviour, because it can be
 * destroyed while they wait.
 */
#include "modules/strategy/zur_strategy_behaviours.h"

#include <stdexcept>
#include <utility>

#include "core/logic/logic_exception.h"
#include "core/regex.h"
#include "core/routines/ruvel_coroutine.h"
#include "engine/log.h"
#include "launch/framework/assets/snap_addressable.h"
#include "launch/framework/bootstrap/bootstrap.h"
#include "modules/act/i_zur_act_service.h"
#include "modules/context/zur_context.h"
#include "modules/strategy/strategy.h"
#include "modules/strategy/strategy_text_asset.h"

namespace ZurStrategy {

namespace detail {

// The raw service_ pointer may be used only while owner_, the same object seen as a component, is
// alive. Once the owner is gone, or while nothing has been found, each call searches again. A
// service that is not a component has no owner to watch, so it is answered as null.
ZurStrategyInterface::IStrategyService* KeptStrategyService::Get() {
    if (service_ && owner_) return service_;
    service_ = Corvane::Assets::Bootstrap::GetComponentInChildren<ZurStrategyInterface::IStrategyService>();
    owner_ = engine::Ref<engine::Component>(dynamic_cast<engine::Component*>(service_));
    return owner_ ? service_ : nullptr;
}

// hasException belongs to the caller and is set by its first failure, so each behaviour gets one
// full exception log. Later failures are rethrown here just to read their text; one that is not a
// std::exception keeps the text "failed".
void LogRunFailure(bool& hasException, const std::string& who, const std::exception_ptr& failure) {
    if (!hasException) {
        hasException = true;
        engine::Debug::LogException(failure, who);
        return;
    }
    std::string message = "failed";
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        message = e.what();
    } catch (...) {
    }
    engine::Debug::LogError(who + ": " + message);
}

}  // namespace detail

namespace {

// Gives the name part of the url and drops its query pairs, for behaviours whose input comes from
// elsewhere or that need none.
std::string ScriptName(const std::string& url) {
    std::string name;
    Logic::Object data;
    Strategy::ParseURL(url, name, data);
    return name;
}

}  // namespace

// --- crontab ---

void ZurStrategyCrontabBehaviour::Start() {
    if (!url.empty()) Strategy::ParseURL(url, _inputName, _inputData);
}

engine::Routine ZurStrategyCrontabBehaviour::OnExec() {
    // Run is static and takes a reference, as a suspended member routine would go on using this
    // after the behaviour is destroyed.
    return Run(engine::Ref<ZurStrategyCrontabBehaviour>(this));
}

engine::Routine ZurStrategyCrontabBehaviour::Run(engine::Ref<ZurStrategyCrontabBehaviour> self) {
    if (!self || self->_inputName.empty()) co_return;
    ZurStrategyInterface::IStrategyService* service = self->_service.Get();
    if (!service) co_return;
    // Shared with the callback, so the slot stays valid however long the service keeps that
    // callback. It stays null when no error is reported.
    auto failure = std::make_shared<std::exception_ptr>();
    engine::Routine run =
        service->Exec([failure](std::exception_ptr error, Logic::Object) { *failure = std::move(error); },
                      std::make_shared<Zur::ZurContext>(), self->_inputName, self->_inputData);
    co_yield std::move(run);
    // self is tested again because the behaviour may have gone during the run, and both the flag
    // and the name live in it.
    if (*failure && self)
        detail::LogRunFailure(self->_hasException, "ZurStrategyCrontabBehaviour " + self->_inputName,
                              *failure);
}

// --- act ---

void ZurStrategyOnActBehaviour::Start() {
    _inputName = ScriptName(url);
    Zur::IZurActService* bus = Zur::IZurActService::GetInstance();
    // A filled _cancelable marks an existing subscription, so a second one is not added.
    if (!bus || _cancelable) return;
    engine::Ref<ZurStrategyOnActBehaviour> self(this);
    _cancelable = bus->On<Logic::Object>(
        actName, [self](std::shared_ptr<Zur::IZurContext> ctx, const std::string& act,
                        const Logic::Object& data) { return OnAction(self, std::move(ctx), act, data); });
}

void ZurStrategyOnActBehaviour::OnDestroy() {
    // Ends the subscription, so the bus stops calling for a destroyed behaviour. Empty when Start
    // found no bus or never ran.
    if (_cancelable) _cancelable();
    _cancelable = nullptr;
}

engine::Routine ZurStrategyOnActBehaviour::OnAction(engine::Ref<ZurStrategyOnActBehaviour> self,
                                                    std::shared_ptr<Zur::IZurContext> ctx, std::string act,
                                                    Logic::Object data) {
    if (!self || self->_inputName.empty()) co_return;
    ZurStrategyInterface::IStrategyService* service = self->_service.Get();
    if (!service) co_return;
    // An act "win" raised with data 3 reaches the script as {"act": "win", "data": 3}.
    Logic::Object input(Logic::Dictionary{{"act", Logic::Object(act)}, {"data", data}});
    auto failure = std::make_shared<std::exception_ptr>();
    // The script runs in the context the act was raised with, unlike a scheduled run, which gets a
    // new one.
    engine::Routine run =
        service->Exec([failure](std::exception_ptr error, Logic::Object) { *failure = std::move(error); },
                      std::move(ctx), self->_inputName, std::move(input));
    co_yield std::move(run);
    if (*failure && self)
        detail::LogRunFailure(self->_hasException, "ZurStrategyOnActBehaviour " + self->_inputName, *failure);
}

// --- preload ---

void ZurStrategyPreloadBehaviour::Start() {
    std::string name = ScriptName(url);
    if (name.empty()) return;
    detail::KeptStrategyService kept;
    ZurStrategyInterface::IStrategyService* service = kept.Get();
    if (!service) return;
    // The routine gets the service and the name but nothing of this behaviour, so it does not
    // depend on the behaviour staying alive.
    RuvelCoroutine::StartCoroutine(StartUpdate(service, std::move(name)));
}

engine::Routine ZurStrategyPreloadBehaviour::StartUpdate(ZurStrategyInterface::IStrategyService* service,
                                                         std::string inputName) {
    // Watches the service's lifetime across the waits below, which the raw pointer cannot show.
    engine::Ref<engine::Component> owner(dynamic_cast<engine::Component*>(service));
    auto ctx = std::make_shared<Zur::ZurContext>(Zur::IZurContext::AppContext());
    auto failure = std::make_shared<std::exception_ptr>();
    // Used for both Ready calls. Each report overwrites the slot, so a success stores null and
    // clears what was there.
    auto keep = [failure](std::exception_ptr error, bool) { *failure = std::move(error); };
    engine::Routine ready = service->Ready(keep, ctx, inputName);
    co_yield std::move(ready);
    if (*failure) {
        engine::Debug::LogException(*failure, "ZurStrategyPreloadBehaviour " + inputName);
        co_return;
    }
    engine::Routine catalogs = Corvane::Assets::SnapAddressable::WaitForLoadContentCatalog();
    co_yield std::move(catalogs);
    auto asset = std::make_shared<std::shared_ptr<StrategyTextAsset>>();
    engine::Routine gettingText = StrategyTextAsset::IsReady(
        inputName,
        [failure, asset](std::exception_ptr error, std::shared_ptr<StrategyTextAsset> found) {
            *failure = std::move(error);
            *asset = std::move(found);
        },
        true);
    co_yield std::move(gettingText);
    // A missing text without an error ends the preload quietly; only a real error is logged.
    if (*failure || !*asset) {
        if (*failure) engine::Debug::LogException(*failure, "ZurStrategyPreloadBehaviour " + inputName);
        co_return;
    }
    if ((*asset)->IsNeedsPreload()) {
        engine::Routine refresh = StrategyTextAsset::WaitForUpdate(*asset);
        co_yield std::move(refresh);
    }
    // The catalog and text waits can outlast the service, so it must be checked before it is
    // called again.
    if (!owner) co_return;
    // Runs whether or not the text was refreshed, since the catalogs have loaded since the first
    // call.
    engine::Routine readyAgain = service->Ready(keep, ctx, inputName);
    co_yield std::move(readyAgain);
    if (*failure) engine::Debug::LogException(*failure, "ZurStrategyPreloadBehaviour " + inputName);
}

// --- router ---

void ZurStrategyRouterBehaviour::OnRouter(RouterCore::IRouter& router) {
    engine::Ref<ZurStrategyRouterBehaviour> self(this);
    // The pattern needs ".lua" at the very end: "shop/offer.lua" matches, "offer.lua.txt" does
    // not. With a baseUrl of "game/", the first runs "game/shop/offer.lua".
    router.Use(
        core::Regex(R"(\.lua$)"),
        RouterCore::Handler([self](std::shared_ptr<RouterCore::IRouterContext> ctx, const std::string& uri,
                                   const Logic::Object& data, RouterCore::ResultCallback onResult) {
            if (!self) return engine::Routine();
            // Callers below the module layer (the product rules) send plain router
            // contexts: they get a module context under theirs.
            std::shared_ptr<Zur::IZurContext> module = ctx ? ctx->As<Zur::IZurContext>() : nullptr;
            if (!module) module = std::make_shared<Zur::ZurContext>(ctx);
            return OnExec(self, std::move(module), uri, data, std::move(onResult));
        }));
}

engine::Routine ZurStrategyRouterBehaviour::OnExec(engine::Ref<ZurStrategyRouterBehaviour> self,
                                                   std::shared_ptr<Zur::IZurContext> ctx, std::string uri,
                                                   Logic::Object data, RouterCore::ResultCallback onResult) {
    // A behaviour that is gone and a service that is not found take the same path, so the
    // requester gets a 404 error in both cases.
    ZurStrategyInterface::IStrategyService* service = self ? self->_service.Get() : nullptr;
    if (!service) {
        onResult(Logic::Object(), std::make_exception_ptr(Logic::LogicException(NoServiceMessage, 404)));
        co_return;
    }
    // The service reports the error first and the router expects the result first, so the callback
    // swaps them. Script failures go to the requester and are not logged here.
    engine::Routine run = service->Exec(
        [onResult](std::exception_ptr error, Logic::Object result) { onResult(result, std::move(error)); },
        std::move(ctx), self->baseUrl + uri, std::move(data));
    co_yield std::move(run);
}

}  // namespace ZurStrategy
