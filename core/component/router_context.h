#pragma once
#include <memory>

#include "core/component/context.h"
#include "core/component/i_router_context.h"

namespace RouterCore {

// A component context for requests of the component router; the base of the module contexts.
class RouterContext : public ContextCore::Context, public virtual IRouterContext {
public:
    explicit RouterContext(std::shared_ptr<ContextCore::IContext> parent = nullptr);
};

}  // namespace RouterCore
