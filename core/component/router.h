#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/component/i_router.h"

namespace RouterCore {

// Handlers are asked in registration order when a request routine first runs; the first that
// returns a routine serves the request, nested in it. The router itself never calls onResult
// and catches nothing; a request nobody accepts ends at once. Main thread only.
class Router : public virtual IRouter {
public:
    // The one shared router of the process, empty at first. Never destroyed, so handlers
    // registered at start-up stay reachable while the process ends.
    static Router& Root();
    // Tests only: forgets every registration on the root (requests already made keep theirs).
    static void ResetRootForTests();

    Router();

    using IRouter::Send;
    using IRouter::Use;

    // An empty onResult reads as one that does nothing.
    engine::Routine Send(std::shared_ptr<IRouterContext> ctx, std::string uri, Logic::Object data,
                         ResultCallback onResult) override;
    // For URIs in which `pattern` matches. An empty handler throws std::invalid_argument.
    IRouter& Use(const core::Regex& pattern, Handler handler) override;
    // Passes matching URIs unchanged to `target`, which then answers them.
    IRouter& Use(const core::Regex& pattern, std::shared_ptr<IRouter> target) override;
    // Passes URIs that begin with `alias` (a "/" added when it lacks one) to `target`, without
    // the alias: "pm://pm.iap.strategy/flow_action.lua" reaches a target mounted at
    // "pm://pm.iap.strategy" as "flow_action.lua".
    IRouter& Use(const std::string& alias, std::shared_ptr<IRouter> target) override;
    // Takes back every mount of `target` (by pattern or by alias); answers whether there was one.
    bool Unmount(const IRouter& target);

private:
    struct Item {
        std::shared_ptr<const Handler> handler;
        // The router this item passes requests to, when it is a mount.
        const IRouter* mounted = nullptr;
    };
    using Items = std::vector<Item>;
    static engine::Routine Request(std::shared_ptr<const Items> items, std::shared_ptr<IRouterContext> ctx,
                                   std::string uri, Logic::Object data, ResultCallback onResult);
    void Add(Handler handler, const IRouter* mounted = nullptr);

    // Shared with pending requests, so that a request does not depend on the router's life and
    // still sees handlers registered before it runs.
    std::shared_ptr<Items> _items;
};

}  // namespace RouterCore
