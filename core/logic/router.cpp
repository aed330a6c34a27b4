/*
 * Finds the routine that serves a URI by asking a list of handlers in turn. Each Use overload
 * wraps its target in a handler that returns an empty routine when the URI does not fit. Send
 * hands the shared list to the Request coroutine, which walks it once the routine runs.
 */
#include "core/logic/router.h"

#include <stdexcept>

#include "core/logic/boot.h"
#include "core/logic/context.h"
#include "core/logic/route_context.h"

namespace Logic {

Router::Router() : items_(std::make_shared<Items>()) {}

engine::Routine Router::Send(std::shared_ptr<Pb::IContext> ctx, std::string uri, Object data,
                             Pb::ResultCallback onResult) {
    // Replaced here so that handlers can call onResult without testing it.
    if (!onResult) onResult = Pb::IRouter::Done;
    return Request(items_, std::move(ctx), std::move(uri), std::move(data), std::move(onResult));
}

engine::Routine Router::Request(std::shared_ptr<const Items> items, std::shared_ptr<Pb::IContext> ctx,
                                std::string uri, Object data, Pb::ResultCallback onResult) {
    // By index, holding each handler: a handler may register more handlers while it is asked.
    for (std::size_t i = 0; i < items->size(); ++i) {
        std::shared_ptr<const Pb::Handler> handler = (*items)[i];
        // ctx and onResult are copied, since the next handler needs them if this one declines; uri
        // and data stay in this frame, which outlives the nested routine.
        engine::Routine served = (*handler)(ctx, uri, data, onResult);
        if (served) {
            co_yield std::move(served);
            // Ends the walk, so that no second handler serves the same request.
            co_return;
        }
    }
}

void Router::Add(Pb::Handler handler) {
    items_->push_back(std::make_shared<const Pb::Handler>(std::move(handler)));
}

Pb::IRouter& Router::Use(const core::Regex& pattern, Pb::Handler handler) {
    if (!handler)
        throw std::invalid_argument("Logic::Router::Use: empty handler for /" + pattern.Pattern() + "/");
    Add([pattern, handler = std::move(handler)](std::shared_ptr<Pb::IContext> ctx, const std::string& uri,
                                                const Object& data, Pb::ResultCallback onResult) {
        // The empty routine sends Request on to the next handler.
        if (!pattern.Search(uri)) return engine::Routine();
        return handler(std::move(ctx), uri, data, std::move(onResult));
    });
    return *this;
}

Pb::IRouter& Router::Use(const core::Regex& pattern, std::shared_ptr<Pb::IRouter> target) {
    if (!target)
        throw std::invalid_argument("Logic::Router::Use: null router for /" + pattern.Pattern() + "/");
    Add([pattern, target = std::move(target)](std::shared_ptr<Pb::IContext> ctx, const std::string& uri,
                                              const Object& data, Pb::ResultCallback onResult) {
        if (!pattern.Search(uri)) return engine::Routine();
        // A Router target returns a routine even when none of its own handlers accepts, so
        // handlers registered after this one are not asked.
        return target->Send(std::move(ctx), uri, data, std::move(onResult));
    });
    return *this;
}

Pb::IRouter& Router::Use(const std::string& alias, std::shared_ptr<Pb::IRouter> target) {
    if (!target) throw std::invalid_argument("Logic::Router::Use: null router for \"" + alias + "\"");
    // The closing slash keeps an alias from matching inside a longer word: "a" becomes "a/", which
    // takes "a/b" but neither "ab" nor "a".
    std::string prefix = alias.ends_with('/') ? alias : alias + "/";
    Add([prefix = std::move(prefix), target = std::move(target)](std::shared_ptr<Pb::IContext> ctx,
                                                                 const std::string& uri, const Object& data,
                                                                 Pb::ResultCallback onResult) {
        if (!uri.starts_with(prefix)) return engine::Routine();
        return target->Send(std::move(ctx), uri.substr(prefix.size()), data, std::move(onResult));
    });
    return *this;
}

std::shared_ptr<Pb::IRouteContext> Router::NewContext(const std::string& name,
                                                      std::optional<std::string> trace) {
    auto self = weak_from_this().lock();
    if (!self) throw std::logic_error("Logic::Router::NewContext: the router is not owned by a shared_ptr");
    // Only an absent trace gets a new ID; an empty string passed in is kept.
    std::string t = trace ? std::move(*trace) : Context::NewID();
    return std::make_shared<RouteContext>(std::move(self), name, std::move(t), Boot::Session());
}

}  // namespace Logic
