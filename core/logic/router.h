#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/logic/event_emitter.h"
#include "core/logic/pb/route_context.h"
#include "core/logic/pb/router.h"
#include "core/regex.h"

namespace Logic {

// Handlers are asked in registration order when a request routine first runs; the first that
// returns a routine serves the request, nested in it. The router itself never calls onResult,
// and a request nobody accepts ends at once. Registration and requests belong on the main
// thread. Routers live in shared_ptrs (NewContext needs it).
class Router : public EventEmitter, public virtual Pb::IRouter, public std::enable_shared_from_this<Router> {
public:
    Router();

    // An empty onResult counts as IRouter::Done.
    engine::Routine Send(std::shared_ptr<Pb::IContext> ctx, std::string uri, Object data,
                         Pb::ResultCallback onResult) override;
    // For URIs in which `pattern` matches. An empty handler throws std::invalid_argument.
    Pb::IRouter& Use(const core::Regex& pattern, Pb::Handler handler) override;
    // Passes matching URIs unchanged to `target`, which then answers them.
    Pb::IRouter& Use(const core::Regex& pattern, std::shared_ptr<Pb::IRouter> target) override;
    // Passes URIs that begin with `alias` (a "/" added when it lacks one) to `target`, without
    // the alias: "storage:///table/query" reaches a target mounted at "storage://" as
    // "/table/query".
    Pb::IRouter& Use(const std::string& alias, std::shared_ptr<Pb::IRouter> target) override;
    // A context of this router with Boot::Session() as its session.
    std::shared_ptr<Pb::IRouteContext> NewContext(const std::string& name,
                                                  std::optional<std::string> trace = std::nullopt) override;

private:
    using Items = std::vector<std::shared_ptr<const Pb::Handler>>;
    static engine::Routine Request(std::shared_ptr<const Items> items, std::shared_ptr<Pb::IContext> ctx,
                                   std::string uri, Object data, Pb::ResultCallback onResult);
    void Add(Pb::Handler handler);

    // Shared with pending requests, so that a request does not depend on the router's life and
    // still sees handlers registered before it runs.
    std::shared_ptr<Items> items_;
};

}  // namespace Logic
