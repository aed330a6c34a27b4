/*
 * Binds a context to one router and sends requests through it. Send checks ownership, then passes
 * the router and the context to a static coroutine, whose frame owns both until the request ends.
 */
#include "core/logic/route_context.h"

#include <stdexcept>

namespace Logic {

RouteContext::RouteContext(std::shared_ptr<Pb::IRouter> router, std::string name, std::string trace,
                           std::string session)
    : Context(std::move(name), std::move(trace), std::move(session)), router_(std::move(router)) {
    // Tests the member, because the parameter has already been moved from.
    if (!router_) throw std::invalid_argument("Logic::RouteContext: null router");
}

engine::Routine RouteContext::Send(std::string uri, Object data, Pb::ResultCallback onResult) {
    // The request holds the context, so a context made only for one call lives until it ends.
    auto self = Self();
    // Send is no coroutine, so this throws at the call and not when the routine first runs.
    if (!self) throw std::logic_error("Logic::RouteContext::Send: the context is not owned by a shared_ptr");
    return Request(router_, std::move(self), std::move(uri), std::move(data), std::move(onResult));
}

engine::Routine RouteContext::Request(std::shared_ptr<Pb::IRouter> router, std::shared_ptr<Pb::IContext> self,
                                      std::string uri, Object data, Pb::ResultCallback onResult) {
    co_yield router->Send(std::move(self), std::move(uri), std::move(data), std::move(onResult));
}

std::shared_ptr<Pb::IContext> RouteContext::NewContext(const std::string& name) {
    return std::make_shared<RouteContext>(router_, name, Trace(), Session());
}

}  // namespace Logic
