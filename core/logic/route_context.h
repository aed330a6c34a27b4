#pragma once
#include <memory>
#include <string>

#include "core/logic/context.h"
#include "core/logic/pb/route_context.h"
#include "core/logic/pb/router.h"

namespace Logic {

class RouteContext : public Context, public virtual Pb::IRouteContext {
public:
    // `router` must not be null (std::invalid_argument).
    RouteContext(std::shared_ptr<Pb::IRouter> router, std::string name, std::string trace,
                 std::string session);

    std::shared_ptr<Pb::IRouter> Router() const override { return router_; }
    // A routine that runs Router()->Send(this context, ...) nested and ends with it.
    engine::Routine Send(std::string uri, Object data, Pb::ResultCallback onResult) override;
    // A RouteContext with the same router, trace and session, the new name and a new id.
    std::shared_ptr<Pb::IContext> NewContext(const std::string& name) override;

private:
    static engine::Routine Request(std::shared_ptr<Pb::IRouter> router, std::shared_ptr<Pb::IContext> self,
                                   std::string uri, Object data, Pb::ResultCallback onResult);
    std::shared_ptr<Pb::IRouter> router_;
};

}  // namespace Logic
