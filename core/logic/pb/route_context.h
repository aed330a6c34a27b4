#pragma once
// The context that travels with a routed request.
#include <memory>
#include <string>

#include "core/logic/object.h"
#include "core/logic/pb/context.h"
#include "core/logic/pb/router.h"
#include "engine/routine.h"

namespace Logic::Pb {

class IRouteContext : public virtual IContext {
public:
    virtual std::shared_ptr<IRouter> Router() const = 0;
    // Sends through Router() with this context as the request's context.
    virtual engine::Routine Send(std::string uri, Object data, ResultCallback onResult) = 0;
};

}  // namespace Logic::Pb
