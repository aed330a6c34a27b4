/*
 * Asks an ordered list of handlers to serve each request. The Use overloads here wrap their test
 * and their target into one Handler, which answers an empty routine when the URI fails the test,
 * and Request takes that as the sign to ask the next one.
 */
#include "core/component/router.h"

#include <stdexcept>

#include "core/pattern/singleton_registry.h"

namespace RouterCore {

namespace {
const ResultCallback NoAnswer = [](const Logic::Object&, std::exception_ptr) {};
}  // namespace

Router& Router::Root() {
    static QxLib::Basic::Pattern::detail::NeverDestroyed<Router> root;
    return root.value;
}

void Router::ResetRootForTests() {
    Root()._items = std::make_shared<Items>();
}

Router::Router() : _items(std::make_shared<Items>()) {}

engine::Routine Router::Send(std::shared_ptr<IRouterContext> ctx, std::string uri, Logic::Object data,
                             ResultCallback onResult) {
    if (!onResult) onResult = NoAnswer;
    return Request(_items, std::move(ctx), std::move(uri), std::move(data), std::move(onResult));
}

// Parameters are taken by value because a coroutine keeps them in its frame: the uri and data
// references given to handlers must outlast Send.
engine::Routine Router::Request(std::shared_ptr<const Items> items, std::shared_ptr<IRouterContext> ctx,
                                std::string uri, Logic::Object data, ResultCallback onResult) {
    // By index, holding each handler: a handler may register more handlers while it is asked.
    for (std::size_t i = 0; i < items->size(); ++i) {
        // Stays in scope across the co_yield, so what the handler captured outlives the routine it
        // returned, even when Unmount erases the item meanwhile.
        std::shared_ptr<const Handler> handler = (*items)[i].handler;
        // ctx and onResult go as copies, since a handler that declines must leave them whole for
        // the next.
        engine::Routine served = (*handler)(ctx, uri, data, onResult);
        if (served) {
            co_yield std::move(served);
            co_return;
        }
    }
}

void Router::Add(Handler handler, const IRouter* mounted) {
    _items->push_back({std::make_shared<const Handler>(std::move(handler)), mounted});
}

bool Router::Unmount(const IRouter& target) {
    const auto before = _items->size();
    // The list is edited in place, so requests made but not yet run lose the mount too. Plain
    // handlers have a null mounted and never match.
    std::erase_if(*_items, [&target](const Item& item) { return item.mounted == &target; });
    return _items->size() != before;
}

IRouter& Router::Use(const core::Regex& pattern, Handler handler) {
    if (!handler)
        throw std::invalid_argument("RouterCore::Router::Use: empty handler for /" + pattern.Pattern() + "/");
    Add([pattern, handler = std::move(handler)](std::shared_ptr<IRouterContext> ctx, const std::string& uri,
                                                const Logic::Object& data, ResultCallback onResult) {
        if (!pattern.Search(uri)) return engine::Routine();
        return handler(std::move(ctx), uri, data, std::move(onResult));
    });
    return *this;
}

IRouter& Router::Use(const core::Regex& pattern, std::shared_ptr<IRouter> target) {
    if (!target)
        throw std::invalid_argument("RouterCore::Router::Use: null router for /" + pattern.Pattern() + "/");
    const IRouter* mounted = target.get();
    Add(
        [pattern, target = std::move(target)](std::shared_ptr<IRouterContext> ctx, const std::string& uri,
                                              const Logic::Object& data, ResultCallback onResult) {
            if (!pattern.Search(uri)) return engine::Routine();
            // When target is a Router, Send answers a routine even if none of its handlers will
            // accept, so a matching mount ends the outer search.
            return target->Send(std::move(ctx), uri, data, std::move(onResult));
        },
        mounted);
    return *this;
}

IRouter& Router::Use(const std::string& alias, std::shared_ptr<IRouter> target) {
    if (!target) throw std::invalid_argument("RouterCore::Router::Use: null router for \"" + alias + "\"");
    std::string prefix = alias.ends_with('/') ? alias : alias + "/";
    const IRouter* mounted = target.get();
    Add(
        [prefix = std::move(prefix), target = std::move(target)](
            std::shared_ptr<IRouterContext> ctx, const std::string& uri, const Logic::Object& data,
            ResultCallback onResult) {
            if (!uri.starts_with(prefix)) return engine::Routine();
            return target->Send(std::move(ctx), uri.substr(prefix.size()), data, std::move(onResult));
        },
        mounted);
    return *this;
}

}  // namespace RouterCore
