/*
 * Keeps the subscriptions of the act bus and runs the handlers of each raised act. ActNamed and
 * the routed OnAct both go through WaitForNamedAct into Dispatch, which picks the handlers, calls
 * each one and waits for their routines together. The subscription table is a shared object:
 * running dispatches hold it strongly, unsubscribe actions only weakly. GetInstance finds or
 * creates the bus and remembers it in one static.
 */
#include "modules/act/zur_act_service.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "core/component/router.h"
#include "core/log/log_manager.h"
#include "core/logic/logic_exception.h"
#include "core/routines/ruvel_coroutine.h"
#include "engine/component.h"
#include "engine/engine.h"
#include "engine/main_thread.h"
#include "engine/ref.h"
#include "launch/framework/bootstrap/bootstrap.h"
#include "modules/context/zur_context.h"

namespace Zur {

namespace {

// The raw pointer cannot tell when its component is gone, so it is used only while `owner` still
// holds. Set and clear the two together.
struct KeptBus {
    engine::Ref<engine::Component> owner;
    IZurActService* bus = nullptr;
};

KeptBus& Kept() {
    static KeptBus kept;
    return kept;
}

void LogHandlerFailure(const std::string& actName, std::exception_ptr exception) {
    Basic::Log::LogManager::LogFatal("ZurActService.Act " + actName, exception, std::nullopt, "P1");
}

engine::Routine OneFrame() {
    co_yield engine::NextFrame;
}

}  // namespace

IZurActService& IZurActService::ActNamed(std::string actName, Logic::Object data,
                                         std::shared_ptr<IZurContext> ctx) {
    RuvelCoroutine::StartCoroutine(WaitForNamedAct(std::move(actName), std::move(data), std::move(ctx)));
    return *this;
}

IZurActService* IZurActService::GetInstance() {
    KeptBus& kept = Kept();
    if (kept.bus && kept.owner) return kept.bus;
    kept = {};
    if (!engine::Engine::Current() || !engine::MainThread::IsCurrent()) return nullptr;
    IZurActService* bus = Corvane::Assets::Bootstrap::GetComponentInChildren<IZurActService>();
    if (!bus) bus = Corvane::Assets::Bootstrap::RootObject()->AddComponent<ZurActService>();
    auto* owner = dynamic_cast<engine::Component*>(bus);
    // A bus that is not a component gives no reference to watch, so it is handed out without being
    // kept and the next call searches again.
    if (!owner) return bus;
    kept = {engine::Ref<engine::Component>(owner), bus};
    return bus;
}

void IZurActService::ResetForTests() {
    Kept() = {};
}

const core::Regex& IZurActService::PatternOnAct() {
    static const core::Regex pattern("^zur://service/Act/(.+)");
    return pattern;
}

void IZurActService::Use() {
    RouterCore::Router::Root().Use(PatternOnAct(), RouterCore::Handler(&IZurActService::OnAct));
}

engine::Routine IZurActService::OnAct(std::shared_ptr<RouterCore::IRouterContext> ctx, std::string uri,
                                      Logic::Object data, RouterCore::ResultCallback onResult) {
    core::RegexMatch match = PatternOnAct().Match(uri);
    if (!match || match.Group(0).empty()) {
        if (onResult)
            onResult(Logic::Object(),
                     std::make_exception_ptr(Logic::LogicException("not support uri:" + uri, 404)));
        co_return;
    }
    IZurActService* bus = GetInstance();
    if (!bus) co_return;
    // A router context that is no IZurContext leaves this null, and Dispatch then chooses the
    // context itself.
    std::shared_ptr<IZurContext> context = ctx ? ctx->As<IZurContext>() : nullptr;
    co_yield bus->WaitForNamedAct(match.Group(1), std::move(data), std::move(context));
}

ZurActService::ZurActService() : handlers_(std::make_shared<Handlers>()) {}

// Returns copies of the pointers, so handlers may subscribe or unsubscribe during a dispatch
// without disturbing its list. A handler registered both by name and by a matching pattern is
// listed twice and runs twice.
std::vector<ZurActService::HandlerPtr> ZurActService::Handlers::Select(const std::string& actName) const {
    std::vector<HandlerPtr> selected;
    if (auto it = onActionSet.find(actName); it != onActionSet.end()) selected = it->second;
    for (const auto& [pattern, handler] : onActionByRegex) {
        core::RegexMatch match = pattern.Match(actName);
        // A pattern such as "x*" matches zero characters of "zur.activity.log"; that does not
        // count as a match.
        if (match && !match.Group(0).empty()) selected.push_back(handler);
    }
    return selected;
}

engine::Routine ZurActService::WaitForNamedAct(std::string actName, Logic::Object data,
                                               std::shared_ptr<IZurContext> ctx) {
    // Dispatch is static and gets the table itself, so a routine still running after the component
    // is destroyed never touches `this`.
    return Dispatch(handlers_, std::move(actName), std::move(data), std::move(ctx));
}

engine::Routine ZurActService::Dispatch(std::shared_ptr<const Handlers> handlers, std::string actName,
                                        Logic::Object data, std::shared_ptr<IZurContext> ctx) {
    // Has to happen inside the routine: the running routine's context is known only once this one
    // is being stepped. All handlers of the act then share the one context.
    if (!ctx) ctx = RuvelCoroutine::GetContext<IZurContext>();
    if (!ctx) ctx = std::make_shared<ZurContext>();
    std::vector<engine::Routine> routines;
    for (const HandlerPtr& handler : handlers->Select(actName)) {
        engine::Routine routine;
        // Catches only what the call itself throws. What the returned routine throws in later
        // steps goes to the WaitForException callback below, so both places are needed to keep one
        // handler from ending the act for the others.
        try {
            routine = (*handler)(ctx, actName, data);
        } catch (...) {
            LogHandlerFailure(actName, std::current_exception());
            continue;
        }
        if (!routine) routine = OneFrame();
        routines.push_back(RuvelCoroutine::WaitForException(
            std::move(routine), [actName](RuvelCoroutine::RoutineStack&, std::exception_ptr exception) {
                LogHandlerFailure(actName, std::move(exception));
            }));
    }
    // Reached with no handler, or when every call threw: the act ends without waiting a frame.
    if (routines.empty()) co_return;
    co_yield RuvelCoroutine::All(std::move(routines));
}

Unsubscribe ZurActService::OnName(std::string actName, ActHandler handler) {
    // Refused at subscription, where the mistake is made; calling an empty std::function would
    // throw on every act instead.
    if (!handler) throw std::invalid_argument("ZurActService.On: empty handler for " + actName);
    // The new pointer is the identity of this subscription, since two std::function objects cannot
    // be compared. Subscribing the same handler twice gives two entries, each removed by its own
    // action.
    auto entry = std::make_shared<const ActHandler>(std::move(handler));
    handlers_->onActionSet[actName].push_back(entry);
    // Weak, so a forgotten unsubscribe action does not keep the table and its handlers alive.
    std::weak_ptr<Handlers> weak = handlers_;
    return [weak, actName, entry] {
        auto handlers = weak.lock();
        if (!handlers) return;
        auto it = handlers->onActionSet.find(actName);
        if (it == handlers->onActionSet.end()) return;
        auto& list = it->second;
        if (auto found = std::find(list.begin(), list.end(), entry); found != list.end()) list.erase(found);
        // Must stay last: erasing the map entry destroys the vector `list` refers to.
        if (list.empty()) handlers->onActionSet.erase(it);
    };
}

Unsubscribe ZurActService::OnPattern(core::Regex pattern, ActHandler handler) {
    if (!handler)
        throw std::invalid_argument("ZurActService.On: empty handler for /" + pattern.Pattern() + "/");
    auto entry = std::make_shared<const ActHandler>(std::move(handler));
    handlers_->onActionByRegex.emplace_back(std::move(pattern), entry);
    std::weak_ptr<Handlers> weak = handlers_;
    return [weak, entry] {
        auto handlers = weak.lock();
        if (!handlers) return;
        // Compares the subscription pointer and not the pattern, so other handlers under an equal
        // pattern stay.
        std::erase_if(handlers->onActionByRegex, [&](const auto& pair) { return pair.second == entry; });
    };
}

}  // namespace Zur
